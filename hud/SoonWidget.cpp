/*
 * Runs an indicator up and down a scale and turns its height into a number of floors. init builds
 * the parts and starts the drop-in; when that ends, the indicator's loop and update begin. update
 * writes the number into the label, and onTap stops both and reads the floors back from there. The
 * stopped flag ties the tap to the drop-in, which may still be under way.
 */
#include "hud/SoonWidget.h"

#include <cmath>
#include <new>

#include "data/GameIds.h"
#include "data/UsualHelper.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "hud/MenuCalls.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
// The indicator stops this far inside each end of the scale.
constexpr float kInset = 7;
}  // namespace

SoonWidget* SoonWidget::create(MenuCalls* menu, std::function<void()> done) {
    SoonWidget* meter = createWith<SoonWidget, std::function<void()>>(&SoonWidget::init, std::move(done));
    if (meter) meter->menu = menu;
    return meter;
}

SoonWidget::~SoonWidget() = default;

bool SoonWidget::init(std::function<void()> done) {
    if (!Layer::init()) return false;
    stopped = false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    // With the anchor at the bottom left corner, this position puts the whole meter just above the
    // visible area, ready to slide down.
    setPosition(visible->CG_leftTop());
    setTag(MenuTag::kSoonMeter);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this, done](Touch*, Event*) { return onTap(done); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    SmartSprite* scale = SmartSprite::create("bar.png");
    SmartSprite* title = SmartSprite::create("title.png");
    // Starts at the lowest value, so a tap during the drop-in, before update has run, yields 5.
    Label* number = Label::createWithBMFont("fonts/indicator_num.fnt", UsualHelper::parseString(kFewest));
    SmartSprite* indicator = SmartSprite::create("indicator.png");
    if (!scale || !title || !number || !indicator) return false;
    scale->setPosition(visible->CG_center() + Vec2(0, 100));
    Vec2 b = scale->getPosition();
    Size bs = scale->getContentSize();
    title->setPosition(b.x, b.y + bs.height / 2 + 50);
    number->setPosition(b);
    Vec2 bottom(b.x + bs.width / 2, b.y - bs.height / 2 + kInset),
        top(b.x + bs.width / 2, b.y + bs.height / 2 - kInset);
    indicator->setPosition(bottom);
    addChild(scale, 0, kScaleTag);
    addChild(title);
    addChild(number, 0, kNumberTag);
    addChild(indicator, 0, kIndicatorTag);

    runAction(Sequence::create(EaseElasticOut::create(MoveTo::create(1.0f, visible->CG_leftBottom())),
                               CallFunc::create([this, indicator, bottom, top] {
                                   // A tap during the drop-in has already taken its number;
                                   // without this test the indicator would start moving after it.
                                   if (stopped) return;
                                   indicator->runAction(RepeatForever::create(
                                       Sequence::create(EaseIn::create(MoveTo::create(1.0f, top), 3),
                                                        EaseOut::create(MoveTo::create(1.0f, bottom), 3))));
                                   scheduleUpdate();
                               })));
    return true;
}

void SoonWidget::update(float) {
    Node* scale = getChildByTag(kScaleTag);
    Node* indicator = getChildByTag(kIndicatorTag);
    auto* number = static_cast<Label*>(getChildByTag(kNumberTag));
    if (!scale || !indicator || !number) return;
    // The run is the scale less both insets, as in init. With a scale 414 high it is 400; an
    // indicator 100 above the bottom gives 100 * 10 / 400 + 5 = 7.5, and the cast below shows 7.
    double run = scale->getContentSize().height - 2 * kInset;
    double bottom = scale->getPositionY() - run / 2;
    // A ten-thousandth of a step of slack: the very top is 15 even when float positions round below it.
    double value = (indicator->getPositionY() - bottom) * kSteps / run + kFewest + 1e-4;
    number->setString(UsualHelper::parseString(static_cast<int>(value)));
}

bool SoonWidget::onTap(const std::function<void()>& done) {
    // Later taps are claimed too, so they do not reach what lies beneath while the meter waits and
    // slides out.
    if (stopped) return true;
    stopped = true;
    if (Node* indicator = getChildByTag(kIndicatorTag)) indicator->stopAllActions();
    unscheduleUpdate();
    auto* number = static_cast<Label*>(getChildByTag(kNumberTag));
    // Read from the label, not worked out again from the indicator, so the floors match the number
    // on screen.
    int floors = number ? UsualHelper::parseInt(number->getString()) : kFewest;
    if (menu && getParent()) menu->buildHeadStart(floors, done);
    // Holds the result for a second, then moves left by the meter's own width before removing it.
    runAction(Sequence::create(DelayTime::create(1.0f),
                               EaseIn::create(MoveTo::create(1.0f, {-getContentSize().width, 0}), 2),
                               RemoveSelf::create()));
    return true;
}

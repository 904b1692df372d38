/*
 * Draws a gauge that fills from the left as points come in and celebrates when it is full.
 * addPower moves the bar and, at the limit, empties the count, raises the next limit by kFillStep
 * and starts celebrate. The outcome goes out through cb_gameGift: false at once while the gauge is
 * not full, true only later, from within the celebration. Actions run on the widget and on the bar
 * separately, so restart has to stop both.
 */
#include "hud/BarWidget.h"

#include <new>

#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ProgressTo.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {
// The filling is one action at a time: a new amount takes over from the last one's elastic swing.
constexpr int kFillActionTag = 1;
}  // namespace

BarWidget* BarWidget::create() {
    return createWith(&BarWidget::init);
}

BarWidget::~BarWidget() = default;

bool BarWidget::init() {
    if (!Node::init()) return false;
    SmartSprite* frame = SmartSprite::create("tag_bar_frame.png");
    SmartSprite* above = SmartSprite::create("tag_bar_above.png");
    progress = above ? ProgressTimer::create(above) : nullptr;
    if (!frame || !progress) return false;
    setContentSize(frame->getContentSize());
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    frame->setPosition(centre);
    addChild(frame);
    progress->setType(ProgressTimer::Type::BAR);
    // The left edge stays put and only the width changes: 25 percent shows the left quarter.
    progress->setMidpoint({0, 0.5f});
    progress->setBarChangeRate({1, 0});
    progress->setPercentage(0);
    progress->setPosition(centre);
    addChild(progress);
    return true;
}

void BarWidget::restart() {
    power = 0;
    maxPower = kFirstFill;
    // A celebration of the last round ends here: its late fade would empty the new round's gauge.
    stopAllActions();
    // The stop can catch the widget mid-throb, the sparks on screen or the bar half faded, so each
    // is put back by hand.
    setScale(1);
    removeChildByTag(kParticleTag, true);
    progress->stopAllActions();
    progress->setOpacity(255);
    progress->setPercentage(0);
}

void BarWidget::addPower(int p) {
    power += p;
    float fill = power / maxPower;
    float target = fill > 1 ? 100 : 100 * fill;
    progress->stopActionByTag(kFillActionTag);
    Action* filling = EaseElasticOut::create(ProgressTo::create(0.5f, target));
    filling->setTag(kFillActionTag);
    progress->runAction(filling);
    if (target != 100) {
        MainRoutes::get()->cb_gameGift(false);
        return;
    }
    // Points past the limit are not carried over: with maxPower 100 and power 90, adding 30 shows
    // 100 percent and the next fill starts from 0.
    power = 0;
    maxPower += kFillStep;
    celebrate();
}

// One sequence on the widget: pulses 0.66 s, throbs 0.3 s and a pause of 0.2 s, so the sparks
// start at about 1.16 s, the gift is announced at 1.46 s and the sparks go at 4.46 s.
void BarWidget::celebrate() {
    std::vector<FiniteTimeAction*> steps;
    for (int twice = 0; twice < 2; ++twice) {
        steps.push_back(ScaleTo::create(0.1f, 1.15f));
        steps.push_back(ScaleTo::create(0.08f, 1.0f));
        steps.push_back(DelayTime::create(0.15f));
    }
    for (float throb : {1.08f, 1.09f, 1.1f, 1.1f, 1.2f}) {
        steps.push_back(ScaleTo::create(0.03f, throb));
        steps.push_back(ScaleTo::create(0.03f, 1.0f));
    }
    steps.push_back(DelayTime::create(0.2f));
    steps.push_back(CallFunc::create([this] {
        MusicHelper::getInstance()->playEffect("music/effect_power.mp3");
        // Without the sparks the fade and the gift still follow.
        if (ParticleSystemQuad* sparks = ParticleSystemQuad::create("external/effect/bar/bar.plist")) {
            if (ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(sparks->getTexture(), 500)) {
                batch->addChild(sparks);
                batch->setPosition(getContentSize().width / 2, getContentSize().height / 2);
                addChild(batch, 0, kParticleTag);
            }
        }
        // Run on the bar, the fade does not hold up the widget's own steps. The bar is emptied
        // while invisible, before its opacity returns.
        progress->runAction(Sequence::create(FadeOut::create(1.0f), CallFunc::create([this] {
                                                 progress->setPercentage(0);
                                                 progress->setOpacity(255);
                                             })));
    }));
    steps.push_back(DelayTime::create(0.3f));
    steps.push_back(CallFunc::create([] { MainRoutes::get()->cb_gameGift(true); }));
    steps.push_back(DelayTime::create(3.0f));
    steps.push_back(CallFunc::create([this] { removeChildByTag(kParticleTag, true); }));
    runAction(Sequence::create(steps));
}

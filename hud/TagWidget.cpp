/*
 * Stacks a background and a word, both hidden at scale 0, and plays them in as one action sequence
 * on the node. init starts that sequence, so no further call is needed; unless the type is
 * kRecord, the sequence ends by removing the node.
 */
#include "hud/TagWidget.h"

#include <new>

#include "engine/actions/Actions.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {

struct Look {
    const char* background;
    const char* text;
};
// Indexed by type, so the rows must keep the order of the Type enum.
constexpr Look kLooks[] = {{"tagbg_point.png", "tagtx_point.png"},
                           {"tagbg_speed.png", "tagtx_speed.png"},
                           {"tagbg_record.png", "tagtx_record.png"}};
constexpr float kPopScale = 1.5f, kPopTime = 0.1f;

CallFunc* popIn(Node* sprite) {
    return CallFunc::create([sprite] {
        // Jumps from hidden to 1.5 times the size, then settles to 1 within 0.1 s.
        sprite->setScale(kPopScale);
        sprite->runAction(ScaleTo::create(kPopTime, 1.0f));
    });
}

}  // namespace

TagWidget* TagWidget::create(int type) {
    return createWith<TagWidget, int>(&TagWidget::init, type);
}

TagWidget::~TagWidget() = default;

bool TagWidget::init(int type) {
    if (!Node::init() || type < kPoint || type > kRecord) return false;
    SmartSprite* background = SmartSprite::create(kLooks[type].background);
    SmartSprite* text = SmartSprite::create(kLooks[type].text);
    if (!background || !text) return false;
    setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    text->setPosition(background->getPosition());
    background->setScale(0);
    text->setScale(0);
    addChild(background);
    addChild(text);

    std::vector<FiniteTimeAction*> steps{popIn(background), DelayTime::create(kPopTime), popIn(text)};
    if (type != kRecord) {
        // The text starts 0.1 s in, so another 1.3 - 0.1 = 1.2 s puts the removal at 1.3 s.
        steps.push_back(DelayTime::create(kLifetime - kPopTime));
        steps.push_back(RemoveSelf::create());
    }
    runAction(Sequence::create(steps));
    return true;
}

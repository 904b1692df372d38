/*
 * Gives dialogs their common behaviour: a full-screen frame, touch blocking, entrance and refusal
 * animations, and helpers that build buttons and pictures. Touches are blocked at two levels:
 * swallowTouches() stops what the dialog's children leave from reaching the game below, while
 * settle() briefly covers the children too. The functions keep no state of their own; everything
 * they start lives on the node as a child, listener or action, and goes with it.
 */
#include "hud/DialogFrame.h"

#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "scenery/EffectCommon.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace DialogFrame {

void frame(LayerColor* dialog, int tag, bool veil) {
    VisibleHelper* visible = VisibleHelper::getInstance();
    dialog->setContentSize(Size(visible->getWidth(), visible->getHeight()));
    // With the anchor at (0, 0) and not ignored, the dialog's position is its lower left corner.
    dialog->setIgnoreAnchorPointForPosition(false);
    dialog->setAnchorPoint(Vec2(0, 0));
    dialog->setTag(tag);
    if (veil) dialog->runAction(FadeTo::create(0.5f, kVeilOpacity));
    swallowTouches(dialog);
    settle(dialog);
}

void shakeNo(Node* node) {
    constexpr int kShakeTag = 0x5a4b;  // a second no restarts the shake rather than adding to it
    if (!node) return;
    // The angles are absolute, so a shake cut short leaves no tilt behind: the new one still ends
    // at 0 after 0.4 s. The node is thus expected to stand upright at rest.
    node->stopActionByTag(kShakeTag);
    Action* shake =
        Sequence::create(RotateTo::create(0.05f, -8), RotateTo::create(0.1f, 8), RotateTo::create(0.1f, -8),
                         RotateTo::create(0.1f, 8), RotateTo::create(0.05f, 0));
    shake->setTag(kShakeTag);
    node->runAction(shake);
}

void settle(Node* node, float seconds) {
    // A child drawn over every other one is asked first; its going, by the node's own actions, ends the
    // settle in game time.
    constexpr int kOverEverything = 1 << 20;
    Node* guard = Node::create();
    if (!guard) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The listener belongs to the guard, a child of node, so the captured node outlives its use
    // here. The box is worked out at each touch and follows a panel that is still growing; touches
    // outside it pass on.
    listener->onTouchBegan = [node](Touch* touch, Event*) {
        // The box on screen, so a panel still at scale 0 takes nothing.
        const Size size = node->getContentSize();
        const Rect box = node->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
        return box.containsPoint(touch->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, guard);
    node->addChild(guard, kOverEverything);
    guard->runAction(Sequence::create(DelayTime::create(seconds), RemoveSelf::create()));
}

// Scene-graph priority asks nodes drawn on top first, so the buttons of the node get their touches
// before this listener takes the rest.
void swallowTouches(Node* node) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void bounceIn(Node* node) {
    // Hidden at once, so the node is not seen at full size for a frame before the action starts.
    node->setScale(0);
    node->runAction(EffectCommon::getBounceShowAction());
}

// Answers null and adds nothing when the picture can't be loaded, so callers must check before
// using the result. Otherwise the parent holds the button.
SmartButton* addButton(Node* parent, const std::string& image, Vec2 pos, bool bounce) {
    SmartButton* button = SmartButton::create(image, "", "");
    if (!button) return nullptr;
    button->setPosition(pos);
    if (bounce) bounceIn(button);
    parent->addChild(button);
    return button;
}

SmartSprite* addSprite(Node* parent, const std::string& image, Vec2 pos, bool bounce) {
    SmartSprite* sprite = SmartSprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(pos);
    if (bounce) bounceIn(sprite);
    parent->addChild(sprite);
    return sprite;
}

// Scales are multiples of base, so a gift drawn at 0.5 squashes to 0.55 by 0.4 and returns to 0.5.
// Each round lasts 3.8 s, 3 s of it at rest.
void runGiftHop(Node* node, float base) {
    node->runAction(RepeatForever::create(Sequence::create(
        JumpBy::create(0.2f, Vec2(0, 0), 5, 1), ScaleTo::create(0.2f, base * 1.1f, base * 0.8f),
        ScaleTo::create(0.2f, base * 0.9f, base * 1.1f), ScaleTo::create(0.1f, base * 1.05f, base * 0.95f),
        ScaleTo::create(0.1f, base), DelayTime::create(3.0f))));
}

void playEffect(const char* path) {
    MusicHelper::getInstance()->playEffect(path);
}

// The order matters: once life has expired the dialog pointer is dangling and must not be read.
// The second test covers a dialog that still exists but has left the running scene. This works as
// long as the dialog alone holds the life.
bool stillUp(const std::weak_ptr<int>& life, const Node* dialog) {
    return !life.expired() && dialog->isRunning();
}

}  // namespace DialogFrame

/*
 * Spins a coin picture and flies it to a target, where it reports to the menu and removes itself.
 * The caller adds it to the parent and sets its position before move(), which measures the path
 * from where the coin stands. Payment is part of the coin's own action sequence, so a coin removed
 * in flight pays nothing.
 */
#include "hud/Coins.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/actions/Actions.h"
#include "hud/MenuCalls.h"
#include "ui/SmartSprite.h"

using namespace vt;

Coins* Coins::create(MenuCalls* menu) {
    Coins* widget = createWith(&Coins::init);
    if (widget) widget->menu = menu;
    return widget;
}

Coins::~Coins() = default;

bool Coins::init() {
    if (!Node::init()) return false;
    SmartSprite* coin = SmartSprite::create("coin_0.png");
    if (!coin) return false;
    setContentSize(coin->getContentSize());
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    coin->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(coin);
    // Each coin spins at its own pace, between 0.030 and 0.040 s a frame.
    long r = lrand48();
    coin->runAction(
        RepeatForever::create(SmartSprite::getFrameTwoAction("coin_", 7, 0.03f + (r % 11) * 0.001f)));
    return true;
}

// The index staggers arrivals of coins launched together: 0 lands after 1.0 s, 3 after 1.3 s.
// Negative indexes count as 0.
float Coins::flightTime(int index) {
    return 1.0f + 0.1f * std::max(index, 0);
}

void Coins::move(Vec2 target, int index) {
    Vec2 delta = target - getPosition();
    float t = flightTime(index);
    // The random parts vary the easing rates, 1.8 to 2.2 sideways and 1.0 to 1.4 vertically, so
    // paths differ while both moves still end together at the target.
    long a = lrand48(), b = lrand48();
    // Mostly sideways first, then mostly up or down into the purse.
    auto* flight = Spawn::create(EaseOut::create(MoveBy::create(t, {delta.x, 0}), 1.8f + 0.1f * (a % 5)),
                                 EaseIn::create(MoveBy::create(t, {0, delta.y}), 1.0f + 0.1f * (b % 5)));
    // The call must come before RemoveSelf, as it pays only while the coin still has a parent.
    runAction(Sequence::create(flight, CallFunc::create([this] {
                                   if (menu && getParent()) menu->cb_addCoins();
                               }),
                               RemoveSelf::create()));
}

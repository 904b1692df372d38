#include "hud/NumWidget.h"

#include <cstdio>
#include <new>

#include "engine/actions/Actions.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {

constexpr float kHop = 10, kHopTime = 0.1f, kHopRate = 3;

std::string digitImage(int digit) {
    char name[16];
    std::snprintf(name, sizeof name, "%1d.png", digit);
    return name;
}

int digitAt(int num, int k) {
    for (int i = 0; i < k; ++i) num /= 10;
    return num % 10;
}

}  // namespace

NumWidget* NumWidget::create() {
    return createWith(&NumWidget::init);
}

NumWidget::~NumWidget() = default;

bool NumWidget::init() {
    if (!Layer::init()) return false;
    lastNum = 0;
    return true;
}

void NumWidget::showDigit(int k, int digit) {
    int tag = kUnitsTag + k;
    auto* sprite = static_cast<SmartSprite*>(getChildByTag(tag));
    if (sprite) {
        sprite->setImage(digitImage(digit));
    } else {
        sprite = SmartSprite::create(digitImage(digit));
        if (!sprite) return;
        Size size = sprite->getContentSize();
        sprite->setPosition(-(2 * k + 1) * size.width / 2, -size.height / 2);
        addChild(sprite, 0, tag);
    }
    sprite->runAction(Sequence::create(EaseIn::create(MoveBy::create(kHopTime, {0, kHop}), kHopRate),
                                       EaseOut::create(MoveBy::create(kHopTime, {0, -kHop}), kHopRate)));
}

void NumWidget::setNum(int num) {
    if (num < 0) num = 0;
    if (num == 0 && getChildByTag(kUnitsTag)) {
        removeAllChildren();
        lastNum = 0;
        return;
    }
    if (digitAt(num, 0) != digitAt(lastNum, 0) || (lastNum == 0 && num != 0)) showDigit(0, digitAt(num, 0));
    // Tens, hundreds, thousands: a position shows while the number reaches it and hops when its digit
    // changes. A missing sprite is made even when its digit is unchanged, so a jump from 3 to 103 leaves no
    // gap, and a drop to fewer digits takes every higher position away, so 123 to 5 shows "5", not "105".
    int reach = 10;
    for (int k = 1; k < kDigits; ++k, reach *= 10) {
        if (num < reach) {
            for (int higher = k; higher < kDigits; ++higher) removeChildByTag(kUnitsTag + higher);
            break;
        }
        if (digitAt(num, k) != digitAt(lastNum, k) || !getChildByTag(kUnitsTag + k))
            showDigit(k, digitAt(num, k));
    }
    lastNum = num;
}

void NumWidget::hide() {
    for (int k = 0; k < kDigits; ++k)
        if (Node* digit = getChildByTag(kUnitsTag + k)) digit->runAction(FadeOut::create(0.5f));
}

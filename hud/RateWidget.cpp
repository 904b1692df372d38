/*
 * Turns a tap on one of five stars into a vote and shows it by putting lit pictures in place of
 * the unlit ones. A vote of up to three leaves after a second; a higher one sends the host a
 * message and leaves at once. vote and close share the closing flag, so the first of them decides.
 */
#include "hud/RateWidget.h"

#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/GameIds.h"
#include "engine/actions/Actions.h"
#include "hud/DialogFrame.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

RateWidget* RateWidget::create() {
    return createWith(&RateWidget::init);
}

bool RateWidget::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
    closing = false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize(Size(visible->getWidth(), visible->getHeight()));
    setPosition(visible->leftBottom());
    setTag(MainTag::kRateDialog);
    DialogFrame::swallowTouches(this);
    DialogFrame::settle(this);
    const Size size = getContentSize();

    SmartSprite* background =
        DialogFrame::addSprite(this, "rate/rate_bg.png", Vec2(size.width / 2, size.height / 2 + 150), true);
    if (!background) return false;
    const Vec2 b = background->getPosition();
    const Size bs = background->getContentSize();
    text = DialogFrame::addSprite(this, "rate/rate_text.png", b + Vec2(0, 50), true);
    for (int k = 0; k < kStars; ++k) {
        // Offsets run -200, -100, 0, 100, 200 for k = 0 to 4, which centres the row on the
        // background; the leftmost star votes 1.
        stars[k] = DialogFrame::addButton(this, "rate/rate_starOff.png", b + Vec2(-200 + 100 * k, -50), true);
        if (!stars[k]) return false;
        stars[k]->addClickEventListener([this, k](Ref*) { vote(k + 1); });
    }
    SmartButton* closeButton = DialogFrame::addButton(this, "rate/rate_close.png",
                                                      b + Vec2(bs.width / 2 - 50, bs.height / 2 - 50), true);
    if (!text || !closeButton) return false;
    closeButton->addClickEventListener([this](Ref*) {
        // After a low vote or close a timed removal is already running, and this button leaves it
        // alone.
        if (!closing) removeFromParent();
    });
    return true;
}

void RateWidget::vote(int count) {
    if (closing) return;
    closing = true;
    if (text) {
        DialogFrame::addSprite(this, "rate/rate_text2.png", text->getPosition(), true);
        text->setVisible(false);
    }
    // A count of 3 lights stars 0, 1 and 2; the second test keeps the index inside the array.
    for (int k = 0; k < count && k < kStars; ++k) {
        DialogFrame::addSprite(this, "rate/rate_starOn.png", stars[k]->getPosition(), true);
        stars[k]->setVisible(false);
    }
    if (count <= 3) {
        removeAfter(1.0f);
        return;
    }
    QuorBridge::getInstance()->invokeQuor(HostMsg::kRate, "");
    // Must stay last: leaving the parent can destroy the prompt, so no member may be used after
    // it.
    removeFromParent();
}

void RateWidget::close() {
    if (closing) return;
    closing = true;
    removeAfter(1.0f);
}

void RateWidget::removeAfter(float delay) {
    runAction(Sequence::create(DelayTime::create(delay), RemoveSelf::create()));
}

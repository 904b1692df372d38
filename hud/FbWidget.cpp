/*
 * Builds a corner strip with two buttons on the same spot, one visible at a time, plus a gift, a
 * light and an optional caption above them. The host decides the look: its login answer at
 * creation picks invite or connect, and a login that succeeds later swaps them through onLogin.
 * Taps go out as host messages, and the login result comes back through a handler guarded by the
 * life token. init leaves the light and caption at scale 0 and the gift to the right, so show has
 * to run before the strip looks complete.
 */
#include "hud/FbWidget.h"

#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "host/InvokeCallback.h"
#include "scenery/EffectCommon.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {
std::string ask(int code) {
    return QuorBridge::getInstance()->invokeQuor(code, "");
}
// The player's picture, on the button's Facebook mark: its size and the mark's centre, in button heights.
constexpr float kPictureScale = 0.7f;
constexpr float kMarkCentre = 0.55f;

// Asked afresh at each use, because the player may log in while the strip is up. An answer other
// than exactly "true", an empty one included, counts as logged out.
bool loggedIn() {
    return ask(HostMsg::kFbLoggedIn) == "true";
}
}  // namespace

FbWidget* FbWidget::create() {
    return createWith(&FbWidget::init);
}

bool FbWidget::init() {
    if (!Node::init()) return false;
    inviteButton = SmartButton::create("fb_invite.png", "", "");
    connectButton = SmartButton::create("fb_connect.png", "", "");
    giftButton = SmartButton::create("fb_gift.png", "", "");
    lightSprite = SmartSprite::create("fb_light.png");
    if (!inviteButton || !connectButton || !giftButton || !lightSprite) return false;

    // The invite button's size becomes the strip's size. It must be set before addOwnPicture and
    // show, which both measure from it.
    const Size size = inviteButton->getContentSize();
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(1, 0));
    setTag(MenuTag::kFacebook);
    const Vec2 middle(size.width / 2, size.height / 2);
    inviteButton->setPosition(middle);
    connectButton->setPosition(middle);
    addChild(inviteButton);
    addChild(connectButton);

    if (loggedIn()) {
        connectButton->setVisible(false);
        textSprite = SmartSprite::create("fb_txInvite.png");
        addOwnPicture();
    } else {
        // Logged out, the caption appears only on a first login; otherwise textSprite stays null,
        // so later code has to test it.
        inviteButton->setVisible(false);
        if (Config::getInstance()->getFirstLogin()) {
            textSprite = SmartSprite::create("fb_txConnect.png");
            if (textSprite) textSprite->setScale(0.7f);
        }
    }

    giftButton->setAnchorPoint(Vec2(0.5f, 0));
    giftButton->setScale(0.7f);
    // The gift waits one width plus 30 right of its place. With a width of 150 it stands at x =
    // 255, and the two jumps in show (-120, then -60) bring it to 75, the strip's middle.
    giftButton->setPosition(1.5f * size.width + 30, size.height);
    // The gift stands on its lower edge at scale 0.7, so 0.35 of its full height is its visible
    // middle, and the light is centred there.
    lightSprite->setPosition(size.width / 2, size.height + 0.35f * giftButton->getContentSize().height);
    lightSprite->setScale(0);
    addChild(lightSprite);
    addChild(giftButton);
    if (textSprite) {
        textSprite->setPosition(lightSprite->getPosition());
        textSprite->setScale(0);
        addChild(textSprite);
    }

    giftButton->addClickEventListener([this](Ref*) {
        if (loggedIn()) {
            ask(HostMsg::kFbInvite);
        } else {
            login();
        }
    });
    inviteButton->addClickEventListener([](Ref*) {
        if (loggedIn()) ask(HostMsg::kFbInvite);
    });
    connectButton->addClickEventListener([this](Ref*) { login(); });
    return true;
}

// The handler is registered before the request goes out, so a host that answers at once already
// finds it. It holds only a weak token, and this may be used only after stillUp has accepted that
// token.
void FbWidget::login() {
    std::weak_ptr<int> alive = life;
    InvokeCallback::getInstance()->setTypeInvoke(HostCallback::kFbLogin,
                                                 [this, alive](const std::string& payload) {
                                                     // A failed login keeps the connect look: the invite look
                                                     // would say the player is logged in. The offer shakes
                                                     // no, so a host without Facebook does not leave the tap
                                                     // unanswered.
                                                     if (!DialogFrame::stillUp(alive, this)) return;
                                                     if (payload == "true") {
                                                         onLogin();
                                                     } else {
                                                         DialogFrame::shakeNo(connectButton);
                                                         DialogFrame::shakeNo(giftButton);
                                                     }
                                                 });
    ask(HostMsg::kFbLogin);
}

void FbWidget::onLogin() {
    inviteButton->setVisible(true);
    connectButton->setVisible(false);
    if (textSprite) {
        textSprite->setImage("fb_txInvite.png");
        // Set outright, since a caption whose entrance has not run yet would still be at scale 0.
        textSprite->setScale(1);
    } else if ((textSprite = SmartSprite::create("fb_txInvite.png"))) {
        textSprite->setPosition(lightSprite->getPosition());
        addChild(textSprite);
    }
    addOwnPicture();
}

void FbWidget::addOwnPicture() {
    ui::ImageView* head = ui::ImageView::create("images/fb_head.png");
    if (!head) return;
    // On the button's mark at its left end, where it leaves the word readable; outside the button it would
    // peek in from the screen's edge before the corner slides in.
    const Size size = getContentSize();
    head->setScale(kPictureScale);
    // Both offsets are in button heights: a button 100 high gets the picture's centre at (55, 50).
    head->setPosition(Vec2(size.height * kMarkCentre, size.height / 2));
    addChild(head);
    InvokeCallback::setUserImage(head, InvokeCallback::getUserHead());
}

// Call it once, as the jumps are relative and a second run would carry the gift another width plus
// 30 to the left. The gift lands after 0.4 + 0.2 + 0.2 = 0.8 s, just when the light and caption
// start to pop in.
void FbWidget::show() {
    const float w = getContentSize().width;
    giftButton->runAction(
        Sequence::create(DelayTime::create(0.4f), JumpBy::create(0.2f, Vec2(-2 * (w + 30) / 3, 0), 15, 1),
                         JumpBy::create(0.2f, Vec2(-(w + 30) / 3, 0), 13, 1),
                         CallFunc::create([this] { DialogFrame::runGiftHop(giftButton, 0.7f); })));
    lightSprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 20)));
    lightSprite->runAction(Sequence::create(DelayTime::create(0.8f), EffectCommon::getBounceShowAction()));
    if (textSprite)
        textSprite->runAction(Sequence::create(DelayTime::create(0.8f), EffectCommon::getBounceShowAction(),
                                               ScaleTo::create(0.1f, 0.7f)));
}

/*
 * Shows the continue offer and turns the player's choice into a granted continue or the game-over
 * route. The video, the coins and the skip button all end in fadeAway(), which locks the dialog,
 * fades it and then runs the chosen outcome. The video path is asynchronous: onVideo() installs a
 * handler and onVideoResult() finishes when the host answers. The closing flag settles races
 * between them, so the first exit taken decides and a late video answer changes nothing.
 */
#include "hud/ContinueWidget.h"

#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "engine/actions/Actions.h"
#include "host/InvokeCallback.h"
#include "hud/MenuCalls.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"

using namespace vt;

ContinueWidget* ContinueWidget::create(MenuCalls* menu) {
    ContinueWidget* widget = createWith(&ContinueWidget::init);
    if (widget) widget->menu = menu;
    return widget;
}

ContinueWidget::~ContinueWidget() = default;

bool ContinueWidget::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
    closing = false;
    DialogFrame::frame(this, MenuTag::kContinue, true);
    const Size size = getContentSize();
    Config* config = Config::getInstance();

    // Each offer that can't be taken now is still shown, with its other picture and its button
    // disabled. Exactly 1000 coins are enough.
    const bool video = config->getCanShowVideo();
    SmartButton* videoButton = DialogFrame::addButton(this, video ? "btn_video_0.png" : "btn_video_1.png",
                                                      Vec2(size.width / 2, size.height / 2 + 85), true);
    const bool coins = config->coinCount >= kPrice;
    SmartButton* coinButton = DialogFrame::addButton(this, coins ? "btn_1000_0.png" : "btn_1000_1.png",
                                                     Vec2(size.width / 2, size.height / 2 - 85), true);
    if (!videoButton || !coinButton) return false;
    videoButton->setEnabled(video);
    coinButton->setEnabled(coins);
    SmartSprite* title =
        DialogFrame::addSprite(this, "continue.png", videoButton->getPosition() + Vec2(0, 200), false);
    SmartButton* skip =
        DialogFrame::addButton(this, "btn_skip.png", coinButton->getPosition() - Vec2(0, 155), true);
    if (!title || !skip) return false;
    title->setOpacity(0);
    title->runAction(FadeIn::create(0.5f));

    videoButton->setTag(kVideoTag);
    coinButton->setTag(kCoinTag);
    title->setTag(kTitleTag);
    skip->setTag(kSkipTag);
    videoButton->addClickEventListener([this](Ref*) { onVideo(); });
    coinButton->addClickEventListener([this](Ref*) { onCoins(); });
    skip->addClickEventListener([this](Ref*) { close(); });

    // Passes a height as a fraction of the dialog's, measured 30 below the skip button's centre.
    // That centre is 240 below the middle (85 + 155), so on a dialog 1280 high it is (400 - 30) /
    // 1280, about 0.29.
    config->gameNativeBefore((skip->getPositionY() - 30) / size.height);
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { Config::getInstance()->gameNativeAfter(); })));
    return true;
}

void ContinueWidget::onVideo() {
    // Disabled at the first tap, so a second one can't ask for another video.
    if (auto* button = dynamic_cast<SmartButton*>(getChildByTag(kVideoTag))) button->setEnabled(false);
    DialogFrame::playEffect(DialogFrame::kButtonSound);
    QuorBridge* host = QuorBridge::getInstance();
    // Asked again, because the video may have gone since the dialog opened. The coins and skip
    // remain open to the player.
    if (host->invokeQuor(HostMsg::kVideoReady, "") != "true") return;
    // The handler may be called after the dialog is destroyed, so it carries a weak reference to
    // check before it touches this. It is installed before the play request, so that an answer
    // finds it waiting.
    std::weak_ptr<int> alive = life;
    InvokeCallback::getInstance()->setTypeInvoke(HostCallback::kVideo, [this, alive](std::string payload) {
        if (DialogFrame::stillUp(alive, this)) onVideoResult(payload);
    });
    videoShowing = true;
    host->invokeQuor(HostMsg::kVideoPlay, "");
    host->invokeQuor(HostMsg::kVideoAfter, "");
    Config::getInstance()->worldRunsWhenFailed = false;
}

// Any answer except "false" earns the continue. After "false" the dialog stays up, and the player
// can still pay or skip.
void ContinueWidget::onVideoResult(const std::string& payload) {
    videoShowing = false;
    Config* config = Config::getInstance();
    // Restored before the early return, so a refused video also lets the world run again.
    config->worldRunsWhenFailed = true;
    // Skipped while the video played: the game-over route is already on its way.
    if (payload == "false" || closing) return;
    fadeAway([this] { grantContinue(); });
    config->videoReliveOn = false;
    config->gameNativeOver();
}

void ContinueWidget::onCoins() {
    if (auto* button = dynamic_cast<SmartButton*>(getChildByTag(kCoinTag))) button->setEnabled(false);
    DialogFrame::playEffect(DialogFrame::kButtonSound);
    // The payment comes last in the test: no coins are taken when there is no menu to grant the
    // continue. A refused payment leaves the dialog open.
    if (!menu || !getParent() || !menu->cb_usingCoins(kPrice)) return;
    fadeAway([this] { grantContinue(); });
    Config::getInstance()->gameNativeOver();
}

void ContinueWidget::grantContinue() {
    if (menu && getParent()) menu->grantContinue();
}

// The flag makes a repeated call harmless, such as Back pressed during the fade; otherwise the
// game-over route would run twice.
void ContinueWidget::close() {
    if (closing) return;
    closing = true;
    Config* config = Config::getInstance();
    // A video still pending is given up with the offer: its answer will find the dialog gone, and the fall
    // must go on meanwhile.
    config->worldRunsWhenFailed = true;
    config->gameNativeOver();
    DialogFrame::playEffect(DialogFrame::kPopSound);
    DialogFrame::playEffect(DialogFrame::kFailSound);
    fadeAway([] { MainRoutes::get()->cb_gameOver(); });
}

// The outcome runs 1 s after the choice, after a 0.5 s fade and a 0.5 s pause. It comes before
// RemoveSelf because grantContinue() needs the dialog to have a parent still.
void ContinueWidget::fadeAway(std::function<void()> then) {
    // Every exit is final: a Back or a second choice during a granted continue's fade must not end the
    // round as well, nor pay twice.
    closing = true;
    for (Node* child : getChildren()) {
        if (auto* button = dynamic_cast<SmartButton*>(child)) button->setEnabled(false);
        child->runAction(FadeOut::create(0.5f));
    }
    runAction(Sequence::create(FadeOut::create(0.5f), DelayTime::create(0.5f),
                               CallFunc::create(std::move(then)), RemoveSelf::create()));
}

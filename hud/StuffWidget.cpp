/*
 * Pays coins for likes and rewarded videos, asking the host for each page or video through ask.
 * init picks each button's picture from what is still on offer. Both likes share pressLike, which
 * is told them apart by a Like record. A video goes from onVideo through a host callback to
 * onVideoResult, which pays and decides whether another may follow. close undoes the muting and
 * resumes the game.
 */
#include "hud/StuffWidget.h"

#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "host/InvokeCallback.h"
#include "hud/MenuCalls.h"
#include "ui/SmartButton.h"
#include "ui/SmartLayer.h"

using namespace vt;

namespace {

std::string ask(int code) {
    return QuorBridge::getInstance()->invokeQuor(code, "");
}

// One like button: the page opens on every press; the reward is paid once for good.
struct Like {
    int message;
    const char* takenImage;
    // True while the reward is still due; take then marks it as paid. Member pointers let one
    // function serve both likes.
    bool (Config::*valid)();
    void (Config::*take)();
};
const Like kFacebook{HostMsg::kFacebookLike, "stuff_fb_1.png", &Config::getFbLikeValid, &Config::setFbLike};
const Like kTwitter{HostMsg::kTwitterLike, "stuff_tw_1.png", &Config::getTwLikeValid, &Config::setTwLike};

void pressLike(SmartButton* button, const Like& like) {
    ask(like.message);
    Config* config = Config::getInstance();
    if (!(config->*like.valid)()) return;
    // The reward and its mark in one write: a kill between them would pay the like again.
    DataHelper::getInstance()->writeTogether([&] {
        // The route counts coins used, so a negative amount adds them: -500 pays 500.
        MainRoutes::get()->cb_usingCoins(-StuffWidget::kLikeReward, true);
        (config->*like.take)();
    });
    button->setImage(like.takenImage, "", "");
}

}  // namespace

StuffWidget* StuffWidget::create(MenuCalls* menu) {
    StuffWidget* widget = createWith(&StuffWidget::init);
    if (widget) widget->menu = menu;
    return widget;
}

StuffWidget::~StuffWidget() = default;

bool StuffWidget::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
    closing = false;
    Config* config = Config::getInstance();
    // Counted in Config and set afresh here, so onVideoResult starts from three at each opening.
    config->videoRewardsLeft = 3;
    // Read before onVideo can set the volume to 0, so close has the player's level to put back.
    savedMusicVolume = MusicHelper::getInstance()->getBackgroundMusicVolume();
    DialogFrame::frame(this, MenuTag::kStuff, true);
    const Size size = getContentSize();

    SmartLayer* panel = SmartLayer::create("stuffFrame.png");
    if (!panel) return false;
    panel->setPosition(size.width / 2, size.height / 2 + 30);
    panel->setTag(kPanelTag);
    DialogFrame::bounceIn(panel);
    addChild(panel);
    const Size ps = panel->getContentSize();

    SmartButton* closeButton = DialogFrame::addButton(panel, "x.png", Vec2(ps.width, ps.height), false);
    SmartButton* fb =
        DialogFrame::addButton(panel, config->getFbLikeValid() ? "stuff_fb_0.png" : "stuff_fb_1.png",
                               Vec2(ps.width / 2, ps.height / 2), false);
    if (!closeButton || !fb) return false;
    const float hf = fb->getContentSize().height;
    SmartButton* tw =
        DialogFrame::addButton(panel, config->getTwLikeValid() ? "stuff_tw_0.png" : "stuff_tw_1.png",
                               fb->getPosition() - Vec2(0, hf + 20), false);
    // The host answers in text; anything but "true" gives the spent picture and a disabled button.
    const bool video = ask(HostMsg::kVideoReady) == "true";
    videoButton = DialogFrame::addButton(panel, video ? "stuff_video_0.png" : "stuff_video_1.png",
                                         fb->getPosition() + Vec2(0, hf + 20), false);
    if (!tw || !videoButton) return false;
    videoButton->setEnabled(video);

    closeButton->addClickEventListener([this, closeButton](Ref*) {
        closeButton->setEnabled(false);
        close();
    });
    fb->addClickEventListener([fb](Ref*) { pressLike(fb, kFacebook); });
    tw->addClickEventListener([tw](Ref*) { pressLike(tw, kTwitter); });
    videoButton->addClickEventListener([this](Ref*) { onVideo(); });
    return true;
}

void StuffWidget::onVideo() {
    // Asked again at the tap, because the answer init got may be out of date; on a no, nothing has
    // been muted yet.
    if (ask(HostMsg::kVideoReady) != "true") return;
    // The handler is kept outside the dialog and may be called after it is gone, so it carries a
    // weak pointer to test before using this. It is set before the video is requested, so that an
    // early answer finds it.
    std::weak_ptr<int> alive = life;
    InvokeCallback::getInstance()->setTypeInvoke(HostCallback::kVideo, [this, alive](std::string payload) {
        if (DialogFrame::stillUp(alive, this)) onVideoResult(payload);
    });
    MusicHelper::getInstance()->setBackgroundMusicVolume(0);
    videoShowing = true;
    ask(HostMsg::kVideoPlay);
    ask(HostMsg::kVideoAfter);
}

void StuffWidget::onVideoResult(const std::string& payload) {
    videoShowing = false;
    // A video that did not count pays nothing, uses up no turn and leaves the button as it was.
    if (payload != "true") return;
    Config* config = Config::getInstance();
    --config->videoRewardsLeft;
    MainRoutes::get()->cb_usingCoins(-kVideoReward, true);
    // After the first video 2 are left and after the second 1, so the button stays if the host has
    // another; after the third 0 are left and it is disabled.
    if (ask(HostMsg::kVideoReady) == "true" && config->videoRewardsLeft >= 1) return;
    videoButton->setEnabled(false);
    videoButton->setImage("stuff_video_1.png", "", "");
}

void StuffWidget::close() {
    if (closing) return;
    closing = true;
    MainRoutes* routes = MainRoutes::get();
    // The game resumes at once, while the dialog still has its 0.3 s fade to run.
    routes->cb_gameResume();
    DialogFrame::playEffect(DialogFrame::kPopSound);
    MusicHelper::getInstance()->setBackgroundMusicVolume(savedMusicVolume);
    if (Node* panel = getChildByTag(kPanelTag)) panel->runAction(ScaleTo::create(0.3f, 0));
    runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
    // The removal waits for the end of the fade, so the parent is normally still there and the
    // purse is refreshed straight away.
    if (menu && getParent()) menu->refreshPurse();
}

// The continue offer after a fall with no free continue in hand: what it offers by coins and video, the
// video through callback 514, the 1000-coin continue, and its exit to the game-over dialog.
#include "hud/ContinueWidget.h"
#include "hud/DialogFixture.h"
#include "hud/OverWidget.h"

namespace {

using vt::testing::DialogFixture;

class ContinueWidgetTest : public DialogFixture {
protected:
    // A round that falls with coins in the purse and the host offering a video or not; the offer once its
    // buttons have popped in, null when there is none.
    ContinueWidget* fall(int coins, bool video) {
        startRound();
        setCoins(coins);
        if (video) host->answers[HostMsg::kVideoReady] = "true";
        clearLogs();
        failRound();
        advance(1.0);
        return dialog<ContinueWidget>(MenuTag::kContinue);
    }
    vt::ui::Button* videoButton(ContinueWidget* d) { return button(d, ContinueWidget::kVideoTag); }
    vt::ui::Button* coinButton(ContinueWidget* d) { return button(d, ContinueWidget::kCoinTag); }
};

struct Offer {
    int coins;
    bool video;
    const char* videoImage;  // "" when no offer opens
    const char* coinImage;
};

// Said by value: the default print of a struct is its bytes, pointers included, which would name the
// discovered tests differently in every build.
void PrintTo(const Offer& o, std::ostream* out) {
    *out << o.coins << " coins, " << (o.video ? "a video" : "no video");
}

class ContinueOfferTest : public ContinueWidgetTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(ContinueOfferTest, ShowsWhatTheCoinsAndTheHostAllow) {
    const Offer& o = GetParam();
    ContinueWidget* offer = fall(o.coins, o.video);
    if (std::string(o.videoImage).empty()) {
        // Nothing to offer: straight to the game-over dialog.
        EXPECT_EQ(offer, nullptr);
        EXPECT_EQ(routes.count("cb_gameOver"), 1);
        advance(1.0);
        EXPECT_NE(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
        return;
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(config->gameState, kStateFailed);
    EXPECT_EQ(imageOf(videoButton(offer)), o.videoImage);
    EXPECT_EQ(videoButton(offer)->isEnabled(), o.video);
    EXPECT_EQ(imageOf(coinButton(offer)), o.coinImage);
    EXPECT_EQ(coinButton(offer)->isEnabled(), o.coins >= 1000);
    EXPECT_EQ(imageOf(offer->getChildByTag(ContinueWidget::kTitleTag)), "continue.png");
    EXPECT_EQ(imageOf(offer->getChildByTag(ContinueWidget::kSkipTag)), "btn_skip.png");
    EXPECT_TRUE(heard(HostMsg::kLocation, "QSLocationNativeBefore"));
    EXPECT_TRUE(heard(HostMsg::kLocation, "QSLocationNativeAfter"));
    // The offer waits for the player: no countdown.
    advance(30);
    EXPECT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), offer);
    EXPECT_EQ(routes.count("cb_gameOver"), 0);
}

INSTANTIATE_TEST_SUITE_P(CoinsAndVideo, ContinueOfferTest,
                         ::testing::Values(Offer{999, true, "btn_video_0.png", "btn_1000_1.png"},
                                           Offer{1000, false, "btn_video_1.png", "btn_1000_0.png"},
                                           Offer{1000, true, "btn_video_0.png", "btn_1000_0.png"},
                                           Offer{999, false, "", ""}));

TEST_F(ContinueWidgetTest, ADropTapLandingOnTheCoinButtonAsTheOfferAppearsSpendsNothing) {
    startRound();
    setCoins(1000);
    ASSERT_TRUE(dropOffTower());
    ASSERT_TRUE(stepUntil([&] { return dialog<ContinueWidget>(MenuTag::kContinue) != nullptr; }, 600));
    ContinueWidget* offer = dialog<ContinueWidget>(MenuTag::kContinue);
    step(6);  // 0.1 s: the button has begun to pop in
    tapOn(coinButton(offer));
    EXPECT_EQ(config->coinCount, 1000);
    EXPECT_TRUE(coinButton(offer)->isEnabled());
    advance(0.3);
    tapOn(coinButton(offer));
    EXPECT_EQ(config->coinCount, 0);
}

TEST_F(ContinueWidgetTest, AWatchedVideoContinuesOnceAndTheRoundOffersNoSecondVideo) {
    useDemoHost();
    ContinueWidget* offer = fall(999, false);  // the demo host always has a video
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(videoButton(offer)->isEnabled());
    clearLogs();
    tapOn(videoButton(offer));
    EXPECT_FALSE(videoButton(offer)->isEnabled());
    EXPECT_FALSE(config->worldRunsWhenFailed);  // the fallen tower stands still during the video
    ASSERT_GE(host->messages.size(), 3u);
    EXPECT_EQ(host->messages[0].first, HostMsg::kVideoReady);
    EXPECT_EQ(host->messages[1].first, HostMsg::kVideoPlay);
    EXPECT_EQ(host->messages[2].first, HostMsg::kVideoAfter);

    advance(2.1);  // the demo video ends and the dialog fades
    EXPECT_TRUE(config->worldRunsWhenFailed);
    EXPECT_FALSE(config->videoReliveOn);
    EXPECT_TRUE(heard(HostMsg::kLocation, "QSLocationNativeOver"));
    advance(1.0);
    EXPECT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), nullptr);
    EXPECT_EQ(config->coinCount, 999);
    EXPECT_EQ(routes.count("cb_gameOver"), 0);
    EXPECT_EQ(routes.count("cb_gameFailed"), 1);  // the continue's rewind

    advance(6.0);  // the rewind has played; the round runs again
    ASSERT_GT(config->gameState, kStateStarting);
    routes.calls.clear();
    failRound();
    EXPECT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), nullptr);
    EXPECT_EQ(routes.count("cb_gameOver"), 1);
}

TEST_F(ContinueWidgetTest, AVideoThatIsNotWatchedGivesNothingAndTheOfferStays) {
    ContinueWidget* offer = fall(1000, true);
    ASSERT_NE(offer, nullptr);
    tapOn(videoButton(offer));
    EXPECT_FALSE(config->worldRunsWhenFailed);
    callback(HostCallback::kVideo, "false");
    EXPECT_TRUE(config->worldRunsWhenFailed);
    advance(2.0);
    EXPECT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), offer);
    EXPECT_EQ(config->reliveCount, 0);
    EXPECT_TRUE(coinButton(offer)->isEnabled());  // the other choices remain
}

TEST_F(ContinueWidgetTest, ThousandCoinsContinueAndBackDuringTheFadeDoesNotEndTheRound) {
    ContinueWidget* offer = fall(1000, false);
    ASSERT_NE(offer, nullptr);
    tapOn(coinButton(offer));
    EXPECT_EQ(config->coinCount, 0);
    pressBack();
    tapOn(offer->getChildByTag(ContinueWidget::kSkipTag));
    advance(1.1);
    EXPECT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), nullptr);
    EXPECT_EQ(routes.count("cb_gameOver"), 0);
    EXPECT_EQ(played("effect_gamefail.mp3"), 0);
    EXPECT_EQ(routes.count("cb_gameFailed"), 2);
    EXPECT_EQ(heard(HostMsg::kBack), 0);
}

TEST_F(ContinueWidgetTest, SkipOrBackTwiceEndsTheRoundOnce) {
    for (bool byTap : {true, false}) {
        ContinueWidget* offer = fall(1000, false);
        ASSERT_NE(offer, nullptr);
        if (byTap) tapOn(offer->getChildByTag(ContinueWidget::kSkipTag));
        if (!byTap) pressBack();
        pressBack();
        EXPECT_EQ(played("effect_gamefail.mp3"), 1) << byTap;
        EXPECT_EQ(routes.count("cb_gameOver"), 0) << byTap;  // after the fade
        advance(1.1);
        EXPECT_EQ(routes.count("cb_gameOver"), 1) << byTap;
        EXPECT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), nullptr);
        EXPECT_EQ(config->coinCount, 1000);
        EXPECT_EQ(heard(HostMsg::kBack), 0);
        advance(1.5);
        OverWidget* over = dialog<OverWidget>(MenuTag::kGameOver);
        ASSERT_NE(over, nullptr);
        over->close();
        advance(1.0);
    }
}

TEST_F(ContinueWidgetTest, AVideoAnswerAfterTheOfferWasDeclinedDoesNothing) {
    ContinueWidget* offer = fall(999, true);
    ASSERT_NE(offer, nullptr);
    tapOn(videoButton(offer));
    tapOn(offer->getChildByTag(ContinueWidget::kSkipTag));
    EXPECT_TRUE(config->worldRunsWhenFailed);  // the fall is not left frozen by the abandoned video
    advance(1.1);
    ASSERT_EQ(dialog<ContinueWidget>(MenuTag::kContinue), nullptr);
    ASSERT_EQ(routes.count("cb_gameOver"), 1);
    const int state = config->gameState;
    // The handler must not reach the dialog at all, not even to let the world run again.
    config->worldRunsWhenFailed = false;
    callback(HostCallback::kVideo, "true");
    EXPECT_FALSE(config->worldRunsWhenFailed);
    advance(1.5);
    EXPECT_EQ(config->reliveCount, 0);
    EXPECT_EQ(config->gameState, state);
    EXPECT_EQ(routes.count("cb_gameFailed"), 1);
    EXPECT_NE(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
}

}  // namespace

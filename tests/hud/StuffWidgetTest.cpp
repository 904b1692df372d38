// The get-coins dialog behind the purse's "+": three rewarded videos per opening, the two likes paid once,
// the game paused while it is up, and a video answer that arrives after it has gone.
#include "data/MusicHelper.h"
#include "hud/CoinWidget.h"
#include "hud/DialogFixture.h"
#include "hud/StuffWidget.h"
#include "support/CommitLog.h"

namespace {

using vt::testing::DialogFixture;

// The tests reach the dialog as a player does, through the purse, and find its buttons by position
// in the panel. Video results come either from the demo host, which needs time to play, or from
// callback(), which lets a test choose the answer and its moment.
class StuffWidgetTest : public DialogFixture {
protected:
    // The purse's "+" pressed during a round.
    StuffWidget* open() {
        tapOn(findShowing(menu->getCoinWidget(), "coinAdd.png"));
        advance(1.0);
        return dialog<StuffWidget>(MenuTag::kStuff);
    }
    // The panel's buttons in the order they are added.
    enum Button { kClose, kFacebook, kTwitter, kVideo };
    // Walks the panel's children and skips those that are not buttons, so the index counts buttons
    // only: kVideo is 3 and needs at least four of them. A null dialog, a missing panel or too few
    // buttons gives nullptr. The enum must follow the order in which the panel adds its buttons.
    static vt::ui::Button* get(StuffWidget* d, Button which) {
        vt::Node* panel = d ? d->getChildByTag(StuffWidget::kPanelTag) : nullptr;
        std::vector<vt::ui::Button*> buttons;
        if (panel)
            for (vt::Node* child : panel->getChildren())
                if (auto* b = dynamic_cast<vt::ui::Button*>(child)) buttons.push_back(b);
        return which < static_cast<int>(buttons.size()) ? buttons[which] : nullptr;
    }
    static float musicVolume() { return MusicHelper::getInstance()->getBackgroundMusicVolume(); }
};

TEST_F(StuffWidgetTest, ThreeVideosPerOpeningEvenWhileTheHostHasMore) {
    useDemoHost();
    startRound();
    const int running = config->gameState;
    // Taken before the dialog opens, as the level that closing must restore.
    const float volume = musicVolume();
    StuffWidget* stuff = open();
    ASSERT_NE(stuff, nullptr);
    EXPECT_EQ(config->gameState, kStatePaused);
    vt::ui::Button* video = get(stuff, kVideo);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(imageOf(video), "stuff_video_0.png");
    const int coins = config->coinCount;
    // The button is checked before each tap, so it must survive the first and second reward. With
    // 300 coins a video, the third brings the gain to 900, and only then is the button off.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(video->isEnabled()) << n;
        tapOn(video);
        EXPECT_EQ(musicVolume(), 0.0f);
        advance(2.1);  // the demo video is watched to the end
        EXPECT_EQ(config->coinCount, coins + 300 * n);
    }
    EXPECT_FALSE(video->isEnabled());
    EXPECT_EQ(imageOf(video), "stuff_video_1.png");
    EXPECT_EQ(musicVolume(), 0.0f);  // silent until the dialog closes

    clearLogs();
    tapOn(get(stuff, kClose));
    pressBack();  // during the fade: already closing
    EXPECT_EQ(routes.count("cb_gameResume"), 1);
    EXPECT_EQ(played("effect_pop.mp3"), 1);
    EXPECT_EQ(config->gameState, running);
    EXPECT_EQ(musicVolume(), volume);
    advance(0.5);
    EXPECT_EQ(dialog<StuffWidget>(MenuTag::kStuff), nullptr);
    EXPECT_EQ(heard(HostMsg::kBack), 0);
    EXPECT_EQ(routes.count("cb_gamePuase"), 0);  // the Back did not pause the round either

    // A new opening renews the allowance. The expected 1200 is four rewards of 300: the three from
    // before and this one.
    stuff = open();  // three more
    ASSERT_NE(stuff, nullptr);
    EXPECT_TRUE(get(stuff, kVideo)->isEnabled());
    tapOn(get(stuff, kVideo));
    advance(2.1);
    EXPECT_EQ(config->coinCount, coins + 1200);
}

TEST_F(StuffWidgetTest, EachLikeIsPaidOnceAndKeepsOpeningThePage) {
    struct Like {
        Button button;
        int message;
        const char* due;
        const char* taken;
        const char* stored;  // the key of its mark
    };
    startRound();
    for (const Like& like :
         {Like{kFacebook, HostMsg::kFacebookLike, "stuff_fb_0.png", "stuff_fb_1.png", "Zuzez15"},
          Like{kTwitter, HostMsg::kTwitterLike, "stuff_tw_0.png", "stuff_tw_1.png", "Zuzez14"}}) {
        StuffWidget* stuff = open();
        ASSERT_NE(stuff, nullptr);
        vt::ui::Button* b = get(stuff, like.button);
        EXPECT_EQ(imageOf(b), like.due);
        const int coins = config->coinCount;
        clearLogs();
        {
            // The log covers the first tap only. Coins and mark must be stored in one write,
            // because a stop between two writes could keep the coins without the mark and let the
            // like be paid again.
            vt::testing::CommitLog log;
            tapOn(b);
            EXPECT_TRUE(log.together({"Zuzez7", like.stored}))
                << "the like was paid in another write than its mark";
        }
        EXPECT_EQ(config->coinCount, coins + 500);
        EXPECT_EQ(imageOf(b), like.taken);
        // The second tap still reaches the host, hence two messages below, but the coins stay at
        // 500 above the start.
        tapOn(b);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(config->coinCount, coins + 500);
        EXPECT_EQ(heard(like.message), 2);
        pressBack();
        advance(0.5);
        // A newly opened dialog already shows the taken picture, so the mark outlives the dialog
        // that set it.
        stuff = open();
        EXPECT_EQ(imageOf(get(stuff, like.button)), like.taken);
        pressBack();
        advance(0.5);
    }
}

TEST_F(StuffWidgetTest, WithoutAVideoTheButtonIsOffAndALateVideoAnswerPaysNothing) {
    startRound();
    StuffWidget* stuff = open();
    ASSERT_NE(stuff, nullptr);
    EXPECT_EQ(imageOf(get(stuff, kVideo)), "stuff_video_1.png");
    EXPECT_FALSE(get(stuff, kVideo)->isEnabled());
    pressBack();
    advance(0.5);

    host->answers[HostMsg::kVideoReady] = "true";
    stuff = open();
    ASSERT_NE(stuff, nullptr);
    const int coins = config->coinCount;
    tapOn(get(stuff, kVideo));
    callback(HostCallback::kVideo, "false");  // not watched: nothing
    EXPECT_EQ(config->coinCount, coins);
    EXPECT_TRUE(get(stuff, kVideo)->isEnabled());
    tapOn(get(stuff, kVideo));
    tapOn(get(stuff, kClose));  // Back waits for the video; the close button does not
    advance(0.5);
    ASSERT_EQ(dialog<StuffWidget>(MenuTag::kStuff), nullptr);
    callback(HostCallback::kVideo, "true");
    advance(1.0);
    EXPECT_EQ(config->coinCount, coins);
    EXPECT_EQ(config->videoRewardsLeft, 3);
}

// Back while a video plays waits for it, as on a phone where the video has the screen: its reward is paid.
TEST_F(StuffWidgetTest, BackWhileAVideoPlaysKeepsTheDialogForItsReward) {
    host->answers[HostMsg::kVideoReady] = "true";
    startRound();
    StuffWidget* stuff = open();
    ASSERT_NE(stuff, nullptr);
    const int coins = config->coinCount;
    tapOn(get(stuff, kVideo));
    pressBack();
    advance(0.5);
    EXPECT_EQ(dialog<StuffWidget>(MenuTag::kStuff), stuff);
    callback(HostCallback::kVideo, "true");
    advance(2.0);
    EXPECT_EQ(config->coinCount, coins + 300);
    pressBack();  // the video is over: Back closes as before
    advance(0.5);
    EXPECT_EQ(dialog<StuffWidget>(MenuTag::kStuff), nullptr);
}

}  // namespace

// The whole game played through its own input, as a player would on each desktop host: launch, the logo
// and the preload, the home page, a long round with the head start, tags, coins and the power bar's gift,
// a fall paid off with coins and rewound, a second fall that ends it, replay, home through the pause
// dialog, and the mini-game opened, played and left. The host log must show the screens' messages in
// order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/HostCodes.h"
#include "hud/ContinueWidget.h"
#include "hud/OptionalWidget.h"
#include "hud/SoonWidget.h"
#include "minigame/NumberLayer.h"
#include "support/GameRun.h"

namespace {

using vt::KeyCode;

class WholeGameTest : public vt::testing::GameRun, public ::testing::WithParamInterface<const char*> {
protected:
    GameLayer* game() const { return main()->getGameLayer(); }
    std::string board() const { return vt::KeyValueStore::getInstance()->getStringForKey("MD", ""); }
    // Index of the first log line at or after `from` that matches; -1 when none.
    static int find(const std::vector<HostLine>& log, size_t from, const std::string& kind, int code,
                    const std::string& text = "*") {
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].kind == kind && log[i].code == code && (text == "*" || log[i].text == text))
                return int(i);
        return -1;
    }
};

TEST_P(WholeGameTest, ARoundFromLaunchToHomeAndTheMiniGame) {
    const int coinsAtStart = 2000;  // enough for the head start, double coins and one continue
    Config::getInstance()->setCoinCount(coinsAtStart);
    Config::FreeInstance();
    launch(GetParam());

    // The logo plays and the preload runs on the loading scene; callback 1 brings the main scene.
    ASSERT_TRUE(until([&] { return main() != nullptr; }, 60 * 20)) << "the main scene never came";
    ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 10));
    EXPECT_EQ(config()->coinCount, coinsAtStart);

    // Play opens the options: the head start (its meter stopped by a tap), then double coins starts play.
    ASSERT_TRUE(press("play_gs_0.png"));
    ASSERT_TRUE(press("soon.png", menuChild(MenuTag::kOptions)));
    ASSERT_TRUE(until([&] { return menuChild(MenuTag::kSoonMeter) != nullptr; }));
    frameN(30);
    tap(VisibleHelper::getInstance()->center());
    ASSERT_TRUE(press("double.png", menuChild(MenuTag::kOptions), 60 * 30));
    EXPECT_EQ(config()->coinCount, coinsAtStart - OptionalWidget::kSoonPrice - OptionalWidget::kDoublePrice);
    EXPECT_EQ(config()->coinRate, 2);
    ASSERT_TRUE(until([&] { return game()->getCrane() && game()->getCrane()->hangingBlock; }));
    EXPECT_GE(game()->getTowerCount(), SoonWidget::kFewest);

    // Twenty floors and more, square on the tower, by tap and by Space.
    const int coinsBefore = config()->coinCount;
    while (config()->score < 22) ASSERT_TRUE(stackOne(config()->score % 3 == 0)) << config()->score;
    EXPECT_EQ(config()->score, game()->getTowerCount());
    EXPECT_GT(config()->coinCount, coinsBefore);
    EXPECT_GE(tagsShown, 3);
    EXPECT_TRUE(statesSeen.count(kStateGiftGlue) && statesSeen.count(kStateGiftFly)) << "no gift";

    // A floor far off the tower: the fall, a continue bought with coins, and the rewind to where it stood.
    const int tower = game()->getTowerCount(), score = config()->score, coins = config()->coinCount;
    ASSERT_TRUE(dropAt(200));
    ASSERT_TRUE(until([&] { return menuChild(MenuTag::kContinue) != nullptr; }, 60 * 10));
    EXPECT_EQ(config()->gameState, kStateFailed);
    ASSERT_TRUE(press("btn_1000_0.png", menuChild(MenuTag::kContinue)));
    EXPECT_EQ(config()->coinCount, coins - ContinueWidget::kPrice);
    ASSERT_TRUE(until([&] { return config()->gameState == kStateRelive; }, 60 * 5));
    ASSERT_TRUE(until([&] { return config()->gameState == kStateSwinging; }, 60 * 10));
    EXPECT_EQ(game()->getTowerCount(), tower);
    EXPECT_EQ(config()->score, score);

    // One more floor, then a second fall; with no continue taken the game-over dialog saves the score.
    ASSERT_TRUE(stackOne());
    const int finalScore = config()->score;
    ASSERT_TRUE(dropAt(-200));
    ASSERT_TRUE(until([&] { return menuChild(MenuTag::kContinue) || menuChild(MenuTag::kGameOver); }, 600));
    // The offline host has no video and the purse no longer holds a continue: the dialog may be skipped.
    if (menuChild(MenuTag::kContinue)) {
        ASSERT_TRUE(press("btn_skip.png", menuChild(MenuTag::kContinue)));
    }
    ASSERT_TRUE(until([&] { return menuChild(MenuTag::kGameOver) != nullptr; }, 60 * 10));

    // Replay: the options again, closed, and a fresh round from score 0 that knows the new best.
    ASSERT_TRUE(press("btn_play_0.png", menuChild(MenuTag::kGameOver)));
    ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));
    ASSERT_TRUE(stackOne());
    EXPECT_EQ(config()->score, 1);
    EXPECT_EQ(config()->bestScore, finalScore);
    EXPECT_EQ(config()->coinRate, 1);

    // Home through the pause dialog.
    ASSERT_TRUE(press("puase_1.png", main()->getMenuLayer()));
    ASSERT_TRUE(press("btn_main.png", menuChild(MenuTag::kPause)));
    ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 10));

    // The mini-game: its button wobbles for ever, so it is tapped once its holder has grown in.
    ASSERT_TRUE(until([&] {
        vt::Node* holder = game()->getMiniGameButton();
        return holder && holder->getScale() == 1 && holder->getNumberOfRunningActions() == 0;
    }));
    tap(game()->getMiniGameButton()->convertToWorldSpace({5, 5}));
    ASSERT_TRUE(until([&] { return main()->getNumberLayer() != nullptr; }, 60 * 5));
    frameN(60);
    const std::string opened = board();
    EXPECT_FALSE(opened.empty());
    for (KeyCode key : {KeyCode::LEFT_ARROW, KeyCode::UP_ARROW, KeyCode::RIGHT_ARROW, KeyCode::DOWN_ARROW}) {
        pressKey(key);
        frameN(30);
    }
    const std::string played = board();
    EXPECT_NE(played, opened) << "four slides changed nothing";
    ASSERT_TRUE(press("btn_buildBack.png", main()->getNumberLayer()));
    ASSERT_TRUE(until([&] { return main()->getNumberLayer() == nullptr && onHomePage(); }, 60 * 10));
    EXPECT_EQ(board(), played);

    // The host heard each screen in order.
    const std::vector<HostLine> log = hostLog();
    struct Want {
        const char* kind;
        int code;
        std::string text;
    };
    const std::string scoreJson = "{\"category\":\"" +
                                  log[std::max(0, find(log, 0, "message", HostMsg::kScoreBoard))].answer +
                                  "\",\"score\":" + std::to_string(finalScore) + "}";
    const std::vector<Want> wanted = {
        {"message", HostMsg::kFbLoggedIn, ""},
        {"message", HostMsg::kLoadingDone, ""},
        {"callback", HostCallback::kLoadingDone, ""},
        {"message", HostMsg::kHomeShown, ""},
        {"message", HostMsg::kPlayShown, ""},
        {"message", HostMsg::kLevel, R"({"level":"Tower","status":"QSStartLevel"})"},
        {"message", HostMsg::kNativeAd, "*"},  // the continue offer
        {"message", HostMsg::kLocation, "QSLocationNativeBefore"},
        {"message", HostMsg::kLocation, "QSLocationOverBefore"},
        {"message", HostMsg::kLevel, R"({"level":"Tower","status":"QSFinishLevel"})"},
        {"message", HostMsg::kSubmitScore, scoreJson},
        {"message", HostMsg::kPlayShown, ""},  // the replay
        {"message", HostMsg::kLevel, R"({"level":"Tower","status":"QSStartLevel"})"},
        {"message", HostMsg::kLocation, "QSLocationPauseBefore"},
        {"message", HostMsg::kHomeShown, ""},
        {"message", HostMsg::kLevel, R"({"level":"city","status":"QSStartLevel"})"},
        {"message", HostMsg::kPlayShown, ""},  // the mini-game opens
        {"message", HostMsg::kAnalytics, "CityClick"},
        {"message", HostMsg::kHomeShown, ""},  // and is left
    };
    size_t at = 0;
    for (const Want& w : wanted) {
        int found = find(log, at, w.kind, w.code, w.text);
        ASSERT_GE(found, 0) << "no " << w.kind << " " << w.code << " " << w.text << " after line " << at;
        at = size_t(found) + 1;
    }
    int loadingDone = 0;
    for (const HostLine& line : log)
        loadingDone += line.kind == "message" && line.code == HostMsg::kLoadingDone;
    EXPECT_EQ(loadingDone, 1);
}

INSTANTIATE_TEST_SUITE_P(Hosts, WholeGameTest, ::testing::Values("offline", "demo"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

}  // namespace

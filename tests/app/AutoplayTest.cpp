// The autoplay player on the whole main scene: it starts rounds from the home page, drops floors by taps
// and Space, falls, continues, replays, and stops after the rounds it was given.
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/MainScene.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "host/DesktopPlat.h"
#include "host/InvokeCallback.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"

namespace {

class AutoplayTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        vt::testing::startFreshData(dataDir.path());
        vt::testing::RecordingBridge::install();
        vt::testing::loadFreshGame()->setCoinCount(1000);  // one continue
        scene()->addChild(MainScene::getInstance());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        vt::testing::freeFreshGame();
    }
    // Frames with the player's look before each, until it is done or the frames run out.
    void play(Autoplay& player, int frames) {
        for (int i = 0; i < frames && !done; ++i) {
            player.tick();
            step();
        }
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    vt::testing::TempDir dataDir{"vt-autoplay"};
    std::vector<std::string> lines;
    bool done = false;
};

TEST_F(AutoplayTest, PlaysRoundsThroughTheScreensAndStopsAfterItsRounds) {
    srand48(5);
    Autoplay player(7);
    player.blunderChance = 0.25;  // short rounds
    player.styleChance = 0;       // the purse is for the continue
    player.maxRounds = 2;
    player.onLog = [this](const std::string& line) { lines.push_back(line); };
    player.onDone = [this] { done = true; };
    play(player, 60 * 60 * 10);
    ASSERT_TRUE(done) << player.summary();
    const Autoplay::Figures& f = player.getFigures();
    EXPECT_EQ(f.finished, 2);
    EXPECT_EQ(f.rounds, 2);  // the second began from the game-over dialog's replay
    EXPECT_GE(f.falls, 3);   // two ends and the fall it paid to undo
    EXPECT_EQ(f.continues, 1);
    EXPECT_EQ(logged("continue for 1000 coins"), 1);
    EXPECT_LT(Config::getInstance()->coinCount, 1000);
    EXPECT_GT(f.drops, 2);
    EXPECT_EQ(logged("round 2 over"), 1);
    // The game-over dialog stays once its rounds are played.
    int frames = int(f.frames);
    done = false;
    play(player, 300);
    EXPECT_EQ(player.getFigures().rounds, 2);
    EXPECT_GT(int(player.getFigures().frames), frames);
}

// With another style chosen on every carousel: an empty purse saves for it and plays the last house; one
// that pays for it buys it at the lock and plays it. (One data folder: the first case buys nothing.)
TEST_F(AutoplayTest, SwipesTheCarouselBuysAStyleItCanAffordAndPlaysThere) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case& c : {Case{0, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.coins);
        TearDown();
        SetUp();
        Config* config = Config::getInstance();
        config->setCoinCount(c.coins);
        Autoplay player(4);
        player.styleChance = 1;
        player.propChance = 0;
        player.maxFloors = 2;
        player.onLog = [this](const std::string& line) { lines.push_back(line); };
        done = false;
        player.onDone = [this] { done = true; };
        lines.clear();
        play(player, 60 * 60 * 2);
        ASSERT_TRUE(done) << player.summary();
        const Autoplay::Figures& f = player.getFigures();
        EXPECT_EQ(logged("heads for style"), 1);
        if (c.bought) {
            const int style = config->houseType;
            EXPECT_NE(style, 0);
            EXPECT_EQ(f.swipes, style);  // one style a swipe
            EXPECT_EQ(f.unlocks, 1);
            EXPECT_EQ(config->getHouseLockCoin(style), 0);
            EXPECT_EQ(config->getLastHouse(), style);
            EXPECT_LE(config->coinCount, 5000 - 1000 * style + 100) << "paid the style's price";
        } else {
            EXPECT_EQ(f.unlocks, 0);
            EXPECT_GE(f.swipes, 2);  // there and back
            EXPECT_EQ(logged("saves for style"), 1);
            EXPECT_EQ(config->houseType, 0);
            EXPECT_EQ(config->getLastHouse(), 0);
        }
        EXPECT_EQ(logged("plays style " + std::to_string(config->houseType)), 1);
        EXPECT_EQ(config->gameState >= kStateStarting, true);
    }
}

// With the demo host the continue dialog offers a video besides the coins: the free video goes first, the
// coins pay for the round's second fall, and each counts once its rewind has started.
TEST_F(AutoplayTest, TakesTheVideoContinueFirstAndThenPaysCoins) {
    DesktopPlat::Options demo;
    demo.mode = "demo";
    QuorBridge::setInstance(new DesktopPlat(demo));
    InvokeCallback::getInstance()->initInvoke();  // its callbacks reach the game, as after loading
    Config::getInstance()->setCoinCount(3000);
    srand48(5);
    Autoplay player(7);
    player.blunderChance = 0.25;
    player.optionChance = 0;
    player.styleChance = 0;
    player.propChance = 0;
    player.maxRounds = 2;
    player.onLog = [this](const std::string& line) { lines.push_back(line); };
    player.onDone = [this] { done = true; };
    play(player, 60 * 60 * 15);
    ASSERT_TRUE(done) << player.summary();
    const Autoplay::Figures& f = player.getFigures();
    EXPECT_EQ(f.videoContinues, 2) << player.summary();  // one a round
    EXPECT_GE(f.coinContinues, 1) << player.summary();
    EXPECT_EQ(f.continues, f.videoContinues + f.coinContinues);
    EXPECT_EQ(logged("continue by video"), f.videoContinues);
    EXPECT_EQ(logged("continue for 1000 coins"), f.coinContinues);
    EXPECT_NE(player.summary().find("(coins " + std::to_string(f.coinContinues) + " video 2)"),
              std::string::npos);
}

// Every round it shops in the options panel (double coins, then the head start with its meter), and after
// every round it goes home by Back, where the next round starts.
TEST_F(AutoplayTest, BuysTheOptionsAndGoesHomeByBack) {
    Config::getInstance()->setCoinCount(20000);
    srand48(3);
    Autoplay player(4);
    player.blunderChance = 0.3;
    player.propChance = 0;
    player.styleChance = 0;
    player.optionChance = 1;
    player.homeEvery = 1;
    player.maxRounds = 3;
    player.onLog = [this](const std::string& line) { lines.push_back(line); };
    player.onDone = [this] { done = true; };
    play(player, 60 * 60 * 20);
    ASSERT_TRUE(done) << player.summary();
    const Autoplay::Figures& f = player.getFigures();
    EXPECT_EQ(f.doubles, 3) << player.summary();
    EXPECT_EQ(f.headStarts, 3);
    EXPECT_EQ(logged("head start of "), 3);
    EXPECT_EQ(f.homeVisits, 2);  // not after the last round: its dialog stays
    EXPECT_EQ(f.rounds, 3);
    EXPECT_LE(Config::getInstance()->coinCount, 20000 - 3 * 700 + 3000) << "paid for both options";
}

TEST_F(AutoplayTest, AFloorLimitEndsThePlayAfterThatManyDrops) {
    srand48(2);
    Autoplay player(9);
    player.maxFloors = 6;
    player.onLog = [this](const std::string& line) { lines.push_back(line); };
    int calls = 0;
    player.onDone = [&] { ++calls, done = true; };
    play(player, 60 * 60 * 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(player.getFigures().drops, 6);
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame) {
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        TearDown();
        SetUp();
        srand48(11);
        Autoplay player(3);
        player.blunderChance = 0.2;
        player.maxRounds = 1;
        // The heap's size is the process's, not the game's.
        player.onLog = [&run](const std::string& line) {
            run.push_back(std::regex_replace(line, std::regex(", heap in use [0-9]+ KB"), ""));
        };
        done = false;
        player.onDone = [this] { done = true; };
        play(player, 60 * 60 * 5);
        EXPECT_TRUE(done);
        run.push_back(player.summary());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace

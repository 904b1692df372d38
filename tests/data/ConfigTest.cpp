// Game progress: the fresh install, round reset and save, the quick-release bonus, the invited-friends
// periods, house prices, and the host hooks' messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>

#include "bridge/HostCodes.h"
#include "data/DataFixture.h"
#include "data/GameIds.h"

using Message = FakeBridge::Message;

// Checks the game's progress object from its setters down to the store and out to the host. Values
// set through config() pass DataHelper into the key-value store under "Zuzez" plus an id; freeing
// the Config instance and calling loadDate stands for a restart, so what is then read came from
// the store. The fake bridge records messages in sent and replies from answers, which tests refill
// per case. Time comes from now(), which a test moves by assigning to it.
class ConfigTest : public DataFixture {};

TEST_F(ConfigTest, FreshInstallDefaults) {
    config()->loadDate();
    EXPECT_EQ(config()->coinCount, 1000);
    EXPECT_TRUE(config()->getMusicSwitch());
    EXPECT_TRUE(config()->getEffectSwitch());
    EXPECT_EQ(config()->houseType, 0);
    EXPECT_EQ(config()->gameState, kStateNoGame);
    EXPECT_TRUE(config()->getFirstLogin());
    EXPECT_TRUE(config()->getFbShareValid());
    EXPECT_TRUE(config()->getTwShareValid());
    EXPECT_TRUE(config()->getFbLikeValid());
    EXPECT_TRUE(config()->getTwLikeValid());
    // Styles 1 to 4 cost 1000 times their number until unlocked; style 0 and the numbers outside
    // the range cost nothing.
    const std::pair<int, int> prices[] = {{0, 0},    {1, 1000}, {2, 2000}, {3, 3000},
                                          {4, 4000}, {5, 0},    {-1, 0}};
    for (const auto& [type, price] : prices) EXPECT_EQ(config()->getHouseLockCoin(type), price) << type;
    // The host-callback receiver is the loading scene's to start, not loadDate's.
    EXPECT_TRUE(bridge->sent.empty());
    EXPECT_TRUE(gameSetFunc == nullptr);
}

TEST_F(ConfigTest, LoadDateReadsWhatWasStored) {
    config()->setCoinCount(4321);
    config()->setMusicSwitch(false);
    // The unlock has to be stored as well: a last style that is still locked reads as 0.
    config()->setUnLockHouse(3);
    config()->setLastHouse(3);
    // Both singletons go, so no switch or purse left in memory can answer for the store.
    Config::FreeInstance();
    MusicHelper::FreeInstance();
    config()->loadDate();
    EXPECT_EQ(config()->coinCount, 4321);
    EXPECT_FALSE(config()->getMusicSwitch());
    EXPECT_TRUE(config()->getEffectSwitch());
    EXPECT_EQ(config()->houseType, 3);
}

// The stored scramble wraps past DataHelper::kMaxEncodable (a purse read back as 0); the purse stops well
// below it, in memory and in the store.
TEST_F(ConfigTest, ThePurseStopsAtItsCap) {
    // Pairs of a purse set and the purse kept: above the cap it becomes kMaxCoins, below zero it
    // becomes 0.
    const int cases[][2] = {
        {Config::kMaxCoins, Config::kMaxCoins},
        {Config::kMaxCoins + 1, Config::kMaxCoins},
        {DataHelper::kMaxEncodable + 1, Config::kMaxCoins},
        {INT_MAX, Config::kMaxCoins},
        {-5, 0},
    };
    for (const auto& [set, kept] : cases) {
        config()->setCoinCount(set);
        EXPECT_EQ(config()->coinCount, kept) << set;
        Config::FreeInstance();
        config()->loadDate();
        EXPECT_EQ(config()->coinCount, kept) << set;
    }
    // A purse stored past the cap by an older build reads as the cap.
    data()->setIntBykey(7, DataHelper::kMaxEncodable);
    // The value was written past setCoinCount and its limit, so here loadDate itself has to apply
    // the cap.
    Config::FreeInstance();
    config()->loadDate();
    EXPECT_EQ(config()->coinCount, Config::kMaxCoins);
}

TEST_F(ConfigTest, DamagedCoinsReadAsNothingNotAsAFreshInstall) {
    store()->setStringForKey("Zuzez7", "bm90IGEgbnVtYmVy");
    config()->loadDate();
    // A purse that is absent starts at 1000; one that is present but unreadable gives 0, so damage
    // does not hand out the starting coins.
    EXPECT_EQ(config()->coinCount, 0);
}

TEST_F(ConfigTest, ResetGameDateStartsARound) {
    // Ids 8 and 9 hold the last and the best score; the reset reads both from the store into
    // lastScore and bestScore.
    data()->setIntBykey(8, 12);
    data()->setIntBykey(9, 30);
    Config* c = config();
    // Round members get values that differ from their starting ones, so a member the reset skips
    // shows up below.
    c->speedBonus = true, c->reliveCount = 2, c->coinRate = 2, c->score = 9, c->speedCountdown = 1;
    c->lastDropStep = 40, c->videoReliveOn = false, c->worldRunsWhenFailed = false;
    c->gameState = kStateSwinging, c->videoRewardsLeft = 2, c->houseType = 4, c->coinCount = 55;
    c->resetGameDate();
    EXPECT_FALSE(c->speedBonus);
    EXPECT_EQ(c->reliveCount, 0);
    EXPECT_EQ(c->coinRate, 1);
    EXPECT_EQ(c->score, 0);
    EXPECT_EQ(c->lastScore, 12);
    EXPECT_EQ(c->bestScore, 30);
    EXPECT_EQ(c->speedCountdown, 6);
    EXPECT_EQ(c->lastDropStep, 0);
    EXPECT_TRUE(c->videoReliveOn);
    EXPECT_TRUE(c->worldRunsWhenFailed);
    // Not round members:
    EXPECT_EQ(c->gameState, kStateSwinging);
    EXPECT_EQ(c->videoRewardsLeft, 2);
    EXPECT_EQ(c->houseType, 4);
    EXPECT_EQ(c->coinCount, 55);
}

TEST_F(ConfigTest, SaveGameDateStoresAndReports) {
    struct Case {
        int storedBest, score;
        bool loggedIn, newBest;
        int best;
    };
    // A best score is new only when beaten: 40 over 35 is, 40 over 40 is not. With 50 stored, a
    // round of 40 leaves 50, and 50 is also what gets submitted.
    const Case cases[] = {{35, 40, false, true, 40}, {40, 40, true, false, 40}, {50, 40, true, false, 50}};
    for (const Case& c : cases) {
        data()->setIntBykey(9, c.storedBest);
        bridge->sent.clear();
        // The quotes in the board name have to come out escaped in the submitted JSON, and "True"
        // must not pass for a login.
        bridge->answers = {{HostMsg::kScoreBoard, "board.\"main\""},
                           {HostMsg::kFbLoggedIn, c.loggedIn ? "true" : "True"}};
        // A wrong best in memory: comparing with 7 instead of the stored value would call all
        // three rounds a new best.
        config()->bestScore = 7;
        config()->score = c.score;
        EXPECT_EQ(config()->saveGameDate(), c.newBest);
        EXPECT_EQ(data()->getIntByKey(9, 0), c.best);
        EXPECT_EQ(data()->getIntByKey(8, 0), c.score);
        EXPECT_EQ(config()->bestScore, 7);  // reloaded by the next reset only
        std::vector<Message> expected = {
            {HostMsg::kScoreBoard, "PRODUCT_KEY_SCORE"},
            {HostMsg::kSubmitScore,
             "{\"category\":\"board.\\\"main\\\"\",\"score\":" + std::to_string(c.best) + "}"},
            {HostMsg::kFbLoggedIn, ""}};
        if (c.loggedIn) expected.push_back({HostMsg::kFbSubmitScore, std::to_string(c.best)});
        EXPECT_EQ(bridge->sent, expected);
    }
}

TEST_F(ConfigTest, DropSpeedSequences) {
    struct Step {
        int step;
        bool bonus;
        int countdown;
    };
    const std::vector<Step> steps = {
        {1, false, 5},  {2, false, 4},  {3, false, 3},  {4, false, 2},
        {5, false, 1},  {6, true, 4},                                   // the sixth quick release in a row
        {7, false, 3},  {8, false, 2},  {9, false, 1},  {10, true, 4},  // then every fourth
        {12, false, 4},                                                 // a break: back to 4, not 6
        {13, false, 3}, {14, false, 2}, {15, false, 1}, {16, true, 4},
        {16, false, 4},  // the same step again is a break too
        {10, false, 4},
    };
    // The reset puts lastDropStep at 0 and the countdown at 6, which makes step 1 the first of a
    // row: 6 becomes 5.
    config()->resetGameDate();
    for (const Step& s : steps) {
        config()->setDropSpeed(s.step);
        EXPECT_EQ(config()->speedBonus, s.bonus) << s.step;
        EXPECT_EQ(config()->speedCountdown, s.countdown) << s.step;
        // The step is stored after a break too; that is why 13 carries on from 12 and takes the
        // countdown from 4 to 3.
        EXPECT_EQ(config()->lastDropStep, s.step);
    }
}

TEST_F(ConfigTest, InvitedFriendsCountOncePerPeriodByWholeId) {
    struct Call {
        std::time_t after;  // seconds since the first call
        std::vector<std::string> ids;
        int count;
        const char* list;
    };
    // A period lasts while no more than 86400 s have passed since its first call, and later calls
    // do not extend it: the call at 86401 follows another by one second, yet starts a new list.
    // Within a period an id counts when it is not listed yet; repeats and the empty id add
    // nothing, so 12, 12, empty and 78 count as 1.
    const Call calls[] = {
        {0, {"12", "34"}, 2, ",12,34"},
        // "1" and "3" occur inside the list's text but are not listed friends.
        {10, {"34", "56", "1", "3"}, 3, ",12,34,56,1,3"},
        {20, {"12", "12", "", "78"}, 1, ",12,34,56,1,3,78"},
        {86400, {"12"}, 0, ",12,34,56,1,3,78"},
        {86401, {"12", "99"}, 2, ",12,99"},  // a new period begins
        {86402, {}, 0, ",12,99"},
    };
    const std::time_t start = now();
    for (const Call& c : calls) {
        now() = start + c.after;
        std::vector<std::string> ids = c.ids;
        EXPECT_EQ(config()->getValidFriendsCount(ids), c.count) << c.after;
        EXPECT_EQ(data()->getStringBykey(6, ""), c.list) << c.after;
    }
}

TEST_F(ConfigTest, BonusBookkeeping) {
    config()->setFirstLogin();
    EXPECT_FALSE(config()->getFirstLogin());
    EXPECT_EQ(data()->getIntByKey(0, 0), 156);
    EXPECT_EQ(data()->getIntByKey(1, 0), 278);
    // One damaged marker still counts as given, and is written again.
    store()->setStringForKey("Zuzez1", "garbage");
    // Reading the flag also repairs the marker, so this call has to come before the check of id 1.
    EXPECT_FALSE(config()->getFirstLogin());
    EXPECT_EQ(data()->getIntByKey(1, 0), 278);

    config()->setFbShare();
    EXPECT_FALSE(config()->getFbShareValid());
    EXPECT_TRUE(config()->getTwShareValid());
    // One second over a day is enough for a share to count again.
    now() += 86401;
    EXPECT_TRUE(config()->getFbShareValid());

    config()->setTwLike();
    EXPECT_FALSE(config()->getTwLikeValid());
    EXPECT_TRUE(config()->getFbLikeValid());
    config()->setFbLike();
    EXPECT_FALSE(config()->getFbLikeValid());
}

TEST_F(ConfigTest, HousesAndHeights) {
    config()->setUnLockHouse(1);
    EXPECT_EQ(config()->getHouseLockCoin(1), 0);
    EXPECT_EQ(config()->getHouseLockCoin(2), 2000);
    config()->setUnLockHouse(0);
    config()->setUnLockHouse(5);
    // A style's lock is stored at id 16 plus its number. For style 0 that would be id 16, where
    // the last used style lives, so unlocking 0 must write nothing; style 5 would land on 21. The
    // check comes before setLastHouse, which fills id 16.
    EXPECT_EQ(store()->getStringForKey("Zuzez16", ""), "");
    EXPECT_EQ(store()->getStringForKey("Zuzez21", ""), "");
    config()->setUnLockHouse(4);
    config()->setLastHouse(4);
    EXPECT_EQ(config()->getLastHouse(), 4);
    // Up to nine boxes, each adds 102 (9 * 102 = 918). Ten reach 1040, and the next ones in the
    // table add 119 each: 1040 + 2 * 119 = 1278 for twelve.
    const std::pair<int, float> heights[] = {{0, 0}, {1, 102}, {9, 918}, {10, 1040}, {11, 1159}, {12, 1278}};
    for (const auto& [n, h] : heights) EXPECT_FLOAT_EQ(config()->getBoxsHeight(n), h) << n;
}

TEST_F(ConfigTest, ReliveAndSwitches) {
    config()->reliveCount = 1;
    config()->setRelive();
    EXPECT_EQ(config()->gameState, kStateRelive);
    EXPECT_EQ(config()->reliveCount, 0);
    config()->setEffectSwitch(false);
    EXPECT_FALSE(config()->getEffectSwitch());
    // The default passed is true, so false can only have come from the store.
    EXPECT_FALSE(data()->getBoolBykey(11, true));
}

TEST_F(ConfigTest, HostHookMessages) {
    struct Hook {
        std::function<void()> call;
        Message message;
    };
    Config* c = config();
    // Each hook with the one message it must send. addEventCountMax reports half its number, cut
    // toward zero: 5 gives 2, -3 gives -1, 2048 gives 1024. A quote in a level name is escaped in
    // the JSON.
    const Hook hooks[] = {
        {[c] { c->gamePauseBefore(); }, {HostMsg::kLocation, "QSLocationPauseBefore"}},
        {[c] { c->gamePauseAfter(); }, {HostMsg::kLocation, "QSLocationPauseAfter"}},
        {[c] { c->gamePauseOver(); }, {HostMsg::kLocation, "QSLocationPauseOver"}},
        {[c] { c->gameOverAfter(); }, {HostMsg::kLocation, "QSLocationOverAfter"}},
        {[c] { c->gameOverOver(); }, {HostMsg::kLocation, "QSLocationOverOver"}},
        {[c] { c->gameNativeAfter(); }, {HostMsg::kLocation, "QSLocationNativeAfter"}},
        {[c] { c->gameNativeOver(); }, {HostMsg::kLocation, "QSLocationNativeOver"}},
        {[c] { c->gameShowAdBefore(); }, {HostMsg::kLocation, "QSLocationEveryBefore"}},
        {[c] { c->gameShowAdAfter(); }, {HostMsg::kLocation, "QSLocationEveryOver"}},
        {[c] { c->addEventCityShow(); }, {HostMsg::kAnalytics, "CityShow"}},
        {[c] { c->addEventCityClick(); }, {HostMsg::kAnalytics, "CityClick"}},
        {[c] { c->addEventQuorbelShow(); }, {HostMsg::kAnalytics, "PuzzleShow"}},
        {[c] { c->addEventQuorbelClick(); }, {HostMsg::kAnalytics, "PuzzleClick"}},
        {[c] { c->addEventCountMax(5); }, {HostMsg::kAnalytics, "Game_2"}},
        {[c] { c->addEventCountMax(-3); }, {HostMsg::kAnalytics, "Game_-1"}},
        {[c] { c->addEventCountMax(2048); }, {HostMsg::kAnalytics, "Game_1024"}},
        {[c] { c->startLevel("Tower"); }, {HostMsg::kLevel, R"({"level":"Tower","status":"QSStartLevel"})"}},
        {[c] { c->finishLevel("city"); }, {HostMsg::kLevel, R"({"level":"city","status":"QSFinishLevel"})"}},
        {[c] { c->finishLevel("a\"b"); }, {HostMsg::kLevel, R"({"level":"a\"b","status":"QSFinishLevel"})"}},
    };
    for (const Hook& hook : hooks) {
        bridge->sent.clear();
        hook.call();
        EXPECT_EQ(bridge->sent, std::vector<Message>{hook.message}) << hook.message.argument;
    }
}

TEST_F(ConfigTest, GameNativeBeforePrintsTheHeightWithSixDecimals) {
    const std::pair<float, const char*> cases[] = {
        {0.25f, "0.250000"}, {0.0f, "0.000000"}, {1.0f / 3, "0.333333"}};
    for (const auto& [height, text] : cases) {
        bridge->sent.clear();
        bridge->answers = {{HostMsg::kLocation, "QSTypeNative"}};
        // True comes from the reply to the location message, which is sent after the ad's size and
        // place; the height is the one field here that varies.
        EXPECT_TRUE(config()->gameNativeBefore(height));
        EXPECT_EQ(bridge->sent,
                  (std::vector<Message>{
                      {HostMsg::kNativeAd,
                       std::string(R"({"showBanner":false,"overShowBanner":true,"width":-1,"height":)") +
                           text + R"(,"x":-1,"y":0})"},
                      {HostMsg::kLocation, "QSLocationNativeBefore"}}));
    }
    // Another type, other letter case, a trailing space or an empty reply count as a no.
    for (const char* answer : {"", "QSTypeRate", "qstypenative", "QSTypeNative "}) {
        bridge->answers = {{HostMsg::kLocation, answer}};
        EXPECT_FALSE(config()->gameNativeBefore(0.5f)) << answer;
    }
}

TEST_F(ConfigTest, VideoAndRatingDecisionsNeedTheExactAnswer) {
    config()->videoReliveOn = true;
    for (const auto& [answer, can] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"True", false}, {" true", false}, {"", false}}) {
        bridge->answers = {{HostMsg::kVideoReady, answer}};
        EXPECT_EQ(config()->getCanShowVideo(), can) << answer;
    }
    bridge->sent.clear();
    // With the relive switch off the host is not even asked, as the empty list shows.
    config()->videoReliveOn = false;
    EXPECT_FALSE(config()->getCanShowVideo());
    EXPECT_TRUE(bridge->sent.empty());

    int shown = 0;
    // The maker runs for the exact reply alone, one of the four, while the location message goes
    // out on all four calls.
    config()->setShowRateDialog([&] { ++shown; });
    for (const char* answer : {"", "QSTypeNative", "QSTypeRate ", "QSTypeRate"}) {
        bridge->answers = {{HostMsg::kLocation, answer}};
        config()->gameOverBefore();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(bridge->argumentsOf(HostMsg::kLocation), std::vector<std::string>(4, "QSLocationOverBefore"));
    // The last reply, "QSTypeRate", is still in place, so the call below does ask for the dialog
    // and has to cope with an empty function.
    config()->setShowRateDialog(nullptr);
    config()->gameOverBefore();  // no dialog maker: nothing happens
}

TEST_F(ConfigTest, ShareTexts) {
    // Id 9 is the stored best score; both texts take it from there, though no round was loaded.
    data()->setIntBykey(9, 87);
    EXPECT_EQ(
        config()->getFbShareText(),
        R"({"name":"So fantastic game Vantorra","text":"I have got 87 scores in #Vantorra. Can you beat it?"})");
    const std::string path = vt::FileUtils::getInstance()->fullPathForFilename("Vantorra.png");
    EXPECT_EQ(config()->getTwShareText(),
              R"({"text":"I have got 87 scores in #Vantorra. Can you beat it?","imgPath":")" + path + "\"}");
}

// Every stored value the game reads, set to what no build of the game stores: read within its range,
// otherwise its default or safe reading, with one line per damaged value however often it is read.
TEST_F(ConfigTest, EveryStoredValueIsReadWithinItsRange) {
    // number writes through DataHelper, which gives a readable value that may be out of range;
    // text goes around it to the raw store. The share times at ids 4 and 13 are kept as plain
    // text, so there text can also write a good value. Captures are by value because the lambdas
    // run later, in the loop.
    auto number = [](int id, int n) { return [=] { data()->setIntBykey(id, n); }; };
    auto text = [](int id, std::string t) {
        return [=] { store()->setStringForKey("Zuzez" + std::to_string(id), t); };
    };
    const struct {
        const char* what;
        std::function<void()> put;
        std::function<int()> read;
        int expected;
        bool said;
    } cases[] = {
        {"style past the last", number(16, 99), [] { return config()->getLastHouse(); }, 0, true},
        {"locked style", number(16, 4), [] { return config()->getLastHouse(); }, 0, true},
        {"unlocked style",
         [] {
             config()->setUnLockHouse(4);
             data()->setIntBykey(16, 4);
         },
         [] { return config()->getLastHouse(); }, 4, false},
        {"price not 0", number(17, 5), [] { return config()->getHouseLockCoin(1); }, 1000, true},
        {"purse past the cap", number(7, DataHelper::kMaxEncodable),
         [] {
             config()->loadDate();
             return config()->coinCount;
         },
         Config::kMaxCoins, true},
        {"damaged purse", text(7, "bm90IGEgbnVtYmVy"),
         [] {
             config()->loadDate();
             return config()->coinCount;
         },
         0, true},
        {"emptied purse", number(7, 0),
         [] {
             // Zero is a purse in range, so it is kept without a message, unlike the damaged one.
             config()->loadDate();
             return config()->coinCount;
         },
         0, false},
        {"damaged best score", text(9, "MjUx"),
         [] {
             config()->resetGameDate();
             return config()->bestScore;
         },
         0, true},
        {"music switch no flag", text(10, "yes"),
         [] {
             config()->loadDate();
             return int(config()->getMusicSwitch());
         },
         1, true},
        {"like due as a number", text(15, "0"), [] { return int(config()->getFbLikeValid()); }, 0, false},
        {"share time to come", text(4, std::to_string(now() + 1000)),
         [] { return int(config()->getFbShareValid()); }, 1, true},
        {"share time no number", text(13, "yesterday"), [] { return int(config()->getTwShareValid()); }, 1,
         true},
        {"share time past", text(13, std::to_string(now() - 100)),
         [] { return int(config()->getTwShareValid()); }, 0, false},
        {"first-login marker of another value", number(0, 5), [] { return int(config()->getFirstLogin()); },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is closed before its file is removed, and DataHelper and Config are freed
        // after it, so each case starts from an empty store and reads it anew.
        vt::KeyValueStore::closeInstance();
        std::filesystem::remove(root.path() / "store.sqlite");
        DataHelper::FreeInstance();
        Config::FreeInstance();
        // Runs before the capture, so the lines counted are those the reads print.
        c.put();
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.read(), c.expected);
        // The second read has to give the same value and print nothing more.
        EXPECT_EQ(c.read(), c.expected);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.said ? 1 : 0) << err;
        if (c.said) {
            EXPECT_NE(err.find("stored value Zuzez"), std::string::npos) << err;
        }
    }
}

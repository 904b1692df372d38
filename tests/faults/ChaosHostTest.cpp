// The whole program (loading scene, main scene, autoplay) against a host that misbehaves: every callback
// type and unknown ones, with random payloads, at random frames (during the loading scene, in transitions,
// for dialogs already gone), twice, late and out of order; random answers to every message. The game must
// not crash or stick (autoplay keeps finishing rounds), every message that waits for a callback gets one,
// and each callback changes the purse only by the reward the game defines for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <deque>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/MainScene.h"
#include "app/SceneDump.h"
#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "faults/FaultRun.h"
#include "host/InvokeCallback.h"
#include "hud/OverWidget.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace {

// Both amounts are written out here rather than read from the game, so a change to either reward
// in the game has to be repeated here or every such payment is recorded as a fault.
constexpr int kCoinsPerInvite = 50;
constexpr int kFirstLoginBonus = 2000;

// Plays the host's side of the bridge. A message gets its direct answer at once from invokeQuor,
// while a callback it waits for is only queued; tick, run once per frame, later hands the due ones
// to deliver, which calls the game and compares the purse before and after. All draws come from
// one seeded generator, so adding or reordering a draw changes everything that follows it.
class ChaosHost : public QuorBridge {
public:
    explicit ChaosHost(uint32_t seed) : random(seed) {}

    void initQuor(void*) override {}
    std::string invokeQuor(int code, std::string) override {
        ++messages;
        switch (code) {
            case HostMsg::kLoadingDone:
                owe(HostCallback::kLoadingDone);
                return "";
            case HostMsg::kVideoPlay:
                ++videosAsked, owe(HostCallback::kVideo);
                return "";
            case HostMsg::kFbLogin:
                owe(HostCallback::kFbLogin);
                return "";
            case HostMsg::kFbShare:
                ++sharesAsked, owe(HostCallback::kFbShare);
                return "";
            case HostMsg::kFbInvite:
                owe(HostCallback::kFbInvite);
                return "";
            case HostMsg::kFbScores:
                owe(HostCallback::kFbScores);
                return "";
            case HostMsg::kVideoReady:
            case HostMsg::kFbLoggedIn:
                return pick({"true", "false", "", "yes"});
            case HostMsg::kLocation:
                // The empty answer is listed twice to weigh it, so it comes up two times in five.
                return pick({"", "", "QSTypeRate", "QSTypeNative", "QSType"});
            case HostMsg::kPromotion:
                return pick({"", "{\"icons\":[]}", "{\"icons\":[\"/none.png\"]}", "[", noise()});
            case HostMsg::kFbProfile:
                return pick({"", "{\"uid\":\"100000\"}", "{\"uid\":7}", noise()});
            case HostMsg::kFbPicturePath:
                return pick({"", "/none/picture.png", noise()});
            case HostMsg::kScoreBoard:
                return pick({"", "board"});
            default:
                return chance(0.05) ? noise() : "";
        }
    }

    // Before every frame: callbacks owed that are due, and now and then one nobody asked for.
    void tick() {
        ++frame;
        // The size is read again on each pass because a delivered callback can make the game send
        // another message, which appends to the queue during this loop. With a drawn delay of 0,
        // that new entry is delivered in this same tick.
        for (size_t i = 0; i < owed.size();) {
            if (owed[i].due > frame) {
                ++i;
                continue;
            }
            // The type is copied and the entry erased before delivery, since a message sent from
            // inside the callback may grow the vector and move its elements. The index stays put
            // because the next entry has slid into its place.
            int type = owed[i].type;
            owed.erase(owed.begin() + static_cast<long>(i));
            deliver(type, payloadFor(type));
            ++answered;
        }
        if (chance(spontaneousChance)) {
            // The game's own callback types mixed with numbers outside that set, including zero, a
            // negative one and the largest int. A known type drawn here can arrive without any
            // request, and must then pay nothing unless an earlier request is still unpaid.
            static const int kTypes[] = {HostCallback::kLoadingDone,
                                         HostCallback::kVideo,
                                         HostCallback::kFbLogin,
                                         HostCallback::kFbShare,
                                         HostCallback::kFbInvite,
                                         HostCallback::kFbScores,
                                         0,
                                         -1,
                                         2,
                                         513,
                                         775,
                                         INT_MAX};
            int type = kTypes[std::uniform_int_distribution<int>(0, std::size(kTypes) - 1)(random)];
            deliver(type, payloadFor(type));
        }
    }

    std::mt19937 random;
    // Chance per frame of a callback nobody asked for. At 0.25, 1000 callbacks take about 4000
    // frames, fewer once the owed ones are added.
    double spontaneousChance = 0.25;
    int callbacks = 0, messages = 0, owedTotal = 0, answered = 0, rewards = 0;
    std::vector<std::string> purseFaults;
    // Requests not yet paid, not requests in total: a message adds one and a paid callback takes
    // one away. If one video request is answered twice with "true", the first may pay and brings
    // this to 0, so the second must leave the purse alone.
    int videosAsked = 0, sharesAsked = 0;
    bool loginPaid = false;
    // Every id a delivered invite callback has named, whether or not it was paid, so a repeat in a
    // later payload earns no allowance.
    std::set<std::string> invited;
    long long frame = 0;

    size_t stillOwed() const { return owed.size(); }

private:
    struct Owed {
        int type;
        long long due;
    };
    // The draw is never below 0, so a chance of 0 never comes true; the test relies on this to
    // stop the unasked callbacks.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    // Needs at least one option. All options are built before the choice is made, so a noise() in
    // the list uses up random draws even when another option is picked.
    std::string pick(std::initializer_list<std::string> options) {
        auto it = options.begin();
        std::advance(it, std::uniform_int_distribution<int>(0, static_cast<int>(options.size()) - 1)(random));
        return *it;
    }
    std::string noise() {
        std::string text(std::uniform_int_distribution<int>(0, 40)(random), ' ');
        // Bytes run from 1 to 255, so the text holds no zero byte but may well be invalid UTF-8 or
        // contain quotes and commas.
        for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
        return text;
    }
    // Late (up to four seconds), sometimes twice.
    void owe(int type) {
        int copies = chance(0.2) ? 2 : 1;
        // Each copy draws its own delay, so the two can land far apart and a later request can be
        // answered before an earlier one. Copies count separately in owedTotal.
        for (int i = 0; i < copies; ++i)
            owed.push_back({type, frame + std::uniform_int_distribution<int>(0, 240)(random)}), ++owedTotal;
    }
    std::string payloadFor(int type) {
        if (type == HostCallback::kFbInvite) {
            std::string ids;
            // Usually up to 6 ids, but one time in twenty up to 3000. Ids lie between 1 and 400,
            // so long lists are bound to repeat some, and later payloads increasingly name ids
            // already seen.
            int n = std::uniform_int_distribution<int>(0, chance(0.05) ? 3000 : 6)(random);
            for (int i = 0; i < n; ++i)
                ids += (i ? "," : "") + std::to_string(std::uniform_int_distribution<int>(1, 400)(random));
            return chance(0.1) ? ids + ",," + noise() : ids;
        }
        if (type == HostCallback::kFbScores)
            return pick({"", "[]", "[{\"uid\":\"100000\",\"name\":\"Me\",\"score\":12}]",
                         "[{\"uid\":\"5\",\"name\":\"A\",\"score\":999999999},{\"uid\":\"6\"}]", "{",
                         noise()});
        return pick({"true", "true", "false", "", "1", noise()});
    }

    // Delivers as the real host does (main thread, between frames) and checks the purse's change.
    void deliver(int type, const std::string& payload) {
        ++callbacks;
        Config* config = Config::getInstance();
        // The purse is read right before and right after the call, so just the coins paid inside
        // the callback itself are measured.
        const int before = config->coinCount;
        // What the game defines for this callback, bounded: what it may pay at most.
        int may = 0;
        std::set<std::string> fresh;
        // Only the exact text "true" counts as success; "1", noise and an empty payload leave the
        // allowance at 0.
        if (type == HostCallback::kVideo && payload == "true" && videosAsked > 0)
            may = OverWidget::kVideoReward;
        if (type == HostCallback::kFbShare && payload == "true" && sharesAsked > 0)
            may = OverWidget::kShareReward;
        if (type == HostCallback::kFbLogin && payload == "true" && !loginPaid) may = kFirstLoginBonus;
        if (type == HostCallback::kFbInvite) {
            // Empty pieces are skipped and the set folds repeats within one payload: "5,5,,7"
            // gives two fresh ids, so at most 100 coins.
            std::stringstream in(payload);
            std::string id;
            while (std::getline(in, id, ','))
                if (!id.empty() && !invited.count(id)) fresh.insert(id);
        }
        onInvokeGame(type, payload);
        const int delta = config->coinCount - before;
        // Invites are held to an upper bound and a step, not an exact sum: with 3 fresh ids, 0,
        // 50, 100 or 150 pass, while 75 or 200 is a fault. The other types must pay their whole
        // reward or nothing.
        if (type == HostCallback::kFbInvite) {
            for (const std::string& id : fresh) invited.insert(id);
            if (delta < 0 || delta % kCoinsPerInvite ||
                delta > static_cast<long long>(fresh.size()) * kCoinsPerInvite)
                fault(type, payload, delta);
        } else if (delta != 0 && delta != may) {
            fault(type, payload, delta);
        }
        // The range is checked for every type, so one callback can record two faults.
        if (config->coinCount < 0 || config->coinCount > Config::kMaxCoins) fault(type, payload, delta);
        // An unpaid callback leaves the counters as they were, so its request stays open and a
        // later "true" may still pay for it.
        if (delta == 0) return;
        ++rewards;
        if (type == HostCallback::kVideo) --videosAsked;
        if (type == HostCallback::kFbShare) --sharesAsked;
        if (type == HostCallback::kFbLogin) loginPaid = true;
    }
    void fault(int type, const std::string& payload, int delta) {
        purseFaults.push_back("callback " + std::to_string(type) + " '" + payload.substr(0, 40) +
                              "' changed the purse by " + std::to_string(delta));
    }

    std::vector<Owed> owed;
};

class ChaosHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        vt::Director::getInstance()->reset();
        GameServices::start(data.path().string());
    }
    void TearDown() override {
        vt::Director::getInstance()->reset();
        vt::TextureCache::getInstance()->removeAllTextures();
        GameServices::end();
    }

    // As a fixture member, it is created before SetUp and destroyed after TearDown, so it outlives
    // the services that were started on its folder.
    vt::testing::TempDir data{"vt-chaos"};
};

TEST_F(ChaosHostTest, RandomCallbacksAtRandomMomentsNeitherCrashNorStickNorPayWhatTheGameDoesNotDefine) {
    const int wanted = vt::testing::faultCount("CALLBACKS", 1000);
    auto* host = new ChaosHost(20261224);
    // Installed before the application runs, so that the loading scene's first message already
    // reaches this host.
    QuorBridge::setInstance(host);
    Autoplay player(3);
    player.blunderChance = 0.2;  // short rounds: many round ends, dialogs and replays
    player.onLog = [](const std::string&) {};
    bool stuck = false;
    // Progress is a floor dropped, a round finished or a new game state; a minute without any is stuck.
    long long lastProgress = 0;
    // Starts at values the counters do not normally hold, so the first frame registers as
    // progress.
    int seen[3] = {-1, -1, -1};
    vt::PlatformOptions options;
    options.designSize = {VisibleHelper::kDesignWidth, VisibleHelper::kDesignHeight};
    options.headless = options.noGL = true;
    // The host goes first, so the player acts on a state that this frame's callbacks have already
    // changed. The host's tick also advances the frame number used for the stuck check.
    options.beforeFrame = [&] {
        host->tick();
        player.tick();
        const Autoplay::Figures& f = player.getFigures();
        const int now[3] = {f.drops, f.finished, Config::getInstance()->gameState};
        if (!std::equal(now, now + 3, seen)) std::copy(now, now + 3, seen), lastProgress = host->frame;
        // Time is counted in frames, 3600 for a minute at 60 per second, so a slow machine does
        // not trip it.
        if (host->frame - lastProgress > 60 * 60) {
            // The exit code stays 0 even here; the flag is what makes the test fail.
            stuck = true, vt::requestQuit(0);
            if (const char* dump = std::getenv("VT_CHAOS_DUMP"))
                SceneDump::write(dump, vt::Director::getInstance()->getRunningScene());
        }
        if (host->callbacks >= wanted && f.finished >= 2) {
            // Set again on each frame from here on. Autoplay keeps playing and may send new
            // messages, so the run ends at the first frame that finds the queue empty.
            host->spontaneousChance = 0;  // what is owed still comes
            if (host->stillOwed() == 0) vt::requestQuit(0);
        }
    };
    AppDelegate app;
    ASSERT_EQ(vt::runApplication(app.application(), options), 0);

    const Autoplay::Figures& f = player.getFigures();
    EXPECT_FALSE(stuck) << "a minute without a drop, a round's end or a new state; " << player.summary()
                        << "; state " << Config::getInstance()->gameState;
    EXPECT_GE(host->callbacks, wanted);
    // A run stopped as stuck can leave callbacks queued, so this may fail along with the stuck
    // check.
    EXPECT_EQ(host->stillOwed(), 0u) << "a message waiting for a callback went unanswered";
    // Faults are collected during play and reported here, one failure each, so the first does not
    // hide the rest.
    for (const std::string& fault : host->purseFaults) ADD_FAILURE() << fault;
    std::printf(
        "callbacks %d (%d owed, all answered), messages %d, rewards %d, rounds finished %d, floors %d, "
        "frames %lld, coins %d\n",
        host->callbacks, host->owedTotal, host->messages, host->rewards, f.finished, f.drops, host->frame,
        Config::getInstance()->coinCount);
}

}  // namespace

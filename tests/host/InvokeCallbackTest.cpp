// Host callbacks: the one-shot handler slots, the rewards paid by callback, the friends ranking (and its
// bad payloads), and the inbound path before and after the handler is installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "bridge/HostCodes.h"
#include "data/DataFixture.h"
#include "host/FBPlayerInfo.h"
#include "host/InvokeCallback.h"

using Message = FakeBridge::Message;

// No callback of the protocol has this type.
constexpr int kUnknownType = 2;

class InvokeCallbackTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        callbacks = InvokeCallback::getInstance();
        callbacks->setUsingCoinsFunc([this](int amount, bool show) {
            EXPECT_TRUE(show);
            coins.push_back(amount);
            return true;
        });
    }
    std::map<int, FBPlayerInfo*>& rank() { return *callbacks->getRankMap(); }

    InvokeCallback* callbacks = nullptr;
    std::vector<int> coins;  // amounts passed to the main scene's coin route
};

TEST_F(InvokeCallbackTest, ResultSlotIsSharedByTypes1And514And771AndFiresOnceForItsOwnType) {
    std::vector<std::string> calls;
    const auto handler = [&](const char* name) {
        return [&calls, name](std::string p) { calls.push_back(name + (":" + p)); };
    };
    // A share handler registered while a video is pending replaces it; a late video callback then runs
    // nothing (it would pay a video nobody watched), the share's own runs it once.
    callbacks->setTypeInvoke(HostCallback::kVideo, handler("video"));
    callbacks->setTypeInvoke(HostCallback::kFbShare, handler("share"));
    EXPECT_EQ(callbacks->callInvoke(HostCallback::kVideo, "true"), "");
    EXPECT_EQ(callbacks->callInvoke(HostCallback::kVideo, "true"), "");
    EXPECT_EQ(callbacks->callInvoke(HostCallback::kFbShare, "true"), "");
    callbacks->setTypeInvoke(HostCallback::kLoadingDone, handler("loading"));
    callbacks->callInvoke(HostCallback::kFbShare, "x");  // stray: the loading does not end on it
    callbacks->callInvoke(HostCallback::kLoadingDone, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"share:true", "loading:y"}));

    // The login slot is separate; unknown types are ignored.
    callbacks->setTypeInvoke(HostCallback::kFbLogin, handler("login"));
    callbacks->setTypeInvoke(kUnknownType, handler("other"));
    callbacks->setTypeInvoke(HostCallback::kLoadingDone, handler("result"));
    callbacks->callInvoke(HostCallback::kFbLogin, "false");
    callbacks->callInvoke(kUnknownType, "z");
    callbacks->callInvoke(HostCallback::kFbLogin, "false");
    callbacks->callInvoke(HostCallback::kLoadingDone, "r");
    EXPECT_EQ(calls, (std::vector<std::string>{"share:true", "loading:y", "login:false", "result:r"}));
}

TEST_F(InvokeCallbackTest, AHandlerMayRegisterOrClearDuringItsOwnCall) {
    int runs = 0;
    callbacks->setTypeInvoke(HostCallback::kVideo, [&](std::string) {
        ++runs;
        callbacks->setTypeInvoke(HostCallback::kVideo, nullptr);  // would destroy a handler still running
        callbacks->setTypeInvoke(HostCallback::kFbShare, [&](std::string) { ++runs; });
    });
    callbacks->callInvoke(HostCallback::kVideo, "true");
    callbacks->callInvoke(HostCallback::kFbShare, "true");
    EXPECT_EQ(runs, 1);  // what is registered during a call is cleared with it
}

TEST_F(InvokeCallbackTest, FirstLoginPaysOnce) {
    std::vector<std::string> logins;
    callbacks->setTypeInvoke(HostCallback::kFbLogin, [&](std::string p) { logins.push_back(p); });
    callbacks->callInvoke(HostCallback::kFbLogin, "false");
    callbacks->callInvoke(HostCallback::kFbLogin, "True");
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(bridge->count(HostMsg::kFbScores), 0);
    callbacks->callInvoke(HostCallback::kFbLogin, "true");
    callbacks->callInvoke(HostCallback::kFbLogin, "true");
    EXPECT_EQ(logins, std::vector<std::string>{"false"});
    EXPECT_EQ(coins, std::vector<int>{-2000});
    EXPECT_FALSE(config()->getFirstLogin());
    // The first "true" asks for the ranking; the second finds that request pending and sends nothing.
    EXPECT_EQ(bridge->count(HostMsg::kFbScores), 1);
}

TEST_F(InvokeCallbackTest, WithoutTheMainSceneCoinsGoStraightToConfig) {
    callbacks->setUsingCoinsFunc(nullptr);
    config()->setCoinCount(100);
    callbacks->callInvoke(HostCallback::kFbLogin, "true");
    EXPECT_EQ(config()->coinCount, 2100);
    EXPECT_EQ(data()->getIntByKey(7, 0), 2100);
}

// What a second reader of the file sees at the moment the coins are paid is what a crash at that moment
// would leave: none of the reward's marks, so a restart neither loses the pay nor pays twice.
TEST_F(InvokeCallbackTest, ARewardAndWhatMarksItPaidAreOneWrite) {
    const std::string path = store()->getPath();
    const struct {
        int type;
        const char* payload;
        std::vector<const char*> marks;  // stored-value keys the reward sets
        int paid;
    } cases[] = {
        {HostCallback::kFbInvite, "a,b,c", {"Zuzez5", "Zuzez6"}, 150},
        {HostCallback::kFbLogin, "true", {"Zuzez0", "Zuzez1"}, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        config()->setCoinCount(100);
        std::vector<std::string> seen;
        callbacks->setUsingCoinsFunc([&](int amount, bool) {
            vt::KeyValueStore reader;
            EXPECT_TRUE(reader.open(path));
            for (const char* key : c.marks) seen.push_back(reader.getStringForKey(key, "absent"));
            config()->setCoinCount(config()->coinCount - amount);
            return true;
        });
        callbacks->callInvoke(c.type, c.payload);
        EXPECT_EQ(seen, std::vector<std::string>(c.marks.size(), "absent"));
        vt::KeyValueStore reader;
        ASSERT_TRUE(reader.open(path));
        for (const char* key : c.marks) EXPECT_NE(reader.getStringForKey(key, "absent"), "absent") << key;
        Config::FreeInstance();
        config()->loadDate();
        EXPECT_EQ(config()->coinCount, 100 + c.paid);
    }
}

TEST_F(InvokeCallbackTest, ManyInvitedIdsPayAPeriodsWorthAndNoMore) {
    // 40,000 ids once froze the game for seconds; a period pays at most kMaxFriendsPerPeriod friends.
    std::string ids;
    for (int i = 0; i < 40000; ++i) ids += (i ? "," : "") + std::to_string(1000000 + i);
    callbacks->callInvoke(HostCallback::kFbInvite, ids);
    callbacks->callInvoke(HostCallback::kFbInvite, "late");
    EXPECT_EQ(coins, (std::vector<int>{-50 * Config::kMaxFriendsPerPeriod, 0}));
    // The next period pays again.
    now() += 86401;
    callbacks->callInvoke(HostCallback::kFbInvite, ids);
    EXPECT_EQ(coins.back(), -50 * Config::kMaxFriendsPerPeriod);
}

TEST_F(InvokeCallbackTest, RewardsStopAtThePurseCap) {
    callbacks->setUsingCoinsFunc(nullptr);
    config()->setCoinCount(Config::kMaxCoins - 60);
    callbacks->callInvoke(HostCallback::kFbInvite, "a,b");
    EXPECT_EQ(config()->coinCount, Config::kMaxCoins);
    Config::FreeInstance();
    config()->loadDate();
    EXPECT_EQ(config()->coinCount, Config::kMaxCoins);
}

TEST_F(InvokeCallbackTest, InvitedFriendsPayFiftyEachOncePerDay) {
    callbacks->callInvoke(HostCallback::kFbInvite, "a,b");
    callbacks->callInvoke(HostCallback::kFbInvite, "b,c");
    callbacks->callInvoke(HostCallback::kFbInvite, "");
    now() += 86401;
    callbacks->callInvoke(HostCallback::kFbInvite, "a,b,c,");
    EXPECT_EQ(coins, (std::vector<int>{-100, -50, 0, -150}));
}

TEST_F(InvokeCallbackTest, RankingWithPlayerMarkedAndPicturesFetched) {
    bridge->answers = {{HostMsg::kFbProfile, R"({"uid":"9","name":"me"})"}};
    std::map<int, FBPlayerInfo*>* received = nullptr;
    callbacks->getRank([&](std::map<int, FBPlayerInfo*>* map) { received = map; });
    EXPECT_EQ(bridge->argumentsOf(HostMsg::kFbScores), std::vector<std::string>{""});
    callbacks->callInvoke(HostCallback::kFbScores, R"([{"score":30,"user":{"id":"7","name":"Sam"}},
                                   {"score":12,"user":{"id":"9","name":"Alexandrina"}}])");
    ASSERT_EQ(received, callbacks->getRankMap());
    ASSERT_EQ(rank().size(), 2u);
    EXPECT_EQ(rank()[0]->score, 30);
    EXPECT_EQ(rank()[0]->id, "7");
    EXPECT_EQ(rank()[0]->name, "Sam");
    EXPECT_FALSE(rank()[0]->isMe);
    EXPECT_EQ(rank()[1]->score, 12);
    EXPECT_TRUE(rank()[1]->isMe);
    EXPECT_EQ(FBPlayerInfo::getShowName(rank()[1]->name), "Alexandrin..");
    EXPECT_EQ(FBPlayerInfo::getShowName(rank()[0]->name), "Sam");
    EXPECT_EQ(bridge->argumentsOf(HostMsg::kFbFetchPicture), (std::vector<std::string>{"7", "9"}));

    // The receiver is one-shot; a later getRank sends a new request.
    received = nullptr;
    callbacks->callInvoke(HostCallback::kFbScores, "[]");
    EXPECT_EQ(received, nullptr);
    EXPECT_TRUE(rank().empty());
}

TEST_F(InvokeCallbackTest, PendingRankRequestIsAnsweredFromTheCurrentRanking) {
    callbacks->callInvoke(HostCallback::kFbScores, R"([{"score":5,"user":{"id":"1","name":"A"}}])");
    int firstCalls = 0, secondCalls = 0;
    callbacks->getRank([&](std::map<int, FBPlayerInfo*>*) { ++firstCalls; });
    // A second request while the first is pending: the first receiver is cancelled, the second answered now.
    callbacks->getRank([&](std::map<int, FBPlayerInfo*>* map) {
        ++secondCalls;
        EXPECT_EQ(map->size(), 1u);
    });
    callbacks->getRank(nullptr);
    EXPECT_EQ(bridge->count(HostMsg::kFbScores), 1);
    // An empty payload keeps the previous ranking and still reaches a receiver.
    callbacks->setRankInvoke([&](std::map<int, FBPlayerInfo*>* map) {
        ++firstCalls;
        EXPECT_EQ(map->size(), 1u);
    });
    callbacks->callInvoke(HostCallback::kFbScores, "");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(rank().size(), 1u);
    // Cancelled receivers are not called.
    callbacks->getRank([&](std::map<int, FBPlayerInfo*>*) { ++firstCalls; });
    callbacks->setRankInvoke(nullptr);
    callbacks->callInvoke(HostCallback::kFbScores, "[]");
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(InvokeCallbackTest, BadRankingPayloadsLeaveWhatTheyCan) {
    struct Case {
        std::string payload;
        size_t entries;
        int score0;
        const char* id0;
        const char* name0;
    };
    const Case cases[] = {
        {"not json", 0, 0, "", ""},
        {R"({"score":3})", 0, 0, "", ""},
        {"[1, \"x\", null]", 3, 0, "", ""},
        {R"([{"score":"12","user":{"id":7,"name":["n"]}}])", 1, 0, "", ""},
        {R"([{"score":12.5,"user":"someone"}])", 1, 0, "", ""},
        {R"([{"score":99999999999,"user":{"id":"4"}}])", 1, 0, "4", ""},
        {R"([{"score":-3,"user":{"name":"Only a name"}}])", 1, -3, "", "Only a name"},
        {"[{\"score\":1}", 0, 0, "", ""},
        {std::string(100000, '[') + std::string(100000, ']'), 0, 0, "", ""},  // too deep: refused whole
    };
    bridge->answers = {{HostMsg::kFbProfile, R"({"uid":""})"}};
    for (const Case& c : cases) {
        int received = 0;
        callbacks->setRankInvoke([&](std::map<int, FBPlayerInfo*>* map) { received += map != nullptr; });
        callbacks->callInvoke(HostCallback::kFbScores, c.payload);
        EXPECT_EQ(received, 1) << c.payload.substr(0, 40);
        ASSERT_EQ(rank().size(), c.entries) << c.payload.substr(0, 40);
        if (c.entries) {
            EXPECT_EQ(rank()[0]->score, c.score0) << c.payload.substr(0, 40);
            EXPECT_EQ(rank()[0]->id, c.id0) << c.payload.substr(0, 40);
            EXPECT_EQ(rank()[0]->name, c.name0) << c.payload.substr(0, 40);
            EXPECT_FALSE(rank()[0]->isMe);  // an empty uid marks nobody
        }
    }
    // Odd profile answers mark nobody either.
    for (const char* profile : {"", "[]", "{\"uid\":9}", "{\"id\":\"9\"}", "{\"uid\":\"9\""}) {
        bridge->answers = {{773, profile}};
        callbacks->callInvoke(HostCallback::kFbScores, R"([{"score":1,"user":{"id":"9"}}])");
        ASSERT_EQ(rank().size(), 1u);
        EXPECT_FALSE(rank()[0]->isMe) << profile;
    }
}

TEST_F(InvokeCallbackTest, HugeRankingIsBoundedInSizeAndTime) {
    std::string payload = "[";
    for (int i = 0; i < 100000; ++i) {
        if (i) payload += ",";
        payload += R"({"score":)" + std::to_string(100000 - i) + R"(,"user":{"id":")" + std::to_string(i) +
                   R"(","name":"Friend )" + std::to_string(i) + R"("}})";
    }
    payload += "]";
    bridge->answers = {{HostMsg::kFbProfile, R"({"uid":"3"})"}};
    const auto start = std::chrono::steady_clock::now();
    callbacks->callInvoke(HostCallback::kFbScores, payload);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    ASSERT_EQ(rank().size(), static_cast<size_t>(InvokeCallback::kMaxRankEntries));
    EXPECT_EQ(rank()[4999]->id, "4999");
    EXPECT_TRUE(rank()[3]->isMe);
    EXPECT_EQ(bridge->count(HostMsg::kFbFetchPicture), InvokeCallback::kMaxRankEntries);
}

TEST_F(InvokeCallbackTest, InboundPathBeforeAndAfterStartUp) {
    std::string seen;
    callbacks->setTypeInvoke(HostCallback::kLoadingDone, [&](std::string p) { seen = p; });
    // Before start-up installs the handler, a callback answers "" and changes nothing.
    EXPECT_EQ(onInvokeGame(HostCallback::kLoadingDone, "early"), "");
    EXPECT_EQ(QuorBridge::getOnInvokeGame()(HostCallback::kLoadingDone, "early"), "");
    EXPECT_EQ(seen, "");
    bridge->answers = {{HostMsg::kFbLoggedIn, "true"}};
    callbacks->initInvoke();
    EXPECT_EQ(bridge->sent, (std::vector<Message>{{HostMsg::kFbLoggedIn, ""}, {HostMsg::kFbScores, ""}}));
    EXPECT_EQ(QuorBridge::getOnInvokeGame()(HostCallback::kLoadingDone, "late"), "");
    EXPECT_EQ(seen, "late");
    // The early ranking request leaves no receiver pending: the next getRank asks again.
    callbacks->getRank(nullptr);
    EXPECT_EQ(bridge->count(HostMsg::kFbScores), 2);
}

TEST_F(InvokeCallbackTest, UserHead) {
    EXPECT_EQ(callbacks->getUserHead(), "");
    EXPECT_EQ(bridge->sent, (std::vector<Message>{{HostMsg::kFbProfile, ""}}));
    bridge->sent.clear();
    bridge->answers = {{HostMsg::kFbProfile, R"({"uid":"42"})"}, {HostMsg::kFbPicturePath, "/tmp/42.png"}};
    EXPECT_EQ(callbacks->getUserHead(), "/tmp/42.png");
    EXPECT_EQ(bridge->sent, (std::vector<Message>{{HostMsg::kFbProfile, ""},
                                                  {HostMsg::kFbFetchPicture, "42"},
                                                  {HostMsg::kFbPicturePath, "42"}}));
}

TEST(FBPlayerInfoTest, ShowNameCutsAtACharacterBoundary) {
    const std::pair<std::string, std::string> cases[] = {
        {"Sam", "Sam"},
        {"Abcdefg", "Abcdefg"},               // 7 bytes: whole
        {"Abcdefgh", "Abcdefgh.."},           // 8 bytes: not shorter than 8, so the dots follow
        {"Alexandrina", "Alexandrin.."},      // 11 bytes
        {"李小龍", "李小龍.."},               // 9 bytes
        {"Zoë Lindqvist", "Zoë Lindq.."},     // 14 bytes, ë before the cut
        {"Françoise Dupont", "Françoise.."},  // ç is two bytes
        {"abcdefghié", "abcdefghi.."},        // é would straddle byte 10
        {"", ""},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(FBPlayerInfo::getShowName(name), shown) << name;
}

TEST(InvokeCallbackImage, ScaleGivesThePictureThePlaceholdersWidth) {
    struct Case {
        float viewWidth, viewScale, textureWidth, scale;
    };
    const Case cases[] = {
        {100, 1, 50, 2},           {100, 0.5f, 200, 0.25f}, {96, 1, 96, 1},  {100, 1, 0, 0},
        {100, 1, -5, 0},           {0, 1, 50, 0},           {100, 0, 50, 0}, {100, 1, std::nanf(""), 0},
        {1e30f, 1e30f, 1e-30f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(InvokeCallback::getImageScale(c.viewWidth, c.viewScale, c.textureWidth), c.scale)
            << c.viewWidth << " " << c.viewScale << " " << c.textureWidth;
    }
}

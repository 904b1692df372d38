// The desktop host: offline answers, the demo's features and timing, callbacks only through the
// scheduler, the host log's lines, the demo's state across runs, pictures and the friends file.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "bridge/HostCodes.h"
#include "data/DataFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "host/DesktopPlat.h"
#include "host/FBPlayerInfo.h"

namespace {

// Drives a host through the bridge as the game does and checks both directions: the string send()
// returns at once, and the callbacks that arrive later in received. A test picks a mode with
// host(), sends messages, then moves time on with advance() or step(), because the scheduler
// delivers the callbacks. SetUp resets the shared director and installs the recorder that fills
// received. The demo keeps its state in the fixture's data folder, so a second host() in the same
// test starts from what the first one saved.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The defaulted comparison lets a test compare the whole received list at once, so type, payload,
// order and number of callbacks are all checked together.
struct Callback {
    int type;
    std::string payload;
    bool operator==(const Callback&) const = default;
};

}  // namespace

class DesktopPlatTest : public DataFixture, public vt::HeadlessRunner {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        vt::Director* director = vt::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(640, 1136);
        director->getView()->setDesignResolutionSize(640, 1136, vt::ResolutionPolicy::NO_BORDER);
        director->runWithScene(vt::Scene::create());
        step(1);  // anything a previous test left queued
        // Installed only after the step above, so a callback left over from an earlier test cannot
        // land in received.
        QuorBridge::setOnInvokeGame([this](int type, std::string payload) {
            // True only while send() is on the stack, so a host that calls back straight from
            // invokeQuor fails here.
            EXPECT_FALSE(insideInvoke) << "callback " << type << " delivered from inside invokeQuor";
            received.push_back({type, payload});
            return std::string();
        });
    }
    void TearDown() override {
        vt::Director::getInstance()->reset();
        DataFixture::TearDown();
    }

    // A desktop host in the given mode, installed as the bridge.
    DesktopPlat* host(const std::string& mode, const std::string& log = "", const std::string& friends = "") {
        // The bridge takes the object over: installing another host or nullptr ends this one, so
        // the returned pointer must not be used after that.
        auto* plat = new DesktopPlat(DesktopPlat::Options{mode, log, friends});
        QuorBridge::setInstance(plat);
        return plat;
    }
    std::string send(int code, const std::string& argument = "") {
        insideInvoke = true;
        // Goes through getInstance() rather than a kept pointer, so the same helper also exercises
        // the default bridge when no host is installed.
        std::string answer = QuorBridge::getInstance()->invokeQuor(code, argument);
        insideInvoke = false;
        return answer;
    }

    bool insideInvoke = false;
    std::vector<Callback> received;
};

TEST_F(DesktopPlatTest, OfflineAnswersNothingAndCallbackOneAndAFailedLoginNextFrame) {
    host("offline");
    for (int code : {HostMsg::kNativeAd, HostMsg::kHomeShown, HostMsg::kPlayShown, HostMsg::kLocation,
                     HostMsg::kPromotion, HostMsg::kBack, HostMsg::kScoreBoard, HostMsg::kVideoReady,
                     HostMsg::kVideoPlay, HostMsg::kFbLoggedIn, HostMsg::kFbShare, HostMsg::kFbInvite,
                     HostMsg::kFbProfile, HostMsg::kFbScores, HostMsg::kFbPicturePath}) {
        // Code 6 is kLocation, the one message in this list that is sent with an argument.
        EXPECT_EQ(send(code, code == 6 ? "QSLocationOverBefore" : ""), "") << code;
    }
    // Longer than the delays the demo tests wait for, so a callback that is merely late would show
    // up too.
    advance(3.0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(send(HostMsg::kLoadingDone), "");
    EXPECT_EQ(send(HostMsg::kFbLogin), "");
    EXPECT_TRUE(received.empty());
    // One frame is enough for both, and they arrive in the order sent: loading first, then the
    // login with "false".
    step(1);
    EXPECT_EQ(received,
              (std::vector<Callback>{{HostCallback::kLoadingDone, ""}, {HostCallback::kFbLogin, "false"}}));
    // Still two after three more seconds: neither callback repeats.
    advance(3.0);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(DesktopPlatTest, DemoLoginThenProfile) {
    host("demo");
    EXPECT_EQ(send(HostMsg::kFbLoggedIn), "");
    EXPECT_EQ(send(HostMsg::kFbProfile), "");
    EXPECT_EQ(send(HostMsg::kFbLogin), "");
    // The waits bracket a delay of about one second: nothing at 0.9 s, delivered by 1.1 s.
    advance(0.9);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(send(HostMsg::kFbLoggedIn), "");  // the login is not done yet
    advance(0.2);
    EXPECT_EQ(received, (std::vector<Callback>{{HostCallback::kFbLogin, "true"}}));
    // The answer changes with the login callback, not with the request, which is why the same
    // question was still answered "" at 0.9 s.
    EXPECT_EQ(send(HostMsg::kFbLoggedIn), "true");
    EXPECT_EQ(send(HostMsg::kFbProfile), R"({"uid":"100000"})");
}

TEST_F(DesktopPlatTest, DemoVideosSharesInvitesAndLikes) {
    host("demo");
    EXPECT_EQ(send(HostMsg::kVideoReady), "true");
    EXPECT_EQ(send(HostMsg::kVideoPlay), "");
    EXPECT_EQ(send(HostMsg::kVideoAfter), "");
    // Brackets the two seconds of a video: nothing at 1.9 s, one callback by 2.1 s. kVideoAfter
    // adds none of its own.
    advance(1.9);
    EXPECT_TRUE(received.empty());
    advance(0.2);
    EXPECT_EQ(received, (std::vector<Callback>{{HostCallback::kVideo, "true"}}));
    received.clear();

    EXPECT_EQ(send(HostMsg::kFbShare, R"({"name":"n","text":"t"})"), "");
    EXPECT_EQ(send(HostMsg::kFbInvite), "");
    // Each invite names the next two friends, so the second answers with 100003 and 100004 instead
    // of repeating the first pair.
    EXPECT_EQ(send(HostMsg::kFbInvite), "");
    advance(1.1);
    EXPECT_EQ(received, (std::vector<Callback>{{HostCallback::kFbShare, "true"},
                                               {HostCallback::kFbInvite, "100001,100002"},
                                               {HostCallback::kFbInvite, "100003,100004"}}));
    for (int code : {HostMsg::kFacebookLike, HostMsg::kTwitterLike, HostMsg::kTwitterShare,
                     HostMsg::kGuestPlay, HostMsg::kRate, HostMsg::kBack})
        EXPECT_EQ(send(code), "") << code;
}

TEST_F(DesktopPlatTest, DemoRatingPromptEveryThirdRoundOver) {
    host("demo");
    std::vector<std::string> answers;
    for (int round = 0; round < 7; ++round) {
        // Only this location counts as a round. If the two below counted as well, it would be
        // location message 1, 4, 7 and so on, never a multiple of three, and the prompt would not
        // appear at rounds 3 and 6.
        answers.push_back(send(HostMsg::kLocation, "QSLocationOverBefore"));
        EXPECT_EQ(send(HostMsg::kLocation, "QSLocationOverAfter"), "");
        EXPECT_EQ(send(HostMsg::kLocation, "QSLocationNativeBefore"), "");
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"", "", "QSTypeRate", "", "", "QSTypeRate", ""}));
}

TEST_F(DesktopPlatTest, DemoPicturesAndPromotionIcon) {
    host("demo");
    EXPECT_EQ(send(HostMsg::kFbPicturePath, "100004"), "");  // not fetched yet
    EXPECT_EQ(send(HostMsg::kFbFetchPicture, "100004"), "");
    const std::string path = send(HostMsg::kFbPicturePath, "100004");
    ASSERT_FALSE(path.empty());
    const std::string png = readFile(path);
    // A PNG starts with 8 signature bytes and a 25-byte IHDR chunk (length 4, type 4, data 13,
    // checksum 4), 33 in all, so the fixed offsets below lie inside the string.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Width and height are four big-endian bytes each. The explicit length 8 is needed because the
    // literal starts with a zero byte and would otherwise make an empty string.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x60\0\0\0\x60", 8));  // 96 x 96
    // The closing chunk has no data: length, type and checksum take 12 bytes, so its type starts 8
    // bytes before the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    // Odd ids still get a file inside the data folder.
    send(HostMsg::kFbFetchPicture, "../../etc/passwd");
    const std::string odd = send(HostMsg::kFbPicturePath, "../../etc/passwd");
    // Pasting the id unchanged into the path would add folder levels, and the two parents would
    // differ.
    EXPECT_EQ(std::filesystem::path(odd).parent_path(), std::filesystem::path(path).parent_path());

    rapidjson::Document icons;
    icons.Parse(send(HostMsg::kPromotion, "1").c_str());
    ASSERT_TRUE(icons.IsObject() && icons.HasMember("icons") && icons["icons"].IsArray());
    ASSERT_EQ(icons["icons"].Size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(icons["icons"][0].GetString()));
}

TEST_F(DesktopPlatTest, DemoRankingReachesTheGame) {
    host("demo");
    // Takes out the recorder so that callbacks run through the real InvokeCallback; received plays
    // no part in this test.
    QuorBridge::setOnInvokeGame(nullptr);
    InvokeCallback::getInstance()->initInvoke();
    config()->setCoinCount(10);
    send(HostMsg::kFbSubmitScore, "23");  // the best score the host knows of
    send(HostMsg::kFbLogin);
    advance(1.1);
    // First login: 2000 coins; the login also asked for the ranking, which arrives shortly after.
    EXPECT_EQ(config()->coinCount, 2010);
    // A second wait is needed because the ranking is requested only when the login callback runs,
    // about a second in.
    advance(0.6);
    std::map<int, FBPlayerInfo*>& rank = *InvokeCallback::getInstance()->getRankMap();
    ASSERT_EQ(rank.size(), 9u);
    int me = -1;
    // Position 0 is the best score and each later one may be equal or lower. The lookup of
    // position - 1 relies on positions without gaps, since operator[] would insert a null entry
    // for a missing one.
    for (const auto& [position, info] : rank) {
        if (info->isMe) me = position;
        if (position > 0) {
            EXPECT_LE(info->score, rank[position - 1]->score);
        }
    }
    // Stops here if nobody was marked: rank[-1] would insert a null pointer and the next line
    // would follow it.
    ASSERT_GE(me, 0);
    EXPECT_EQ(rank[me]->score, 23);
    EXPECT_EQ(rank[me]->id, DesktopPlat::kPlayerUid);
    // Every friend's picture was fetched, so it can be shown.
    EXPECT_FALSE(send(HostMsg::kFbPicturePath, rank[0]->id).empty());
    EXPECT_FALSE(InvokeCallback::getInstance()->getUserHead().empty());
}

TEST_F(DesktopPlatTest, FriendsFileIsSentAsItIs) {
    const std::string file = (root.path() / "friends.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // host is created.
    std::ofstream(file) << R"([{"score":3,"user":{"id":"5","name":"Five"}}])";
    host("demo", "", file);
    send(HostMsg::kFbLogin);
    advance(1.1);
    // Drops the login's callback so that the comparison below sees the scores alone.
    received.clear();
    send(HostMsg::kFbScores);
    advance(0.6);
    EXPECT_EQ(received, (std::vector<Callback>{
                            {HostCallback::kFbScores, R"([{"score":3,"user":{"id":"5","name":"Five"}}])"}}));
    // A missing file falls back to the built-in friends.
    received.clear();
    host("demo", "", (root.path() / "missing.json").string());
    send(HostMsg::kFbScores);
    advance(0.6);
    ASSERT_EQ(received.size(), 1u);
    rapidjson::Document doc;
    doc.Parse(received[0].payload.c_str());
    ASSERT_TRUE(doc.IsArray());
    EXPECT_EQ(doc.Size(), 9u);
}

TEST_F(DesktopPlatTest, DemoStatePersistsAndDamageIsKeptAside) {
    host("demo");
    send(HostMsg::kFbLogin);
    advance(1.1);
    send(HostMsg::kLocation, "QSLocationOverBefore");
    send(HostMsg::kLocation, "QSLocationOverBefore");
    host("demo");  // a new run on the same data folder
    EXPECT_EQ(send(HostMsg::kFbLoggedIn), "true");
    // Two rounds were counted by the earlier host and this is the third, so the prompt shows that
    // the count was saved along with the login.
    EXPECT_EQ(send(HostMsg::kLocation, "QSLocationOverBefore"), "QSTypeRate");

    const std::filesystem::path state = root.path() / "host-demo.json";
    ASSERT_TRUE(std::filesystem::exists(state));
    // The running host goes first, so it cannot save its own state over the text written next.
    QuorBridge::setInstance(nullptr);
    std::ofstream(state, std::ios::trunc) << "{\"loggedIn\":tr";
    host("demo");
    EXPECT_EQ(send(HostMsg::kFbLoggedIn), "");
    EXPECT_EQ(readFile(root.path() / "host-demo.json.damaged"), "{\"loggedIn\":tr");
    // Wrong member types are ignored one by one.
    QuorBridge::setInstance(nullptr);
    std::ofstream(state, std::ios::trunc) << R"({"loggedIn":"yes","roundsOver":-7,"bestScore":"x"})";
    host("demo");
    EXPECT_EQ(send(HostMsg::kFbLoggedIn), "");
    // The count starts again, so this is round 1. Had -7 been kept, this round would make it -6, a
    // multiple of three.
    EXPECT_EQ(send(HostMsg::kLocation, "QSLocationOverBefore"), "");
}

TEST_F(DesktopPlatTest, HostLogHasOneJsonObjectALine) {
    const std::string logPath = (root.path() / "host.log").string();
    host("demo", logPath);
    advance(0.5);
    const double sentAt = vt::Director::getInstance()->getTotalTime();
    send(HostMsg::kVideoReady);
    send(HostMsg::kNativeAd, R"({"height":0.250000})");
    send(HostMsg::kVideoPlay);
    advance(2.1);
    QuorBridge::setInstance(nullptr);  // closes the log

    std::istringstream lines(readFile(logPath));
    std::vector<rapidjson::Document> entries;
    for (std::string line; std::getline(lines, line);) {
        entries.emplace_back();
        entries.back().Parse(line.c_str());
        ASSERT_FALSE(entries.back().HasParseError()) << line;
    }
    // Three messages and the video's callback, which the 2.1 s wait lets in before the log is
    // closed.
    ASSERT_EQ(entries.size(), 4u);
    // rapidjson keeps members in the order they were read, so this also checks the order in which
    // the log writes them.
    const auto keys = [](const rapidjson::Document& d) {
        std::vector<std::string> names;
        for (const auto& m : d.GetObject()) names.push_back(m.name.GetString());
        return names;
    };
    const std::vector<std::string> messageKeys = {"time", "kind", "code", "argument", "answer"};
    EXPECT_EQ(keys(entries[0]), messageKeys);
    EXPECT_STREQ(entries[0]["kind"].GetString(), "message");
    EXPECT_EQ(entries[0]["code"].GetInt(), 512);
    EXPECT_STREQ(entries[0]["answer"].GetString(), "true");
    EXPECT_NEAR(entries[0]["time"].GetDouble(), sentAt, 0.0005);  // logged to the millisecond
    // The argument is JSON itself, so its quotes must be escaped in the log for it to come back
    // unchanged.
    EXPECT_STREQ(entries[1]["argument"].GetString(), R"({"height":0.250000})");
    EXPECT_EQ(keys(entries[3]), (std::vector<std::string>{"time", "kind", "type", "payload"}));
    EXPECT_STREQ(entries[3]["kind"].GetString(), "callback");
    EXPECT_EQ(entries[3]["type"].GetInt(), 514);
    EXPECT_STREQ(entries[3]["payload"].GetString(), "true");
    // The tolerance leaves room for the frame on which the scheduler fires.
    EXPECT_NEAR(entries[3]["time"].GetDouble(), sentAt + 2.0, 0.02);
}

TEST_F(DesktopPlatTest, ConfigureChoosesTheHost) {
    EXPECT_FALSE(DesktopPlat::configure("online", "", ""));
    // A refused mode leaves the fixture's own bridge installed.
    EXPECT_EQ(QuorBridge::getInstance(), bridge);  // unchanged
    ASSERT_TRUE(DesktopPlat::configure("demo", "", ""));
    EXPECT_NE(dynamic_cast<DesktopPlat*>(QuorBridge::getInstance()), nullptr);
    EXPECT_EQ(send(HostMsg::kVideoReady), "true");
    ASSERT_TRUE(DesktopPlat::configure("offline", "", ""));
    EXPECT_EQ(send(HostMsg::kVideoReady), "");
}

TEST_F(DesktopPlatTest, WithoutAnInstalledHostTheBridgeIsSilent) {
    // The bridge never picks a host itself: the default answers "" and calls nothing back.
    QuorBridge::setInstance(nullptr);
    EXPECT_EQ(dynamic_cast<DesktopPlat*>(QuorBridge::getInstance()), nullptr);
    // kLoadingDone and kFbLogin are the two that the offline host does call back on, so the wait
    // below tells this silent default from that host.
    for (int code : {HostMsg::kLoadingDone, HostMsg::kVideoReady, HostMsg::kFbLoggedIn, HostMsg::kFbLogin})
        EXPECT_EQ(send(code), "") << code;
    advance(2.0);
    EXPECT_TRUE(received.empty());
}

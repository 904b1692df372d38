// Scripted runs: every line checked before the run, commands carried out when the game clock reaches
// them, touches through the real input queue.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// Plays scripts against a running engine scene and checks what reaches the game. A script goes
// through parse or load first, which fills an error text on failure; run then feeds it the game
// clock once per frame. The touches it makes come back through the listener that listen puts on
// the scene, logged with position and frame number, so a test can compare both place and time.
// listen has to come before run, or the log stays empty.
class ScriptRunnerTest : public vt::testing::EngineFixture {
protected:
    // Runs the script frame by frame until it is done (or the frame limit).
    void run(ScriptRunner& script, int limit = 600) {
        // tick goes before step, so a command due at the current clock is carried out before that
        // frame is played. At 60 frames a second the default limit is 10 s of game time; a longer
        // script needs a larger one.
        for (int i = 0; i < limit && !script.isFinished() && !script.isQuitRequested(); ++i) {
            script.tick(vt::Director::getInstance()->getTotalTime());
            step();
        }
    }
    void listen() {
        auto* listener = vt::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without it the moved and ended callbacks below would
        // not be called for it.
        listener->onTouchBegan = [this](vt::Touch* t, vt::Event*) {
            log.push_back("began " + at(t));
            return true;
        };
        listener->onTouchMoved = [this](vt::Touch*, vt::Event*) { ++moves; };
        listener->onTouchEnded = [this](vt::Touch* t, vt::Event*) { log.push_back("ended " + at(t)); };
        vt::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene());
    }
    // Cuts the position to whole points and adds the frame count, so a touch at (100, 200) in
    // frame 60 reads 100,200@60.
    std::string at(vt::Touch* t) {
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)) + "@" +
               std::to_string(vt::Director::getInstance()->getTotalFrames());
    }
    std::vector<std::string> log;
    int moves = 0;
};

TEST_F(ScriptRunnerTest, BadLinesAreReportedWithTheirNumber) {
    // The number after s: counts blank and comment lines too: the bad line in the second case is
    // the third of its text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.5 tap 10", "s:1: tap wants X Y"},
        {"# comment\n\nsoon tap 1 2", "s:3: 'soon' is not a time"},
        {"1 jump", "s:1: unknown command 'jump'"},
        {"1 key f12", "s:1: key wants"},
        {"1 drag 0 0 1 1", "s:1: drag wants"},
        {"1 callback x true", "s:1: callback TYPE"},
        // Found by fuzzing: a type past int, and points past float, were cast regardless.
        {"1 callback 222222222222222222222222222774 []", "s:1: callback TYPE"},
        {"1 tap 1e300 2", "s:1: tap wants X Y"},
        {"1 drag 0 0 -1e39 1 0.5", "s:1: drag wants"},
        {"1 back now", "s:1: back takes no arguments"},
        {"1 drop 320 400", "s:1: drop takes no arguments"},
        {"-1 quit", "s:1: '-1' is not a time"},
    };
    for (const auto& [text, expected] : cases) {
        ScriptRunner script;
        std::string error;
        EXPECT_FALSE(script.parse(text, "s", error)) << text;
        // rfind with start 0 can match at the front alone, so this is a starts-with check and the
        // rest of the message is left open.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// The aimed drop itself is played by the round scripts (RoundScriptsTest); here, a drop with no round.
TEST_F(ScriptRunnerTest, ADropWithoutAFloorHoldsTheLinesAfterItThenGivesUpWithALine) {
    listen();
    ScriptRunner script;
    std::string error;
    ASSERT_TRUE(script.parse("1 drop\n1.5 tap 10 20\n", "s", error)) << error;
    ::testing::internal::CaptureStderr();
    // The default limit would end the run after 10 s, before the drop's 30 s wait is over; 2400
    // frames allow 40 s.
    run(script, 40 * 60);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("script line 1: no floor swung over the tower within 30 s"), std::string::npos)
        << said;
    ASSERT_EQ(log.size(), 2u);  // the tap only, not a drop's
    const int frame = std::stoi(log[0].substr(log[0].find('@') + 1));
    // The drop starts at 1 s and gives up 30 s later, at frame 31 * 60 = 1860. The tap was due at
    // 1.5 s, frame 90, so landing here shows it was held back.
    EXPECT_GE(frame, 31 * 60) << log[0];
    EXPECT_LE(frame, 31 * 60 + 2) << log[0];
}

TEST_F(ScriptRunnerTest, OnlyAReadableFileIsAScript) {
    vt::testing::TempDir dir("vt-script");
    dir.write("folder/inside.txt", "0 quit\n");
    dir.write("run.txt", "0 quit\n");
    const std::string folder = (dir.path() / "folder").string();
    for (const auto& [path, expected] : std::vector<std::pair<std::string, std::string>>{
             {folder, folder + ": not a file"},
             {folder + "/missing.txt", folder + "/missing.txt: no such file"},
         }) {
        ScriptRunner script;
        std::string error;
        EXPECT_FALSE(script.load(path, error)) << path;
        EXPECT_EQ(error, expected);
    }
    ScriptRunner script;
    std::string error;
    EXPECT_TRUE(script.load((dir.path() / "run.txt").string(), error)) << error;
    EXPECT_EQ(script.getCommands().size(), 1u);
}

TEST_F(ScriptRunnerTest, TapsAndDragsArriveAtTheirTimeInVisiblePoints) {
    listen();
    ScriptRunner script;
    std::string error;
    // The later command is written first: the log below has the drag ahead of the tap, so time
    // decides the order and not the position in the text.
    ASSERT_TRUE(script.parse("1.0 tap 100 200  # a comment\n0.5 drag 0 0 60 0 0.25\n", "s", error)) << error;
    run(script);
    // Frame 30 starts at 0.5 s; the drag takes 15 frames; the tap lands in the frame that starts at 1.0 s.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0,0@30", "ended 60,0@45", "began 100,200@60",
                                             "ended 100,200@60"}));
    // Began in frame 30 and ended in frame 45, the drag moves once in each frame from 31 to 44,
    // which makes 14.
    EXPECT_EQ(moves, 14);
}

TEST_F(ScriptRunnerTest, CallbackPayloadIsTheRestOfTheLineAndQuitStops) {
    ScriptRunner script;
    std::string error;
    // A '#' in a payload is the payload's; elsewhere it starts a comment.
    ASSERT_TRUE(script.parse("0 callback 774 [{\"score\": 3, \"name\": \"#1\"}]\n0.1 quit # done\n5 back\n",
                             "s", error))
        << error;
    std::vector<std::pair<int, std::string>> callbacks;
    script.onCallback = [&](int type, const std::string& payload) { callbacks.emplace_back(type, payload); };
    run(script);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0].first, 774);
    EXPECT_EQ(callbacks[0].second, "[{\"score\": 3, \"name\": \"#1\"}]");
    EXPECT_TRUE(script.isQuitRequested());
    // The back at 5 s was still waiting when quit ended the run at about 0.1 s.
    EXPECT_LT(vt::Director::getInstance()->getTotalTime(), 1.0);
}

TEST_F(ScriptRunnerTest, DumpHoldsTheTreeAndTheProgress) {
    vt::Node* child = vt::Node::create();
    child->setTag(42);
    child->setPosition(3, 4);
    scene()->addChild(child, 7);
    rapidjson::Document doc;
    doc.Parse(SceneDump::toJson(scene()).c_str());
    // These are asserts because rapidjson's operator[] on a missing name, or on a document that
    // failed to parse, trips its own assertion instead of failing the test.
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc["config"].HasMember("gameState"));
    ASSERT_TRUE(doc.HasMember("musicSwitch"));
    ASSERT_TRUE(doc["progress"]["houseLockCoins"].IsArray());
    EXPECT_EQ(doc["progress"]["houseLockCoins"].Size(), 5u);  // style 0 and the four to buy
    EXPECT_EQ(doc["progress"]["houseLockCoins"][0].GetInt(), 0);
    EXPECT_TRUE(doc["progress"]["numberGame"].IsString());
    const auto& node = doc["scene"]["children"][0];
    EXPECT_STREQ(node["class"].GetString(), "vt::Node");
    EXPECT_EQ(node["tag"].GetInt(), 42);
    EXPECT_EQ(node["z"].GetInt(), 7);
    EXPECT_EQ(node["world"][0].GetDouble(), 3);
}

}  // namespace

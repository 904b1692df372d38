// The played rounds of scripts/rounds/ play what their names and comments promise: the real program runs
// each on a fresh data folder, headless without GL (each screenshot becomes a dump of the same moment), and
// the dumps show the floors and the purse the pictures are named for. A change in the game's timing that
// the scripts' drops cannot absorb fails here instead of leaving a round that ends early.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Round {
    const char* script;
    const char* window;
    std::map<std::string, int> floors;  // dump (or screenshot) name: the score it shows
};

void PrintTo(const Round& round, std::ostream* out) {
    *out << round.script;
}

class RoundRun : public ::testing::Test {
protected:
    // The script with its screenshots made dumps, played to its quit (or a frame cap 20 s past its last
    // line); false when it did not end by itself with 0.
    bool play(const Round& round) {
        std::ifstream in(std::string(VT_SOURCE_DIR) + "/scripts/rounds/" + round.script);
        EXPECT_TRUE(in) << round.script;
        std::stringstream text;
        double last = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            double time = 0;
            std::string command, file;
            if (words >> time >> command) last = std::max(last, time);
            if (command == "screenshot" && words >> file)
                line = std::to_string(time) + " dump " + file + ".json";
            text << line << "\n";
        }
        return playText(text.str(), round.window, last);
    }
    // A script's text played as play() does; last is the time of its last line.
    bool playText(const std::string& text, const char* window, double last) {
        dir.write("round.txt", text);
        const int frames = static_cast<int>((last + 20) * 60);
        std::string command = "cd " + dir.path().string() + " && " + VT_BINARY_DIR +
                              "/vantorra --headless --no-gl --mute --data-dir data --window " + window +
                              " --script round.txt --frames " + std::to_string(frames) + " 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return false;
        char buffer[4096];
        std::string out;
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
        EXPECT_EQ(out.find("script line"), std::string::npos) << "a drop found no floor:\n" << out;
        return true;
    }
    // The config of a dump the script wrote; an empty object when there is none.
    rapidjson::Document dump(const std::string& name) {
        std::string file = name.find(".json") == std::string::npos ? name + ".json" : name;
        std::ifstream in(dir.path() / file);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("config")) {
            ADD_FAILURE() << "no dump " << file;
            doc.Parse(R"({"config":{"score":-1,"coinCount":-1}})");
        }
        return doc;
    }
    int score(const std::string& name) { return dump(name)["config"]["score"].GetInt(); }
    int coins(const std::string& name) { return dump(name)["config"]["coinCount"].GetInt(); }

    vt::testing::TempDir dir{"vt-round"};
};

class RoundScriptsTest : public RoundRun, public ::testing::WithParamInterface<Round> {};

TEST_P(RoundScriptsTest, ReachesTheFloorsItsPicturesAreNamedFor) {
    const Round& round = GetParam();
    ASSERT_TRUE(play(round));
    for (const auto& [name, floors] : round.floors)
        EXPECT_EQ(score(name), floors) << round.script << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundScriptsTest,
    ::testing::Values(
        Round{"tower-40-9x16.txt",
              "640x1136",
              {{"916_05_floors.png", 5}, {"916_38_two_tags.png", 38}, {"916_40_floors.png", 40}}},
        Round{"tower-40-3x4.txt",
              "768x1024",
              {{"34_05_floors.png", 5}, {"34_40_floors_bar_full.png", 40}, {"34_gift_floors.png", 45}}},
        Round{"props-and-gift.txt",
              "640x1136",
              {{"05_bar_full", 3}, {"06_gift_floors", 8}, {"10_before_firm", 20}, {"12_end", 24}}}),
    [](const ::testing::TestParamInfo<Round>& info) {
        std::string name = info.param.script;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

// The props of the HUD: aim and wing bought (the purse pays), slow and firm refused (it does not).
TEST_F(RoundRun, PropsAreBoughtAndRefusedWhereTheRoundSays) {
    ASSERT_TRUE(play(Round{"props-and-gift.txt", "640x1136", {}}));
    EXPECT_LT(coins("03_aim_bought"), coins("02_before_aim"));
    EXPECT_EQ(coins("04_slow_refused"), coins("03_aim_bought"));
    EXPECT_LT(coins("09_wing"), coins("08_before_wing"));
    EXPECT_EQ(coins("11_firm_refused"), coins("10_before_firm"));
}

// Drops one after another from the same time: each waits for the floor after the one before.
TEST_F(RoundRun, DropsFromOneTimeDropAFloorEach) {
    ASSERT_TRUE(playText("9 tap 320 523\n11 back\n13 drop\n13 drop\n13 drop\n30 dump three.json\n30 quit\n",
                         "640x1136", 30));
    EXPECT_EQ(score("three"), 3);
}

}  // namespace

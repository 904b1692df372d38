// Progress outlives the program: the real vantorra binary run several times on one data folder. A scripted
// run unlocks a house style, switches the music off and plays the mini-game; an autoplay run plays a round
// for coins and a best score; a last run finds all of it again.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

class RestartTest : public ::testing::Test {
protected:
    // Runs the game headless without GL on the shared data folder; its stdout, or "" when it failed. The
    // frame cap ends a run that is stuck; the scripts below quit by 20.1 s, well inside the default.
    std::string run(const std::string& arguments, int frames = 30 * 60) {
        std::string command = std::string(VT_BINARY_DIR) + "/vantorra --headless --no-gl --mute --data-dir " +
                              dataDir.path().string() + " --frames " + std::to_string(frames) + " " +
                              arguments + " 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return "";
        std::string out;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        int status = pclose(pipe);
        EXPECT_EQ(status, 0) << command << "\n" << out;
        return out;
    }
    std::string script(const std::string& name, const std::string& text) { return dataDir.write(name, text); }
    std::string file(const std::string& name) const { return (dataDir.path() / name).string(); }
    rapidjson::Document dump(const std::string& name) {
        std::ifstream in(dataDir.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        EXPECT_FALSE(doc.HasParseError()) << name;
        return doc;
    }
    // The world position of the visible node showing `picture` in a dump's scene tree.
    static bool find(const rapidjson::Value& node, const std::string& picture, double& x, double& y) {
        if (!node["visible"].GetBool()) return false;
        if (node.HasMember("content") && node["content"].GetString() == "images/" + picture) {
            x = node["world"][0].GetDouble(), y = node["world"][1].GetDouble();
            return true;
        }
        for (const auto& child : node["children"].GetArray())
            if (find(child, picture, x, y)) return true;
        return false;
    }
    static std::string at(const rapidjson::Document& doc, const std::string& picture) {
        double x = 0, y = 0;
        EXPECT_TRUE(find(doc["scene"], picture, x, y)) << picture << " is not on the home page";
        return std::to_string(int(x)) + " " + std::to_string(int(y));
    }

    vt::testing::TempDir dataDir{"vt-restart"};
};

TEST_F(RestartTest, CoinsBestScoreStylesSwitchesAndTheMiniGameSurvive) {
    // Where the home page's buttons are, from a first look at it.
    run("--script " + script("look.txt", "10 dump " + file("home.json") + "\n10.1 quit\n"));
    rapidjson::Document home = dump("home.json");
    ASSERT_TRUE(home.IsObject());
    EXPECT_EQ(home["progress"]["houseLockCoins"][1].GetInt(), 1000);
    ASSERT_TRUE(home["musicSwitch"].GetBool());

    // Music off, the carousel swiped to the second style and bought, the mini-game played and left.
    run("--script " +
        script("play.txt", "10 tap " + at(home, "music_1.png") +
                               "\n10.5 drag 540 240 100 240 0.3\n"
                               "12 tap " +
                               at(home, "lock.png") + "\n14 tap " + at(home, "btn_minigame.png") +
                               "\n16 key left\n16.5 key up\n17 key right\n17.5 key down\n"
                               "18.5 back\n20 dump " +
                               file("played.json") + "\n20.1 quit\n"));
    rapidjson::Document played = dump("played.json");
    ASSERT_TRUE(played.IsObject());
    EXPECT_EQ(played["progress"]["houseLockCoins"][1].GetInt(), 0) << "the style was not bought";
    EXPECT_FALSE(played["musicSwitch"].GetBool());
    const std::string board = played["progress"]["numberGame"].GetString();
    EXPECT_FALSE(board.empty()) << "the mini-game kept no board";

    // A round by the autoplay player, which ends at the game-over dialog (about 1,400 frames).
    std::string figures = run("--autoplay=4 --rounds 1", 100 * 60);
    int best = -1, coins = -1;
    size_t line = figures.rfind("autoplay: rounds");
    ASSERT_NE(line, std::string::npos) << figures;
    ASSERT_EQ(figures.compare(line, 35, "autoplay: rounds 1 finished 1 floor"), 0)
        << "the round did not end within its frames: " << figures.substr(line);
    ASSERT_EQ(std::sscanf(figures.c_str() + figures.find(" best ", line), " best %d", &best), 1);
    ASSERT_EQ(std::sscanf(figures.c_str() + figures.find(" coins ", line), " coins %d", &coins), 1);
    EXPECT_GT(best, 0);

    // A fresh start finds everything; the best score is read again when a round is begun.
    run("--script " +
        script("again.txt", "10 dump " + file("again.json") + "\n10.2 tap " + at(home, "play_gs_0.png") +
                                "\n12 dump " + file("begun.json") + "\n12.1 quit\n"));
    rapidjson::Document again = dump("again.json");
    ASSERT_TRUE(again.IsObject());
    rapidjson::Document begun = dump("begun.json");
    ASSERT_TRUE(begun.IsObject());
    EXPECT_EQ(begun["config"]["bestScore"].GetInt(), best);
    EXPECT_EQ(again["config"]["coinCount"].GetInt(), coins);
    EXPECT_EQ(again["progress"]["houseLockCoins"][1].GetInt(), 0);
    EXPECT_EQ(again["progress"]["houseLockCoins"][2].GetInt(), 2000);
    EXPECT_FALSE(again["musicSwitch"].GetBool());
    EXPECT_TRUE(again["effectSwitch"].GetBool());
    EXPECT_EQ(again["progress"]["numberGame"].GetString(), board);
}

}  // namespace

// The vantorra program run as a player, a script or a desktop session would run it: every way out leaves
// the store closed (its log emptied into store.sqlite), one copy at a time per data folder, and output
// that cannot be written is an error.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vt::testing::Program;
using vt::testing::readText;

// The rows of a copy of store.sqlite taken without its log: what a backup of that one file would hold.
int rowsWithoutTheLog(const fs::path& store, const fs::path& scratch) {
    fs::create_directories(scratch);
    const fs::path copy = scratch / "copy.sqlite";
    fs::copy_file(store, copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return rows;
}

// Waits until the program has its store open (the switches are written at start-up).
bool waitForStore(const fs::path& data) {
    for (int i = 0; i < 3000; ++i) {
        std::error_code ec;
        if (fs::file_size(data / "store.sqlite", ec) > 0 && !ec) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class ProgramTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    std::string script(const std::string& text) const { return dir.write("script.txt", text); }
    vt::testing::TempDir dir{"vt-program"};
};

TEST_F(ProgramTest, EveryWayOutClosesTheStore) {
    struct Case {
        const char* name;
        std::string script;  // "" for a run ended by a signal
        int signal;
    };
    // Back on the home page is the host's message 10; a second one while the desktop host asks ends the
    // program. The loading scene and its fade are over well before 8 s of game time; a dump at 20 s would
    // show the program still running.
    const Case cases[] = {
        {"quit", "1 quit\n", 0},
        {"back", "8 back\n9 back\n20 dump " + path("still-running.json") + "\n30 quit\n", 0},
        {"sigterm", "", SIGTERM},
        {"sigint", "", SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir.path() / c.name;
        std::vector<std::string> args = {"--headless", "--no-gl", "--mute", "--data-dir", data.string()};
        if (!c.script.empty()) args.insert(args.end(), {"--script", script(c.script)});
        Program program(args, path(std::string(c.name) + ".err"));
        int status;
        if (c.signal) {
            ASSERT_TRUE(waitForStore(data));
            kill(program.pid, c.signal);
            status = program.wait();
            // Ended as the signal asked, after closing.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        } else {
            status = program.wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        std::error_code ec;
        EXPECT_EQ(fs::exists(data / "store.sqlite-wal", ec) ? fs::file_size(data / "store.sqlite-wal") : 0u,
                  0u);
        EXPECT_GT(rowsWithoutTheLog(data / "store.sqlite", dir.path() / "copies" / c.name), 0);
        EXPECT_EQ(readText(path(std::string(c.name) + ".err")), "");
    }
    EXPECT_FALSE(fs::exists(path("still-running.json")));
}

TEST_F(ProgramTest, OneCopyPerDataFolderAndAKilledOneLeavesNoLock) {
    const std::string data = path("data");
    const std::vector<std::string> args = {"--headless", "--no-gl", "--mute", "--data-dir", data};
    Program first(args, path("first.err"));
    ASSERT_TRUE(waitForStore(data));

    std::vector<std::string> second = args;
    second.insert(second.end(), {"--frames", "5"});
    Program copy(second, path("second.err"));
    const int status = copy.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(readText(path("second.err")), "vantorra: another copy of the game is using " + data +
                                                "/; only one can run on it at a time\n");
    // Another folder is another player's.
    std::vector<std::string> elsewhere = {"--headless", "--no-gl",    "--mute",     "--frames",
                                          "5",          "--data-dir", path("other")};
    EXPECT_EQ(Program(elsewhere, path("other.err")).wait(), 0);

    kill(first.pid, SIGKILL);
    first.wait();
    Program after(second, path("after.err"));
    EXPECT_EQ(after.wait(), 0);
    EXPECT_EQ(readText(path("after.err")), "");
}

// The demo host keeps the player's picture in the data folder; named relative to the working folder,
// the folder still finds it once the player has logged in from the home page's first button.
TEST_F(ProgramTest, ADataFolderNamedRelativelyFindsTheDemoHostsPictures) {
    const std::vector<std::string> args = {"--headless", "--no-gl",  "--mute",
                                           "--host",     "demo",     "--data-dir",
                                           "relative",   "--script", script("9 tap 320 671\n14 quit\n")};
    EXPECT_EQ(Program(args, path("run.err"), dir.path().string()).wait(), 0);
    EXPECT_FALSE(fs::is_empty(dir.path() / "relative" / "host-pictures"));
    EXPECT_EQ(readText(path("run.err")), "");
}

TEST_F(ProgramTest, WhatCannotBeReadOrWrittenIsAnErrorWithAMessage) {
    const std::string data = path("data");
    const std::string missing = path("no-such-folder");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"--script", dir.path().string()}, 2, dir.path().string() + ": not a file"},
        {{"--script", script("0.1 dump " + missing + "/dump.json\n0.2 quit\n")},
         1,
         "cannot write the dump '" + missing + "/dump.json'"},
        {{"--host-log", missing + "/host.jsonl", "--frames", "5"}, 1, "cannot write the host log"},
        // Reads fail there (EIO) although it is a regular file; a stream took that for an empty script.
        {{"--script", "/proc/self/mem"}, 2, "/proc/self/mem: cannot read the script"},
        {{"--screenshot", "", "--frames", "5"}, 2, "--screenshot needs a value, not ''"},
        // A lock that cannot be taken would let two copies run on one folder.
        {{"--data-dir", path("locked"), "--frames", "5"}, 1, "cannot lock the data folder"},
        {{"--frame-times", missing + "/times.txt", "--frames", "5"}, 1, "cannot write frame times"},
    };
    fs::create_directories(dir.path() / "locked" / "vantorra.lock");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--headless", "--no-gl", "--mute", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const int status = Program(args, path("run.err")).wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << status;
        EXPECT_NE(readText(path("run.err")).find(c.message), std::string::npos) << readText(path("run.err"));
    }
}

// Headless, only the frames whose pixels are read are drawn; each is the picture a run drawing every
// frame makes: a screenshot asked for by the script mid-round and the last frame's.
TEST_F(ProgramTest, AHeadlessRunDrawsOnlyWhatIsReadAndTheSamePictures) {
    std::vector<std::string> pictures[2];
    for (int every = 0; every < 2; ++every) {
        const std::string tag = every ? "every" : "read";
        std::vector<std::string> args = {"--headless",
                                         "--mute",
                                         "--window",
                                         "160x284",
                                         "--autoplay",
                                         "--data-dir",
                                         path("data-" + tag),
                                         "--frames",
                                         "1500",
                                         "--script",
                                         script("21.5 screenshot " + path(tag + "-mid.png") + "\n"),
                                         "--screenshot",
                                         path(tag + "-last.png")};
        if (every) args.push_back("--draw-every-frame");
        const int status = Program(args, path("run.err")).wait(120);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(path("run.err"));
        for (const char* shot : {"-mid.png", "-last.png"}) {
            pictures[every].push_back(readText(path(tag + shot)));
            EXPECT_GT(pictures[every].back().size(), 1000u) << shot;
        }
    }
    EXPECT_TRUE(pictures[0][0] == pictures[1][0]) << "the script's screenshot differs";
    EXPECT_TRUE(pictures[0][1] == pictures[1][1]) << "the last frame differs";
    EXPECT_FALSE(pictures[0][0] == pictures[0][1]);
}

// A payload's bytes go to the host log as valid UTF-8 (broken sequences become U+FFFD, sound ones stay),
// so every line is JSON; and a '#' in a scripted payload is the payload's, not a comment.
TEST_F(ProgramTest, EveryHostLogLineIsJsonWhateverThePayloadHolds) {
    const std::string log = path("host.jsonl");
    const std::string payloads[] = {
        "[{\"score\":3,\"user\":{\"id\":\"7\",\"name\":\"#1 \xff\xfe Bj\xc3\xb6rn \xe2\x82\"}}]",
        "a,\xc0\xaf,\xed\xa0\x80,\xf4\x90\x80\x80,#b",  // overlong, surrogate, past U+10FFFF
    };
    const std::string text =
        "1 callback 774 " + payloads[0] + "\n1.5 callback 772 " + payloads[1] + "\n2 quit\n";
    const std::vector<std::string> args = {"--headless", "--no-gl", "--mute",   "--data-dir", path("data"),
                                           "--host-log", log,       "--script", script(text)};
    const int status = Program(args, path("run.err")).wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::istringstream lines(readText(log));
    std::vector<std::string> received;
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document entry;
        entry.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str());
        ASSERT_FALSE(entry.HasParseError()) << line;
        if (std::string(entry["kind"].GetString()) == "callback" && entry["type"].GetInt() != 1)
            received.push_back(entry["payload"].GetString());
    }
    const std::string bad = "\xef\xbf\xbd";
    EXPECT_EQ(received, (std::vector<std::string>{
                            "[{\"score\":3,\"user\":{\"id\":\"7\",\"name\":\"#1 " + bad + bad +
                                " Bj\xc3\xb6rn " + bad + bad + "\"}}]",
                            "a," + bad + bad + "," + bad + bad + bad + "," + bad + bad + bad + bad + ",#b",
                        }));
}

// One line on stderr, the loader's fallback (no logo) and the game starts; without the mend the first
// never ended the loading scene and the second overflowed the stack.
TEST_F(ProgramTest, ADamagedLogoSkeletonIsSaidOnceAndLoadingGoesOn) {
    const std::string logo = readText(std::string(VT_BINARY_DIR) + "/resources/external/common/logo5.json");
    const size_t at = logo.find("\"time\": 0.25");
    ASSERT_NE(at, std::string::npos);
    const std::pair<const char*, std::string> cases[] = {
        {"infinite", std::string(logo).replace(at, 13, "\"time\": 1e39")},
        {"deep", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const fs::path resources = dir.path() / name;
        dir.write(std::string(name) + "/external/common/logo5.json", text);
        const std::string log = path(std::string(name) + ".jsonl");
        const std::vector<std::string> args = {"--headless", "--no-gl",     "--mute",           "--data-dir",
                                               path("data"), "--resources", resources.string(), "--host-log",
                                               log,          "--script",    script("30 quit\n")};
        const int status = Program(args, path("run.err")).wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string err = readText(path("run.err"));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("logo5.json"), std::string::npos) << err;
        // Message 1: loading is over.
        EXPECT_NE(readText(log).find("\"kind\":\"message\",\"code\":1,"), std::string::npos);
    }
}

TEST_F(ProgramTest, ADeeplyNestedDemoStateIsSetAsideAndTheNextStartIsClean) {
    const std::string data = path("data");
    dir.write("data/host-demo.json", std::string(1000000, '[') + std::string(1000000, ']'));
    const std::vector<std::string> args = {"--headless", "--no-gl", "--mute",   "--host", "demo",
                                           "--data-dir", data,      "--frames", "30"};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const int status = Program(args, path("run.err")).wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(readText(path("run.err")), run == 0
                                                 ? "vantorra: the demo host's state was damaged; kept as " +
                                                       data + "/host-demo.json.damaged, starting afresh\n"
                                                 : "");
    }
    EXPECT_TRUE(fs::exists(data + "/host-demo.json.damaged"));
}

// Every path given on the command line means the working folder's: a relative content tree once lost
// every sound and the coin font (each looked up again under the content tree itself).
TEST_F(ProgramTest, RelativePathsAreTakenFromTheWorkingFolder) {
    fs::create_directory_symlink(std::string(VT_BINARY_DIR) + "/resources", dir.path() / "res");
    script("# named relatively\n");
    const std::vector<std::string> args = {
        "--headless", "--mute",   "--frames",   "400",          "--resources", "res",        "--data-dir",
        "data",       "--script", "script.txt", "--screenshot", "shot.png",    "--host-log", "host.jsonl"};
    const int status = Program(args, path("run.err"), dir.path().string()).wait(120);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readText(path("run.err")), "");
    for (const char* written : {"shot.png", "host.jsonl", "data/store.sqlite"})
        EXPECT_TRUE(fs::is_regular_file(dir.path() / written)) << written;
}

// Content that is no regular file: a pipe once held the loading in open() for ever. Each is one line and
// its loader's fallback, and the game comes up.
TEST_F(ProgramTest, ContentThatIsNoRegularFileIsOneLineAndTheLoadingGoesOn) {
    const fs::path front = dir.path() / "front";
    fs::create_directories(front / "music");
    fs::create_directories(front / "fonts" / "coin.fnt");
    fs::create_directories(front / "images");
    ASSERT_EQ(mkfifo((front / "music" / "effect_button.mp3").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", front / "images" / "0.png");
    const std::string log = path("host.jsonl");
    const std::vector<std::string> args = {"--headless", "--mute",     "--frames",    "400",
                                           "--data-dir", path("data"), "--resources", front.string(),
                                           "--host-log", log};
    const int status = Program(args, path("run.err")).wait(120);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string err = readText(path("run.err"));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    for (const char* name : {"music/effect_button.mp3", "fonts/coin.fnt", "images/0.png"})
        EXPECT_NE(err.find("not a regular file: " + (front / name).string()), std::string::npos) << name;
    // Message 1: loading is over.
    EXPECT_NE(readText(log).find("\"kind\":\"message\",\"code\":1,"), std::string::npos);
}

}  // namespace

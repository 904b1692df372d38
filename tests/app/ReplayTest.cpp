// Recorded sessions: the file reads back what was written and refuses damage with its offset; the real
// program's recordings play back to "matches", a planted change is found at its frame, a killed or crashed
// session leaves a replay that plays up to where it stopped, and the data folder keeps the last few.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/ReplayFolder.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vt::testing::Program;
using vt::testing::readText;
using Kind = ReplayEvent::Kind;

ReplayEvent event(Kind kind, uint64_t frame) {
    ReplayEvent e;
    e.kind = kind;
    e.frame = frame;
    return e;
}

// A small recording with one record of every kind and strings that need their lengths.
ReplayFile sample() {
    ReplayFile file;
    file.version = "1.0.0";
    file.design = {640, 1136};
    file.frameWidth = 720;
    file.frameHeight = 1280;
    file.host = "demo";
    file.randomSeed = 7;
    file.arc4Seed = 8;
    file.lrand48State = 0xABCDEF012345;
    file.store = {{"Zuzez1", "a b\nc"}, {"MD", ""}};
    ReplayEvent touch = event(Kind::Touch, 0);
    touch.a = 2, touch.b = 1, touch.at = {320.333344f, -1.5f};
    ReplayEvent key = event(Kind::Key, 0);
    key.a = 6, key.b = 1;
    ReplayEvent app = event(Kind::App, 3);
    app.a = ReplayEvent::Background;
    ReplayEvent size = event(Kind::Size, 3);
    size.size = {360, 640}, size.area = vt::Rect(0, 10.25f, 640, 1100);
    ReplayEvent step = event(Kind::Step, 3);
    step.step = 0.0213f;
    ReplayEvent message = event(Kind::Message, 3);
    message.a = 8, message.text = "1 2", message.answer = "{\"icons\":[\"x y\"]}\n";
    ReplayEvent post = event(Kind::Post, 3);
    post.a = 514, post.b = 1, post.step = 2, post.text = "";
    ReplayEvent clock = event(Kind::Clock, 3);
    clock.time = 1798000000;
    ReplayEvent check = event(Kind::Check, 4);
    check.digest = {12, 1034, 27, 12, 0xDEADBEEF};
    file.events = {touch, key, app, size, step, message, post, clock, check, event(Kind::End, 4)};
    return file;
}

std::string text(const ReplayFile& file) {
    std::string out = ReplayFile::formatHeader(file);
    for (const ReplayEvent& e : file.events) out += ReplayFile::formatEvent(e);
    return out;
}

TEST(ReplayFileTest, EveryRecordReadsBackAsWritten) {
    const ReplayFile written = sample();
    ReplayFile read;
    std::string error;
    ASSERT_TRUE(read.parse(text(written), error)) << error;
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.host, "demo");
    EXPECT_EQ(read.frameWidth, 720);
    EXPECT_EQ(read.lrand48State, written.lrand48State);
    EXPECT_EQ(read.store, written.store);
    ASSERT_EQ(read.events.size(), written.events.size());
    for (size_t i = 0; i < read.events.size(); ++i) {
        const ReplayEvent &r = read.events[i], &w = written.events[i];
        SCOPED_TRACE(static_cast<char>(w.kind));
        EXPECT_EQ(r.kind, w.kind);
        EXPECT_EQ(r.frame, w.frame);
        EXPECT_EQ(r.a, w.a);
        EXPECT_EQ(r.b, w.b);
        // Floats come back exactly: a replay steps the very same numbers.
        EXPECT_EQ(r.at.x, w.at.x);
        EXPECT_EQ(r.at.y, w.at.y);
        EXPECT_EQ(r.step, w.step);
        EXPECT_EQ(r.area.origin.y, w.area.origin.y);
        EXPECT_EQ(r.size.width, w.size.width);
        EXPECT_EQ(r.text, w.text);
        EXPECT_EQ(r.answer, w.answer);
        EXPECT_EQ(r.time, w.time);
        EXPECT_EQ(r.digest, w.digest);
    }
    EXPECT_TRUE(read.ended());
    EXPECT_EQ(read.frames(), 4u);
}

TEST(ReplayFileTest, DamageIsAnErrorAtItsOffset) {
    const std::string good = text(sample());
    const size_t header = ReplayFile::formatHeader(sample()).size();
    const size_t lastRecord = good.rfind("4 E\n");
    const size_t check = good.rfind("4 X ");
    struct Case {
        const char* name;
        std::string text;
        size_t offset;
        const char* says;
    };
    const Case cases[] = {
        {"not a replay", "PNG\n" + good, 0, "expected 'vantorra-replay'"},
        {"a later format", "vantorra-replay 2\n" + good.substr(good.find('\n') + 1), 18, "format 2"},
        {"cut in the header", good.substr(0, header - 4), header - 6, "expected 'begin'"},
        {"cut inside a record", good.substr(0, check + 6), check + 6, "expected a space"},
        {"a string past the end", good.substr(0, header) + "0 M 1 99:abc 0:\n", header + 9, "past the end"},
        {"frames going backwards", good.substr(0, lastRecord) + "2 K 6 1\n", lastRecord, "backwards"},
        {"an unknown record", good.substr(0, header) + "0 Q 1\n", header + 2, "unknown record"},
        {"a number that is not finite", good.substr(0, header) + "0 D nan\n", header + 4, "finite"},
        {"a record after the end", good + "4 K 6 1\n", good.size(), "after the end"},
        {"a size of no pixels", good.substr(0, header) + "0 S 0 640 0 0 0 0\n", header + 17, "1 to 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayFile file;
        std::string error;
        EXPECT_FALSE(file.parse(c.text, error));
        EXPECT_EQ(error.rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // A session killed between two writes stops after a whole record: it reads, and plays up to there.
    ReplayFile killed;
    std::string error;
    ASSERT_TRUE(killed.parse(good.substr(0, lastRecord), error)) << error;
    EXPECT_FALSE(killed.ended());
    EXPECT_EQ(killed.frames(), 4u);
}

class ReplayProgramTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // Runs the program to its end; its exit status, stdout and stderr.
    struct Run {
        int status;
        std::string out, err;
    };
    Run run(const std::vector<std::string>& args, double seconds = 120) {
        Program program(args, path("err.txt"), "", path("out.txt"));
        int status = program.wait(seconds);
        return {status, readText(path("out.txt")), readText(path("err.txt"))};
    }
    static int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    vt::testing::TempDir dir{"vt-replay"};
};

// A round played by taps: start, four floors, Back to the pause dialog and on again.
constexpr const char* kRound =
    "9 tap 320 523\n11 tap 580 738\n13.8 tap 320 400\n16.6 tap 320 400\n18 back\n19 back\n"
    "21.8 tap 320 400\n30.7 tap 320 400\n";

TEST_F(ReplayProgramTest, ASessionReplaysAndAPlantedChangeIsFoundAtItsFrame) {
    const std::string script = dir.write("round.txt", kRound);
    Run recorded = run({"--headless", "--no-gl", "--frames", "2100", "--data-dir", path("data"), "--script",
                        script, "--record", path("round.vtreplay")});
    ASSERT_EQ(exitCode(recorded.status), 0) << recorded.err;

    Run replayed = run({"--replay", path("round.vtreplay")});
    EXPECT_EQ(exitCode(replayed.status), 0) << replayed.err;
    EXPECT_EQ(replayed.out, "replay: matches (2100 frames)\n");

    // The purse the recording saw at 30 s, planted higher: the replay stops there and says so.
    std::string original = readText(path("round.vtreplay"));
    std::smatch check;
    ASSERT_TRUE(std::regex_search(original, check, std::regex("\n1800 X (\\d+) (\\d+) ")));
    std::string planted = original;
    planted.replace(static_cast<size_t>(check.position(2)), static_cast<size_t>(check.length(2)),
                    std::to_string(std::stoi(check[2]) + 2));
    std::ofstream(path("planted.vtreplay"), std::ios::binary) << planted;
    Run differs = run({"--replay", path("planted.vtreplay")});
    EXPECT_EQ(exitCode(differs.status), 1);
    EXPECT_NE(differs.out.find("replay: differs at frame 1800 (30.00 s of game time): purse " +
                               std::string(check[2]) + " (recorded "),
              std::string::npos)
        << differs.out;

    // Another version's recording is refused unless asked, in one line.
    std::string other = original;
    other.replace(other.find("version 5:"), 15, "version 5:0.0.1");
    std::ofstream(path("other.vtreplay"), std::ios::binary) << other;
    Run refused = run({"--replay", path("other.vtreplay")});
    EXPECT_EQ(exitCode(refused.status), 2);
    EXPECT_NE(refused.err.find("recorded by version 0.0.1"), std::string::npos) << refused.err;
    EXPECT_EQ(exitCode(run({"--replay", path("other.vtreplay"), "--replay-any-version"}).status), 0);

    // A host message the recording does not have is a difference too, named with both codes.
    std::string message = original;
    size_t first = message.find(" M 770 ");
    ASSERT_NE(first, std::string::npos);
    message.replace(first, 7, " M 771 ");
    std::ofstream(path("message.vtreplay"), std::ios::binary) << message;
    Run otherMessage = run({"--replay", path("message.vtreplay")});
    EXPECT_EQ(exitCode(otherMessage.status), 1);
    EXPECT_NE(otherMessage.out.find("the game sent host message 770 '' where the recording has 771"),
              std::string::npos)
        << otherMessage.out;

    // A damaged file is an error with its offset, never a crash.
    std::ofstream(path("cut.vtreplay"), std::ios::binary) << original.substr(0, original.size() - 3);
    Run cut = run({"--replay", path("cut.vtreplay")});
    EXPECT_EQ(exitCode(cut.status), 2);
    EXPECT_NE(cut.err.find("is damaged at offset " + std::to_string(original.size() - 3)), std::string::npos)
        << cut.err;
}

// SIGKILL loses what was not yet written; a fatal signal writes it and says where the replay is. Either
// way the replay plays back up to where the session stopped.
TEST_F(ReplayProgramTest, KilledAndCrashedSessionsLeaveAReplayThatPlays) {
    for (int signal : {SIGKILL, SIGSEGV}) {
        SCOPED_TRACE(signal);
        const std::string file = path("session-" + std::to_string(signal) + ".vtreplay");
        Program program({"--headless", "--no-gl", "--autoplay", "--frames", "2000000", "--data-dir",
                         path("data-" + std::to_string(signal)), "--record", file},
                        path("err.txt"));
        // Some seconds of play on file first (each second's checksum is written at once).
        for (int i = 0; i < 6000; ++i) {
            std::string recorded = readText(file);
            if (std::count(recorded.begin(), recorded.end(), 'X') >= 20) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(program.pid, signal);
        int status = program.wait();
        if (signal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            // Ended by the signal, or by a sanitizer's report (it had the signal before the recorder).
            EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_NE(readText(path("err.txt")).find("the replay of this session is in " + file),
                      std::string::npos);
        }
        ReplayFile left;
        std::string error;
        ASSERT_TRUE(left.load(file, error)) << error;
        EXPECT_FALSE(left.ended());
        EXPECT_GE(left.frames(), 1200u);
        Run replayed = run({"--replay", file});
        EXPECT_EQ(exitCode(replayed.status), 0) << replayed.err;
        EXPECT_EQ(replayed.out, "replay: matches (" + std::to_string(left.frames()) +
                                    " frames; the recording stops there)\n");
    }
}

TEST_F(ReplayProgramTest, TheDataFolderKeepsTheLastSessions) {
    const fs::path replays = dir.path() / "data" / "replays";
    auto sessions = [&] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(replays, ec)) names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> once = {"--headless", "--no-gl",    "--frames",
                                           "3",          "--data-dir", path("data")};
    for (int i = 0; i < ReplayFolder::kKeep + 2; ++i) ASSERT_EQ(exitCode(run(once).status), 0);
    const std::vector<std::string> kept = sessions();
    EXPECT_EQ(kept.size(), static_cast<size_t>(ReplayFolder::kKeep));

    std::vector<std::string> without = once;
    without.push_back("--no-replays");
    ASSERT_EQ(exitCode(run(without).status), 0);
    EXPECT_EQ(sessions(), kept);

    Run newest = run({"--replay", kept.back()});
    EXPECT_EQ(newest.out, "replay: matches (3 frames)\n") << newest.err;
}

}  // namespace

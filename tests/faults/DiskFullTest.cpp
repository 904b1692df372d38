// The data folder's disk fills and empties at random moments of autoplay, again and again, and the game
// now and then ends and starts again while it is full. Every durable commit must be in the store, the
// game must start from the purse the store holds (a start that could not open the store once played a
// fresh 1000 coins and wrote them over the real purse), and the best score must never fall.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "app/GameServices.h"
#include "data/DataHelper.h"
#include "data/UsualHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "faults/FaultRun.h"
#include "support/ScopedTmpfs.h"
#include "support/TempDir.h"

namespace {

using vt::testing::Child;
using State = std::map<std::string, std::string>;

constexpr const char* kMissing = "\x01missing";
constexpr int kStartPurse = 50000;

struct RunLog {
    std::vector<vt::KeyValueStore::Entries> durable;
    int begun = 0;  // commits begun, durable or not
};

RunLog readLog(const std::string& path) {
    RunLog log;
    std::istringstream in(vt::testing::readFile(path));
    for (std::string line; std::getline(in, line);) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        if (doc.HasParseError() || !doc.IsObject()) break;
        if (!doc["written"].GetBool()) {
            ++log.begun;
            continue;
        }
        vt::KeyValueStore::Entries entries;
        for (const auto& m : doc["set"].GetObject())
            entries[m.name.GetString()] =
                m.value.IsNull() ? std::nullopt : std::optional<std::string>(m.value.GetString());
        log.durable.push_back(entries);
    }
    return log;
}

// An integer value as the game reads it from its stored text.
int decoded(const std::string& text) {
    DataHelper* helper = DataHelper::getInstance();
    // The -1 marker (and damage) reads as 0.
    return std::max(0, helper->getEncodeNum(UsualHelper::parseInt(helper->Base64ParseData(text))));
}

// Waits (a guard only) for a file the program writes.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 6000; ++i) {
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) > 0 && !ec) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class DiskFullTest : public ::testing::Test {
protected:
    void TearDown() override { GameServices::end(); }

    // The store as the next start opens it.
    State readStore(const std::string& folder, const State& keys) {
        vt::KeyValueStore::closeInstance();
        vt::FileUtils::getInstance()->setWritablePath(folder);
        State now;
        for (const auto& entry : keys)
            now[entry.first] = vt::KeyValueStore::getInstance()->getStringForKey(entry.first, kMissing);
        vt::KeyValueStore::closeInstance();
        return now;
    }

    vt::testing::TempDir logs{"vt-full-logs"};
};

TEST_F(DiskFullTest, TheDiskFillingAndEmptyingDuringPlayLosesNothingAndWritesNothingUnread) {
    vt::testing::ScopedTmpfs disk("vt-full", 1024);
    if (!disk.skipReason().empty()) {
        std::printf("full disk skipped: %s\n", disk.skipReason().c_str());
        GTEST_SKIP() << disk.skipReason();
    }
    const int cycles = vt::testing::faultCount("FULL_CYCLES", 6);
    std::mt19937 random(20270102);
    auto pause = [&](int most) {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(50, most)(random)));
    };

    // A player with something to lose.
    vt::FileUtils::getInstance()->setWritablePath(disk.path());
    DataHelper::getInstance()->setIntBykey(7, kStartPurse);
    vt::KeyValueStore::closeInstance();
    State expected = readStore(disk.path(), {{"Zuzez7", ""}});

    int cycle = 0, runs = 0, startedFull = 0, durable = 0, refused = 0, lowestPurse = kStartPurse, best = 0;
    int unsaved = 0, recovered = 0;  // lines: saving stopped, saving again
    bool full = false;
    while (cycle < cycles) {
        const std::string log = (logs.path() / ("commits-" + std::to_string(runs) + ".jsonl")).string();
        const std::string dump = (logs.path() / ("start-" + std::to_string(runs) + ".json")).string();
        const std::string script = logs.write("script.txt", "1 dump " + dump + "\n");
        startedFull += full;
        // SIGTERM ends each run within seconds; the frame cap only stops one that is never sent it.
        Child child({"--headless", "--no-gl", "--mute", "--autoplay=" + std::to_string(runs + 1), "--frames",
                     "1000000", "--data-dir", disk.path(), "--store-log", log, "--script", script},
                    (logs.path() / "out.txt").string(), (logs.path() / "err.txt").string());
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(waitForFile(dump)) << "run " << runs << " never came to its first second";
        // What the game plays with is what the store holds.
        rapidjson::Document start;
        start.Parse(vt::testing::readFile(dump).c_str());
        ASSERT_TRUE(start.IsObject());
        EXPECT_EQ(start["config"]["coinCount"].GetInt(), decoded(expected["Zuzez7"]))
            << "run " << runs << (full ? " (started on a full disk)" : "");

        for (int inRun = std::uniform_int_distribution<int>(1, 2)(random); inRun > 0 && cycle < cycles;
             --inRun, ++cycle) {
            if (full) {
                pause(600);
                disk.makeRoom();
                full = false;
            }
            pause(600);
            disk.fill();
            full = true;
        }
        // Ends full or with room, as it falls; the next run then starts the same way.
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            pause(400);
            disk.makeRoom();
            full = false;
        }
        pause(400);
        child.signal(SIGTERM);
        child.wait();

        const RunLog commits = readLog(log);
        for (const auto& entries : commits.durable) {
            for (const auto& [key, value] : entries) {
                expected[key] = value ? *value : kMissing;
                if (key == "Zuzez7" && value) lowestPurse = std::min(lowestPurse, decoded(*value));
                if (key == "Zuzez9" && value) {
                    EXPECT_GE(decoded(*value), best) << "run " << runs << " wrote a lower best score";
                    best = std::max(best, decoded(*value));
                }
            }
        }
        durable += static_cast<int>(commits.durable.size());
        refused += commits.begun - static_cast<int>(commits.durable.size());
        // Read with room, as a later start would: every durable commit is there.
        const bool wasFull = full;
        disk.makeRoom();
        EXPECT_EQ(readStore(disk.path(), expected), expected) << "run " << runs;
        const std::string errors = vt::testing::readFile((logs.path() / "err.txt").string());
        EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("left untouched"), std::string::npos) << errors;
        for (size_t at = 0; (at = errors.find("not being saved", at)) != std::string::npos; ++at) ++unsaved;
        for (size_t at = 0; (at = errors.find("being saved again", at)) != std::string::npos; ++at)
            ++recovered;
        if (wasFull) disk.fill();
        ++runs;
    }
    disk.makeRoom();
    std::printf(
        "full disk %d cycles over %d runs (%d started on a full disk): %d durable commits kept, %d "
        "commits refused by the full disk; saving stopped %d times and came back %d times; every start "
        "read the stored purse; lowest purse stored %d, best score %d never fell\n",
        cycles, runs, startedFull, durable, refused, unsaved, recovered, lowestPurse, best);
    EXPECT_GT(durable, 0);
}

}  // namespace

// The program killed (SIGKILL) at random moments of play, again and again on one data folder. Each run
// logs every store commit before it starts and once it is durable (--store-log); between runs the store
// is read as the next start reads it. It must open without being set aside, hold every durable commit,
// and of the commit the kill interrupted either all of it or none (a reward paid whole or not at all).
// Coins, the best score, the styles, the switches and the mini-game board are all such commits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "app/GameServices.h"
#include "data/DataHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "faults/FaultRun.h"
#include "minigame/NumberLayer.h"
#include "support/TempDir.h"

namespace {

using Entries = vt::KeyValueStore::Entries;
using vt::testing::Child;

constexpr const char* kMissing = "\x01missing";

struct Commits {
    std::vector<Entries> durable;   // in order
    std::optional<Entries> broken;  // begun and never reported durable
    int lines = 0;
};

Commits readLog(const std::string& path) {
    Commits commits;
    std::istringstream in(vt::testing::readFile(path));
    std::string line;
    std::optional<Entries> begun;
    while (std::getline(in, line)) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        // The kill may cut only the line being written, which is the last.
        if (doc.HasParseError() || !doc.IsObject()) break;
        ++commits.lines;
        Entries entries;
        for (const auto& m : doc["set"].GetObject())
            entries[m.name.GetString()] =
                m.value.IsNull() ? std::nullopt : std::optional<std::string>(m.value.GetString());
        if (doc["written"].GetBool()) {
            EXPECT_TRUE(begun && *begun == entries) << "a commit reported durable was never begun: " << line;
            commits.durable.push_back(entries);
            begun.reset();
        } else {
            EXPECT_FALSE(begun) << "a commit began before the last one ended";
            begun = entries;
        }
    }
    commits.broken = begun;
    return commits;
}

void applyCommit(std::map<std::string, std::string>& state, const Entries& entries) {
    for (const auto& [key, value] : entries) state[key] = value ? *value : kMissing;
}

class KillTest : public ::testing::Test {
protected:
    void TearDown() override { GameServices::end(); }

    std::string file(const std::string& name) const { return (data.path() / name).string(); }

    // A scripted visit that buys the second style, switches the music and slides the mini-game's tiles
    // for a long while, so that kills land on those writes too.
    std::string miniGameScript() {
        std::string text = "10 tap 144 1083\n10.5 drag 540 240 100 240 0.3\n12 tap 320 540\n14 tap 110 518\n";
        const char* keys[] = {"left", "up", "right", "down"};
        for (int i = 0; i < 400; ++i)
            text += std::to_string(16 + i * 0.1) + " key " + keys[(i * 7 / 3) % 4] + "\n";
        text += "57 back\n58 tap 144 1083\n59 quit\n";
        return data.write("minigame.txt", text);
    }

    // What the next start reads, key by key, with the store opened as the program opens it.
    std::map<std::string, std::string> readStore(const std::map<std::string, std::string>& keys) {
        vt::KeyValueStore::closeInstance();
        vt::FileUtils::getInstance()->setWritablePath(file("progress"));
        vt::KeyValueStore* store = vt::KeyValueStore::getInstance();
        std::map<std::string, std::string> now;
        for (const auto& entry : keys) now[entry.first] = store->getStringForKey(entry.first, kMissing);
        return now;
    }

    vt::testing::TempDir data{"vt-kill"};
};

TEST_F(KillTest, EveryKillLeavesTheStoreOpenWithAllItsDurableCommitsAndNoHalfCommit) {
    const int kills = vt::testing::faultCount("KILLS", 6);
    std::mt19937 random(20261224);
    const std::string folder = file("progress");
    std::filesystem::create_directories(folder);
    const std::string script = miniGameScript();
    std::map<std::string, std::string> expected;  // every key ever written, as the store must hold it
    int durable = 0, interrupted = 0, applied = 0, exited = 0;
    for (int run = 0; run < kills; ++run) {
        std::vector<std::string> args{"--headless", "--no-gl",     "--mute",
                                      "--host",     "demo",        "--data-dir",
                                      folder,       "--store-log", file("commits.jsonl")};
        // Most runs play rounds; every third one plays the style, the switch and the mini-game.
        if (run % 3 == 2) {
            args.insert(args.end(), {"--script", script});
        } else {
            args.push_back("--autoplay=" + std::to_string(run + 1));
        }
        Child child(args, file("out.txt"), file("err.txt"));
        ASSERT_TRUE(child.started());
        // The scripted visit lasts about 0.4 s, an autoplay run until it is killed.
        const int longest = run % 3 == 2 ? 450 : 1500;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, longest)(random)));
        exited += !child.kill();

        Commits commits = readLog(file("commits.jsonl"));
        std::string errors = vt::testing::readFile(file("err.txt"));
        EXPECT_EQ(errors, "") << "run " << run << " said something";
        for (const Entries& entries : commits.durable) applyCommit(expected, entries);
        std::map<std::string, std::string> withBroken = expected;
        if (commits.broken) applyCommit(withBroken, *commits.broken);
        std::map<std::string, std::string> withoutBroken = withBroken;
        for (auto& [key, value] : withoutBroken) value = expected.count(key) ? expected[key] : kMissing;
        std::map<std::string, std::string> now = readStore(withBroken);
        for (const auto& path : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(path.path().filename().string().find("damaged"), std::string::npos)
                << "run " << run << " left the store set aside: " << path.path();

        // Every key as the durable commits left it, and the interrupted commit all there or not at all.
        bool whole = commits.broken && now == withBroken && now != withoutBroken;
        EXPECT_TRUE(now == withoutBroken || whole)
            << "run " << run << ": the store lost a durable commit or holds part of the interrupted one";
        if (now != withoutBroken && !whole)
            for (const auto& [key, value] : now)
                if (value != withoutBroken[key])
                    ADD_FAILURE() << key << ": stored '" << value << "', durable '" << withoutBroken[key]
                                  << "', interrupted '" << withBroken[key] << "'";
        expected = whole ? withBroken : withoutBroken;
        applied += whole;
        durable += static_cast<int>(commits.durable.size());
        interrupted += commits.broken ? 1 : 0;
    }

    // The progress the last kill left, as the game reads it.
    vt::KeyValueStore::closeInstance();
    DataHelper::FreeInstance();
    vt::FileUtils::getInstance()->setWritablePath(folder);
    DataHelper* values = DataHelper::getInstance();
    std::printf(
        "kills %d (exited first %d): %d durable commits checked, %d kills inside a commit (%d of them "
        "kept whole, the rest not at all); coins %d, best %d, board '%s'\n",
        kills, exited, durable, interrupted, applied, values->getIntByKey(7, 1000), values->getIntByKey(9, 0),
        vt::KeyValueStore::getInstance()->getStringForKey(NumberLayer::kStoreKey, "").c_str());
    DataHelper::FreeInstance();
    EXPECT_GT(durable, 0);
}

}  // namespace

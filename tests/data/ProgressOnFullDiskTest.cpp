// The purse on a disk that fills, turns read-only and gets its space back, in every order, with restarts
// between: a start that cannot write the store still plays from it, and nothing the store held is ever
// replaced by values that were not read from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "data/DataFixture.h"
#include "support/ScopedTmpfs.h"

namespace {

enum class Event { Full, ReadOnly, SpaceBack, Restart };

const char* name(Event e) {
    switch (e) {
        case Event::Full:
            return "full";
        case Event::ReadOnly:
            return "read-only";
        case Event::SpaceBack:
            return "space back";
        case Event::Restart:
            return "restart";
    }
    return "?";
}

class ProgressOnFullDiskTest : public DataFixture {
protected:
    // A restart as the program does it: the store closed, the progress loaded again.
    void start() {
        vt::KeyValueStore::closeInstance();
        Config::FreeInstance();
        MusicHelper::FreeInstance();
        config()->loadDate();
    }
    // Coins earned in play; what was saved is what the next start must read.
    void earn(int coins) {
        config()->setCoinCount(config()->coinCount + coins);
        if (store()->isSaving()) saved = config()->coinCount;
    }

    int saved = 0;
};

TEST_F(ProgressOnFullDiskTest, EveryOrderOfFullReadOnlySpaceBackAndRestartKeepsThePurse) {
    vt::testing::ScopedTmpfs disk("vt-full", 256);
    if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
    vt::FileUtils::getInstance()->setWritablePath(disk.path());

    std::array<Event, 4> order{Event::Full, Event::ReadOnly, Event::SpaceBack, Event::Restart};
    do {
        std::string steps;
        for (Event e : order) steps += std::string(" ") + name(e);
        SCOPED_TRACE("order:" + steps);
        vt::KeyValueStore::closeInstance();
        disk.clear();
        start();
        config()->setCoinCount(50000);
        saved = 50000;
        for (Event e : order) {
            switch (e) {
                case Event::Full:
                    disk.fill();
                    break;
                case Event::SpaceBack:
                    disk.makeRoom();
                    ASSERT_TRUE(disk.setReadOnly(false));
                    break;
                case Event::ReadOnly:
                    // A folder turns read-only under a running game only through a restart here: the
                    // kernel refuses while the store is open for writing.
                    vt::KeyValueStore::closeInstance();
                    ASSERT_TRUE(disk.setReadOnly(true));
                    [[fallthrough]];
                case Event::Restart:
                    testing::internal::CaptureStderr();
                    start();
                    testing::internal::GetCapturedStderr();
                    EXPECT_EQ(config()->coinCount, saved) << "after " << name(e);
                    break;
            }
            testing::internal::CaptureStderr();
            earn(100);
            testing::internal::GetCapturedStderr();
        }
        disk.makeRoom();
        ASSERT_TRUE(disk.setReadOnly(false));
        testing::internal::CaptureStderr();
        earn(100);
        testing::internal::GetCapturedStderr();
        start();
        EXPECT_EQ(saved, config()->coinCount);
        EXPECT_GE(config()->coinCount, 50100);
    } while (std::next_permutation(order.begin(), order.end()));
    vt::KeyValueStore::closeInstance();
}

}  // namespace

// Frame times: nearest-rank percentiles, and the per-frame file a run writes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FrameTimes.h"
#include "support/TempDir.h"

namespace {

using vt::FrameTimes;

// Checks the percentile arithmetic on fixed samples, then writes a short recording to a temporary
// folder and reads it back line by line.
TEST(FrameTimesTest, PercentilesAreTheSamplesAtTheirRank) {
    std::vector<float> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(float(i));  // unsorted on purpose
    struct Case {
        std::vector<float> samples;
        double median, p95, p99;
    };
    // The rank is the share times the count, rounded up. With 20 samples p95 is rank 19, still 1,
    // and p99 is rank 19.8, so 20, the stall. No samples give zeros.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{7}, 7, 7, 7},
        {{1, 2}, 1, 2, 2},
        {hundred, 50, 95, 99},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 40}, 1, 1, 40},  // one stall in 20
    };
    for (const Case& c : cases) {
        FrameTimes::Percentiles p = FrameTimes::percentiles(c.samples);
        EXPECT_EQ(p.median, c.median) << c.samples.size();
        EXPECT_EQ(p.p95, c.p95) << c.samples.size();
        EXPECT_EQ(p.p99, c.p99) << c.samples.size();
    }
}

TEST(FrameTimesTest, TheFileHoldsALineAFrameInMilliseconds) {
    vt::testing::TempDir dir{"vt-frame-times"};
    const std::string file = (dir.path() / "times.txt").string();
    FrameTimes times;
    ASSERT_TRUE(times.start(file, false));
    // Times go in as seconds and come out as milliseconds with three decimals; the overdraw figure
    // is written unscaled.
    times.add(1.0 / 60, 0.004, 1.5);
    times.add(0.020, 0.0125, 2.25);
    ASSERT_TRUE(times.finish());
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"frame_ms busy_ms overdraw", "16.667 4.000 1.500",
                                               "20.000 12.500 2.250"}));
    // A file in a folder that does not exist makes start report failure.
    EXPECT_FALSE(FrameTimes().start((dir.path() / "no" / "such.txt").string(), true));
}

}  // namespace

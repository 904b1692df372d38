// Options and the messages bad ones get.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, GoodOptions) {
    CommandLine options;
    std::string error;
    // Asserted, not expected: after a refused line the checks below would only compare half-filled
    // options.
    ASSERT_TRUE(
        options.parse({"--window", "1536x2048", "--host", "demo", "--headless", "--frames", "160", "--mute",
                       "--screenshot", "out.png", "--data-dir", "/tmp/x", "--stats", "--fixed-step"},
                      error))
        << error;
    EXPECT_EQ(options.windowWidth, 1536);
    EXPECT_EQ(options.windowHeight, 2048);
    EXPECT_EQ(options.host, "demo");
    EXPECT_TRUE(options.headless && options.mute && options.stats);
    EXPECT_EQ(options.frames, 160);
    // Paths are the working folder's, taken there once.
    EXPECT_EQ(options.screenshot, (std::filesystem::current_path() / "out.png").string());
    // This path is absolute already, so it is expected back as given, unlike the relative
    // screenshot name above.
    EXPECT_EQ(options.dataDir, "/tmp/x");
    // Read through platformOptions, so the check also covers handing the switch on to the engine.
    EXPECT_TRUE(options.platformOptions().fixedStep);
}

TEST(CommandLineTest, AutoplayTakesAnOptionalSeedAndLimits) {
    // What each line should leave behind. 0 rounds or floors means that no limit was given, but
    // blunders needs -1 for that, because 0 is a value a player may ask for, as the last case
    // does.
    struct Case {
        std::vector<std::string> args;
        unsigned seed;
        int rounds, floors;
        int blunders = -1;
    };
    // A bare --autoplay gets seed 1, while --autoplay=0 must keep its 0 and not fall back to that
    // default.
    const Case cases[] = {{{"--autoplay"}, 1, 0, 0},
                          {{"--autoplay=42", "--rounds", "3"}, 42, 3, 0},
                          {{"--autoplay=0", "--floors", "1000"}, 0, 0, 1000},
                          {{"--autoplay", "--blunders", "0", "--floors", "100"}, 1, 0, 100, 0}};
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        ASSERT_TRUE(options.parse(c.args, error)) << error;
        EXPECT_TRUE(options.autoplay);
        EXPECT_EQ(options.autoplaySeed, c.seed) << c.args[0];
        EXPECT_EQ(options.rounds, c.rounds) << c.args[0];
        EXPECT_EQ(options.floors, c.floors) << c.args[0];
        EXPECT_EQ(options.blunders, c.blunders) << c.args[0];
    }
}

// The size after --window is optional here: the next word is another option, so it must not be
// swallowed as a size, and the width stays 0. Without --replay, the second and third lines'
// --screenshot and --no-gl are refused for want of --frames and --headless, as the bad cases below
// show.
TEST(CommandLineTest, AReplayTakesABareWindowAndAScreenshotWithoutFrames) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(options.parse({"--replay", "a.vtreplay", "--window", "--replay-any-version"}, error))
        << error;
    EXPECT_TRUE(options.window);
    EXPECT_EQ(options.windowWidth, 0);
    EXPECT_TRUE(options.replayAnyVersion);
    CommandLine shot;
    EXPECT_TRUE(shot.parse({"--replay", "a.vtreplay", "--screenshot", "end.png"}, error)) << error;
    CommandLine bare;
    EXPECT_TRUE(bare.parse({"--replay", "a.vtreplay", "--no-gl"}, error)) << error;
}

TEST(CommandLineTest, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // A word starting with two dashes is not taken as a value, so --script followed by --mute
    // lacks one. A single dash is: -3 reaches --frames and is refused for its range.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--window", "640"}, "WIDTHxHEIGHT"},
        {{"--window", "0x10"}, "WIDTHxHEIGHT"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-3"}, "positive"},
        {{"--host", "cloud"}, "'cloud'"},
        {{"--frames"}, "needs a value"},
        {{"--script", "--mute"}, "needs a value"},
        {{"--no-gl"}, "--headless"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--autoplay=x"}, "'x'"},
        {{"--autoplay=-1"}, "'-1'"},
        {{"--rounds", "2"}, "--autoplay"},
        {{"--floors", "20"}, "--autoplay"},
        {{"--autoplay", "--floors", "x"}, "'x'"},
        {{"--autoplay", "--rounds", "0"}, "positive"},
        {{"--autoplay", "--blunders", "101"}, "'101'"},
        {{"--blunders", "3"}, "--autoplay"},
        {{"--record"}, "needs a value"},
        {{"--replay", "a.vtreplay", "--script", "s.txt"}, "--script does not go with --replay"},
        {{"--replay", "a.vtreplay", "--autoplay"}, "--autoplay does not go"},
        {{"--replay", "a.vtreplay", "--window", "360x640"}, "--window WxH does not go"},
        {{"--replay", "a.vtreplay", "--record", "b.vtreplay"}, "--record does not go"},
        {{"--replay", "a.vtreplay", "--window", "--headless"}, "--headless does not go"},
        {{"--replay-any-version"}, "only goes with --replay"},
    };
    // Each case gets a fresh object and error text, so nothing set by an earlier line can make a
    // later one pass.
    for (const auto& c : cases) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(options.parse(c.args, error)) << c.args[0];
        // Only a fragment is compared, so a message may be reworded as long as it still names the
        // culprit.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace

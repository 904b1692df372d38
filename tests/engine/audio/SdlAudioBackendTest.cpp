// The SDL2_mixer backend on SDL's dummy audio driver: ids on channels, effects that end, music states,
// unreadable files, and the fall-back to silence when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Report.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using vt::AudioBackend;
using vt::SdlAudioBackend;
using State = AudioBackend::State;
using vt::testing::ScopedEnv;
using vt::testing::TempDir;

namespace {

// A mono 16-bit sine tone as a WAV file, which SDL2_mixer loads as a chunk and as music.
void writeTone(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    // The cast drops the fraction: 0.15 s at 22050 Hz is 3307.5, so 3307 samples are written.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // These copy the bytes in the machine's own order, which matches the little-endian fields of a
    // WAV file on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 36 header bytes (4 for WAVE, 24 for the format chunk,
    // 8 for the data header) plus two bytes per sample. For 3307 samples that is 6650.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM (1), one channel, the sample rate, bytes per second,
    // 2 bytes per sample frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A step of 0.06 radians per sample makes about 210 Hz. Samples go through int16_t first
    // because converting a negative floating-point value straight to an unsigned type is
    // undefined.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    // The short tone is for an effect that has to run out during the test, the long one for sounds
    // that should still be playing when they are checked.
    void SetUp() override {
        shortTone_ = (root_.path() / "short.wav").string();
        longTone_ = (root_.path() / "long.wav").string();
        writeTone(shortTone_, 0.15);
        writeTone(longTone_, 3.0);
    }

    std::unique_ptr<AudioBackend> openBackend() {
        // create() hands back the silent backend when no device opens, so the name tells which one
        // came. Null makes the calling test skip, as the silent one would prove nothing about SDL.
        auto backend = SdlAudioBackend::create();
        if (std::string(backend->getName()) != "sdl") return nullptr;
        return backend;
    }

    // Set while the fixture is constructed, so the dummy driver is already chosen when a test
    // opens the backend.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy", false};
    TempDir root_{"vt-sdl-audio"};
    std::string shortTone_;
    std::string longTone_;
};

TEST_F(SdlAudioBackendTest, EffectsKeepTheirIdsUntilTheyEndOrStop) {
    auto backend = openBackend();
    if (!backend) GTEST_SKIP() << "no audio device, even the dummy one";

    ASSERT_TRUE(backend->playEffect(1, shortTone_, false));
    ASSERT_TRUE(backend->playEffect(2, longTone_, true));
    EXPECT_EQ(backend->getEffectState(1), State::Playing);
    backend->pauseEffect(2);
    EXPECT_EQ(backend->getEffectState(2), State::Paused);
    backend->resumeEffect(2);
    EXPECT_EQ(backend->getEffectState(2), State::Playing);

    // The one-shot runs out on its own; its id then answers "stopped" while the loop goes on.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Real playback time has to pass here, so the state is polled every 20 ms. The five-second
    // deadline keeps a tone that never ends from hanging the test, and the check after the loop
    // then fails.
    while (backend->getEffectState(1) != State::Stopped && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(backend->getEffectState(1), State::Stopped);
    EXPECT_EQ(backend->getEffectState(2), State::Playing);
    // A new effect may reuse the ended one's channel; the old id must not follow it.
    ASSERT_TRUE(backend->playEffect(3, longTone_, false));
    EXPECT_EQ(backend->getEffectState(1), State::Stopped);
    // Stopping through the ended id must do nothing, even if effect 3 now plays on the channel
    // that id once had.
    backend->stopEffect(1);
    EXPECT_EQ(backend->getEffectState(3), State::Playing);

    backend->pauseAllEffects();
    EXPECT_EQ(backend->getEffectState(2), State::Paused);
    EXPECT_EQ(backend->getEffectState(3), State::Paused);
    backend->resumeAllEffects();
    backend->stopEffect(2);
    EXPECT_EQ(backend->getEffectState(2), State::Stopped);
    EXPECT_EQ(backend->getEffectState(3), State::Playing);
    // Effect 3 is still playing this file, so unloading has to stop it as well.
    backend->unloadEffect(longTone_);
    EXPECT_EQ(backend->getEffectState(3), State::Stopped);
}

TEST_F(SdlAudioBackendTest, ChannelsGrowThenTheOldestOneShotGivesWay) {
    auto backend = openBackend();
    if (!backend) GTEST_SKIP() << "no audio device, even the dummy one";

    // Every start must succeed, also once the channels have run out. The tone lasts three seconds,
    // so id 1 is stopped by being pushed out and not by reaching its end.
    for (unsigned id = 1; id <= 100; ++id) ASSERT_TRUE(backend->playEffect(id, longTone_, false)) << id;
    EXPECT_EQ(backend->getEffectState(1), State::Stopped);
    EXPECT_EQ(backend->getEffectState(100), State::Playing);

    backend->stopAllEffects();
    EXPECT_EQ(backend->getEffectState(100), State::Stopped);
    // The ids begin above those used before, so none is repeated. The loop ends at the first
    // refused start, which makes id - 200 the number of loops that did start.
    unsigned id = 200;
    while (backend->playEffect(id, longTone_, true)) ++id;
    EXPECT_EQ(id - 200, unsigned{SdlAudioBackend::kMaxChannels});  // loops fill every channel, none gives way
    EXPECT_EQ(backend->getEffectState(200), State::Playing);
}

TEST_F(SdlAudioBackendTest, MusicStates) {
    auto backend = openBackend();
    if (!backend) GTEST_SKIP() << "no audio device, even the dummy one";

    EXPECT_EQ(backend->getMusicState(), State::Stopped);
    ASSERT_TRUE(backend->playMusic(longTone_, true));
    EXPECT_EQ(backend->getMusicState(), State::Playing);
    backend->pauseMusic();
    EXPECT_EQ(backend->getMusicState(), State::Paused);
    backend->resumeMusic();
    // Rewinding while playing must leave the music playing.
    backend->rewindMusic();
    EXPECT_EQ(backend->getMusicState(), State::Playing);
    backend->stopMusic(true);
    EXPECT_EQ(backend->getMusicState(), State::Stopped);
    // Stopping with the data released leaves the track playable again.
    ASSERT_TRUE(backend->playMusic(longTone_, false));
    backend->stopMusic(false);

    // The game's real track, when the content tree has been generated.
    const std::string mp3 = std::string(VT_BUILD_RESOURCES) + "/music/music_bg.mp3";
    // The generated track is optional, and without it the test passes on the synthetic tone alone.
    if (fs::exists(mp3)) {
        EXPECT_TRUE(backend->playMusic(mp3, true));
        EXPECT_EQ(backend->getMusicState(), State::Playing);
    }
}

TEST_F(SdlAudioBackendTest, UnreadableFileIsReportedOnce) {
    auto backend = openBackend();
    if (!backend) GTEST_SKIP() << "no audio device, even the dummy one";
    const std::string bad = (root_.path() / "bad.mp3").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the backend reads it.
    std::ofstream(bad) << "no sound in here";

    testing::internal::CaptureStderr();
    // The same bad file is tried three ways, as a preload, an effect and music, and all three
    // together may print one report.
    backend->preloadEffect(bad);
    EXPECT_FALSE(backend->playEffect(1, bad, false));
    EXPECT_FALSE(backend->playMusic(bad, true));
    std::string err = testing::internal::GetCapturedStderr();
    const std::string line = vt::programName() + ": cannot load sound " + bad;
    // The report must be the first thing printed. Searching again from position 1 skips that
    // match, so any further hit would be a second report.
    EXPECT_EQ(err.find(line), 0u) << err;
    EXPECT_EQ(err.find(line, 1), std::string::npos) << err;
    EXPECT_EQ(backend->getEffectState(1), State::Stopped);
}

// This is a plain test and not part of the fixture, whose constructor would choose the dummy
// driver.
TEST(SdlAudioBackendFallback, NoDeviceMeansTheSilentBackend) {
    // The driver name has to be in place before create() runs, as that is when the device is
    // opened.
    ScopedEnv driver("SDL_AUDIODRIVER", "vt-no-such-driver", true);
    testing::internal::CaptureStderr();
    auto backend = SdlAudioBackend::create();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(backend->getName(), "null");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The reason in the brackets is left out of the comparison, and the newline count limits the
    // report to one line.
    EXPECT_EQ(err.rfind(vt::programName() + ": no sound (", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace

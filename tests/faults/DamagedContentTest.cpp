// Damaged content met during play, with real sound: a copy of the content tree searched first in which a
// sound effect is gone (an empty file), a picture of the game-over dialog does not decode and the music
// is cut short. Each is said in one line, the game carries on without it, and autoplay finishes its rounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/MainScene.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "host/InvokeCallback.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace {

namespace fs = std::filesystem;

// Runs two autoplay rounds over a content tree with three broken files and counts what is printed
// to stderr. The fixture isolates progress and remembers the search paths; the test then writes
// the broken files, puts their tree in front and plays with an SDL audio backend. This helper does
// the counting. It moves on by one character after a match, so overlapping matches count too: "aa"
// is found twice in "aaa".
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class DamagedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        vt::Director::getInstance()->reset();
        fs::create_directories(data.path() / "progress");
        GameServices::start((data.path() / "progress").string());
    }
    void TearDown() override {
        vt::Director::getInstance()->reset();
        vt::TextureCache::getInstance()->removeAllTextures();
        // Also the audio engine and the content tree's search path.
        GameServices::end();
    }

    vt::testing::TempDir data{"vt-damaged"};
};

TEST_F(DamagedContentTest, AMissingSoundAnUndecodablePictureAndCutMusicAreSaidOnceAndPlayGoesOn) {
    const fs::path tree = data.path() / "content";
    for (const char* file : {"music/effect_drop.mp3", "images/over_title.png", "music/music_bg.mp3"})
        fs::create_directories((tree / file).parent_path());
    // The file has to exist, though empty: if it were absent from this tree, the lookup would go
    // on to the next search path and find the good one.
    data.write("content/music/effect_drop.mp3", "");
    data.write("content/images/over_title.png", "");
    std::ifstream music(std::string(VT_BINARY_DIR) + "/resources/music/music_bg.mp3", std::ios::binary);
    // Sized beforehand because read fills existing storage; bytes it does not reach stay zero.
    std::string cut(3000, '\0');
    music.read(cut.data(), static_cast<std::streamsize>(cut.size()));
    data.write("content/music/music_bg.mp3", cut);
    vt::FileUtils::getInstance()->addSearchPath(tree.string(), true);

    auto backend = vt::SdlAudioBackend::create();
    ASSERT_NE(backend, nullptr) << "no audio device (SDL_AUDIODRIVER=dummy gives one)";
    vt::AudioEngine::setBackend(std::move(backend));
    Autoplay player(2);
    player.maxRounds = 2;
    player.onLog = [](const std::string&) {};
    player.onDone = [] { vt::requestQuit(0); };
    vt::PlatformOptions options;
    options.designSize = {VisibleHelper::kDesignWidth, VisibleHelper::kDesignHeight};
    options.headless = options.noGL = true;
    // An upper limit of 36000 frames, ten minutes at 60 a second, so a game that sticks fails the
    // check on finished rounds instead of running on.
    options.frames = 60 * 60 * 10;
    options.beforeFrame = [&] {
        // Sent before every frame because the test does not track when the loading scene asks.
        onInvokeGame(1, "");  // the host's answer, taken once the loading scene has asked
        player.tick();
    };
    ::testing::internal::CaptureStderr();
    AppDelegate app;
    int code = vt::runApplication(app.application(), options);
    // Fetched before the checks so that each failure message can show the captured text.
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(player.getFigures().finished, 2) << player.summary() << "\n" << said;
    EXPECT_EQ(count(said, "effect_drop.mp3"), 1) << said;
    EXPECT_EQ(count(said, "over_title.png"), 1) << said;
    // The sound effect and the picture account for both lines, so the cut music must add none, and
    // nothing else may be printed during the run.
    EXPECT_EQ(count(said, "\n"), 2) << said;
}

}  // namespace

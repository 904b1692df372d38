// The audio engine over the null backend: the call log, effect ids, per-id and global pause/resume/stop,
// music states and volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "support/TempDir.h"

using vt::AudioBackend;
using vt::AudioEngine;
using vt::NullAudioBackend;
using State = AudioBackend::State;
using vt::testing::TempDir;

namespace {

// Each test runs on a scratch folder with three stub files and a fresh null backend. Commands go
// through audio_, and null_ reads back the states that the engine itself does not expose.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"music/music_bg.mp3", "music/effect_coin.mp3", "music/effect_drop.mp3"}) {
            root_.write(name, "not played by the null backend");
        }
        // FileUtils is shared by the whole process, so the old search paths are kept for TearDown.
        // Without that, later tests would look for files in this test's folder.
        savedPaths_ = files_->getSearchPaths();
        files_->setSearchPaths({root_.path().string()});
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves backend empty. The engine
        // owns the object from then on, so null_ is usable only while the engine keeps this
        // backend.
        null_ = backend.get();
        AudioEngine::setBackend(std::move(backend));
        audio_ = AudioEngine::getInstance();
        // Starts each test with an empty log, so the exact comparison below sees the test's own
        // commands and nothing from the setup.
        audio_->clearLog();
    }
    void TearDown() override {
        AudioEngine::end();
        files_->setSearchPaths(savedPaths_);
    }

    vt::FileUtils* files_ = vt::FileUtils::getInstance();
    std::vector<std::string> savedPaths_;
    // As a member, the folder exists before SetUp writes into it and outlasts TearDown, so the
    // files stay in place for as long as the engine may use them.
    TempDir root_{"vt-audio"};
    NullAudioBackend* null_ = nullptr;
    AudioEngine* audio_ = nullptr;
};

TEST_F(AudioEngineTest, LogRecordsEveryCommandByResourceName) {
    // The same file is named by full path here and by relative path further down. The log must
    // give both as music/effect_coin.mp3.
    const std::string fullCoin = (root_.path() / "music/effect_coin.mp3").string();
    audio_->preloadBackgroundMusic("music/music_bg.mp3");
    audio_->playBackgroundMusic("music/music_bg.mp3", true);
    audio_->setBackgroundMusicVolume(0.5f);
    audio_->pauseBackgroundMusic();
    audio_->resumeBackgroundMusic();
    audio_->rewindBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());  // queries are not logged
    audio_->stopBackgroundMusic();
    audio_->preloadEffect(fullCoin);  // a full path, as the game's audio helper passes them
    unsigned int coin = audio_->playEffect(fullCoin);
    unsigned int drop = audio_->playEffect("music/effect_drop.mp3", true);
    audio_->pauseEffect(drop);
    audio_->resumeEffect(drop);
    audio_->stopEffect(coin);
    audio_->pauseAllEffects();
    audio_->resumeAllEffects();
    audio_->stopAllEffects();
    // Out of range on purpose: the expected entry is "setEffectsVolume 1", so the log holds the
    // clamped value and not the 1.7 passed in.
    audio_->setEffectsVolume(1.7f);
    // Loaded by full path above and unloaded by relative name here, so both spellings have to
    // reach the same effect.
    audio_->unloadEffect("music/effect_coin.mp3");
    audio_->stopBackgroundMusic(true);
    // Named after the scratch folder: a name is reported once per process, and tests may be repeated.
    const std::string absent = "music/absent-" + root_.path().filename().string() + ".mp3";
    // Capturing starts just before the failing call, so the comparison below covers that call's
    // output alone.
    testing::internal::CaptureStderr();
    // Id 0 means that nothing started. The failed call is still logged, as the last entry of the
    // expected list.
    EXPECT_EQ(audio_->playEffect(absent), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              vt::programName() + ": missing resource: " + absent + "\n");

    // Ids are put in from the returned values because they keep rising across tests in one
    // process, so fixed numbers would depend on which tests ran before.
    const std::vector<std::string> expected = {
        "preloadBackgroundMusic music/music_bg.mp3",
        "playBackgroundMusic music/music_bg.mp3 loop=1",
        "setBackgroundMusicVolume 0.5",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "rewindBackgroundMusic",
        "stopBackgroundMusic release=0",
        "preloadEffect music/effect_coin.mp3",
        "playEffect music/effect_coin.mp3 loop=0",
        "playEffect music/effect_drop.mp3 loop=1",
        "pauseEffect " + std::to_string(drop),
        "resumeEffect " + std::to_string(drop),
        "stopEffect " + std::to_string(coin),
        "pauseAllEffects",
        "resumeAllEffects",
        "stopAllEffects",
        "setEffectsVolume 1",
        "unloadEffect music/effect_coin.mp3",
        "stopBackgroundMusic release=1",
        "playEffect " + absent + " loop=0",
    };
    EXPECT_EQ(audio_->getLog(), expected);
    audio_->clearLog();
    EXPECT_TRUE(audio_->getLog().empty());
}

TEST_F(AudioEngineTest, LogKeepsTheMostRecentCalls) {
    // The index runs up to kLogLimit + 9, so the newest entry must carry that number however many
    // old entries were dropped.
    for (size_t i = 0; i < AudioEngine::kLogLimit + 10; ++i) audio_->stopEffect(static_cast<unsigned>(i));
    // An upper bound and not an exact size: the engine may drop several old entries at once.
    EXPECT_LE(audio_->getLog().size(), AudioEngine::kLogLimit);
    EXPECT_EQ(audio_->getLog().back(), "stopEffect " + std::to_string(AudioEngine::kLogLimit + 9));
}

TEST_F(AudioEngineTest, EffectIdsAreDistinctAndSlotsGoToTheOldestOneShot) {
    std::set<unsigned int> ids;
    std::vector<unsigned int> order;
    // Starting three times as many one-shots as there are slots means that two thirds of them can
    // start only by pushing an older one out.
    for (size_t i = 0; i < NullAudioBackend::kMaxEffects * 3; ++i) {
        unsigned int id = audio_->playEffect(i % 2 ? "music/effect_coin.mp3" : "music/effect_drop.mp3");
        ASSERT_NE(id, 0u);
        ids.insert(id);
        order.push_back(id);
    }
    // The set drops duplicates, so equal sizes prove that no id was given twice, even where a slot
    // was reused.
    EXPECT_EQ(ids.size(), order.size());
    EXPECT_EQ(null_->getEffectCount(), NullAudioBackend::kMaxEffects);
    // The first id lost its slot long ago and must answer false, although another effect may now
    // sit in that slot. Id 0 was never given out and answers false as well.
    EXPECT_FALSE(audio_->isEffectPlaying(order.front()));
    EXPECT_TRUE(audio_->isEffectPlaying(order.back()));
    EXPECT_FALSE(audio_->isEffectPlaying(0));

    // Loops are never pushed out: with every slot looping, a new effect cannot start.
    audio_->stopAllEffects();
    for (size_t i = 0; i < NullAudioBackend::kMaxEffects; ++i) {
        ASSERT_NE(audio_->playEffect("music/effect_coin.mp3", true), 0u);
    }
    // Asking for a loop changes nothing: the refusal comes from the slots being full of loops, and
    // it is reported as id 0.
    EXPECT_EQ(audio_->playEffect("music/effect_drop.mp3", true), 0u);
    // An id handed out once is not handed out again, even after end().
    AudioEngine::end();
    // The loops above took kMaxEffects further ids after order.back(). With ids rising by at least
    // one each time, the last of them is at least order.back() + kMaxEffects, so a new id must be
    // greater. The instance is fetched again because end() came before.
    EXPECT_GT(AudioEngine::getInstance()->playEffect("music/effect_coin.mp3"),
              order.back() + NullAudioBackend::kMaxEffects);
}

TEST_F(AudioEngineTest, PauseResumeAndStopPerIdAndForAll) {
    unsigned int loop = audio_->playEffect("music/effect_coin.mp3", true);
    unsigned int shot = audio_->playEffect("music/effect_drop.mp3");
    // These helpers return a closure for the table to run later. The id is captured by value
    // because the helper's own parameter is gone by then.
    auto pause = [&](unsigned id) { return [this, id] { audio_->pauseEffect(id); }; };
    auto resume = [&](unsigned id) { return [this, id] { audio_->resumeEffect(id); }; };
    auto stop = [&](unsigned id) { return [this, id] { audio_->stopEffect(id); }; };
    // Each row gives a command and the states both effects must have after it. Rows build on one
    // another: "resume a playing one" expects the loop to be paused because an earlier row paused
    // it, so reordering rows changes the expected states.
    const struct {
        const char* step;
        std::function<void()> run;
        State loopState;
        State shotState;
    } steps[] = {
        {"start", [] {}, State::Playing, State::Playing},
        {"pause the loop", pause(loop), State::Paused, State::Playing},
        {"pause it again", pause(loop), State::Paused, State::Playing},
        {"resume a playing one", resume(shot), State::Paused, State::Playing},
        {"resume the loop", resume(loop), State::Playing, State::Playing},
        {"pause all", [this] { audio_->pauseAllEffects(); }, State::Paused, State::Paused},
        {"stop one while paused", stop(shot), State::Paused, State::Stopped},
        {"resume a stopped one", resume(shot), State::Paused, State::Stopped},
        {"unknown ids",
         [&] {
             // The helpers only build closures, so the second pair of parentheses is what runs the
             // command. Id 0 and ids not in use must leave both effects as they were.
             stop(0)();
             pause(99999)();
             resume(99999)();
         },
         State::Paused, State::Stopped},
        {"resume all", [this] { audio_->resumeAllEffects(); }, State::Playing, State::Stopped},
        {"stop all", [this] { audio_->stopAllEffects(); }, State::Stopped, State::Stopped},
        {"resume all after stop", [this] { audio_->resumeAllEffects(); }, State::Stopped, State::Stopped},
    };
    // The states are read from the backend, while the engine's own isEffectPlaying must agree with
    // them and answer false for a paused effect as well as for a stopped one.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        EXPECT_EQ(null_->getEffectState(loop), s.loopState);
        EXPECT_EQ(null_->getEffectState(shot), s.shotState);
        EXPECT_EQ(audio_->isEffectPlaying(loop), s.loopState == State::Playing);
    }
    // Unloading an effect stops what is playing of it.
    unsigned int again = audio_->playEffect("music/effect_coin.mp3", true);
    audio_->unloadEffect("music/effect_coin.mp3");
    EXPECT_FALSE(audio_->isEffectPlaying(again));
    // The engine was given the relative name, but the backend is asked by the resolved full path,
    // which is the name it knows the sound by.
    EXPECT_FALSE(null_->isEffectLoaded((root_.path() / "music/effect_coin.mp3").string()));
}

TEST_F(AudioEngineTest, MusicStatesAndVolumes) {
    const std::string bg = (root_.path() / "music/music_bg.mp3").string();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();  // nothing paused: nothing starts
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("music/music_bg.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(null_->getMusicState(), State::Paused);
    // Rewinding moves the position but must not start paused music.
    audio_->rewindBackgroundMusic();
    EXPECT_EQ(null_->getMusicState(), State::Paused);
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Stopping without release keeps the track loaded. The pause and resume that follow must not
    // bring stopped music back, since resume acts on paused music alone.
    EXPECT_TRUE(null_->isMusicLoaded(bg));
    audio_->pauseBackgroundMusic();
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(null_->isMusicLoaded(bg));
    // The report is captured just to keep it out of the test output. It is not compared, because a
    // fixed name is reported once per process and would be silent on a repeated run.
    testing::internal::CaptureStderr();
    audio_->playBackgroundMusic("music/absent.mp3");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    // Volumes are clamped to 0..1: -0.2 gives 0 and 3 gives 1. NaN needs its own row, as it fails
    // every comparison and could slip through a plain range check; it must become 0.
    const struct {
        float in;
        float out;
    } volumes[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    // Both volumes start at full before anything sets them.
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio_->getEffectsVolume(), 1.0f);
    for (const auto& v : volumes) {
        audio_->setBackgroundMusicVolume(v.in);
        audio_->setEffectsVolume(v.in);
        EXPECT_EQ(audio_->getBackgroundMusicVolume(), v.out);
        EXPECT_EQ(audio_->getEffectsVolume(), v.out);
    }
    // A new backend starts with the volumes already set; null stands for the silent one.
    audio_->setBackgroundMusicVolume(0.25f);
    // This replaces the backend that null_ points to, so null_ must not be used from here on. The
    // engine object stays the same, and audio_ remains valid.
    AudioEngine::setBackend(nullptr);
    EXPECT_STREQ(audio_->getBackend()->getName(), "null");
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 0.25f);
}

}  // namespace

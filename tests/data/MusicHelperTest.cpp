// The audio switchboard, heard through the audio engine's log.
#include <gtest/gtest.h>

#include <fstream>

#include "data/DataFixture.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"

// Checks which calls reach the audio engine and which the music and effect switches hold back.
// Each test acts on MusicHelper, or on Config in the last one, and most compare the lines the
// engine logged; heard returns them and clears the log, so each call reports what came since the
// one before. That makes the order of calls in a test part of what it checks.
class MusicHelperTest : public DataFixture {
protected:
    void SetUp() override {
        // The base goes first: it starts the game services on the root folder before the helper is
        // made below.
        DataFixture::SetUp();
        // Stand-in sound files: the null backend plays nothing but wants files that exist.
        std::filesystem::create_directories(root.path() / "res" / "music");
        for (const char* name : {"music_bg.mp3", "effect_coin.mp3", "effect_rain.mp3"}) {
            std::ofstream(root.path() / "res" / "music" / name) << "mp3";
        }
        vt::FileUtils::getInstance()->addSearchPath((root.path() / "res").string(), true);
        music = MusicHelper::getInstance();
        // Making the helper sets the music volume, which is logged; clearing here keeps that line
        // out of the tests.
        log().clearLog();
    }
    static vt::AudioEngine& log() { return *vt::AudioEngine::getInstance(); }
    std::vector<std::string> heard() {
        std::vector<std::string> lines = log().getLog();
        log().clearLog();
        return lines;
    }

    MusicHelper* music = nullptr;
};

TEST_F(MusicHelperTest, ConstructionSetsTheMusicVolumeOnly) {
    // The music member points at the helper freed here, so the rest of this test goes through
    // getInstance.
    MusicHelper::FreeInstance();
    MusicHelper::getInstance();
    EXPECT_EQ(heard(), std::vector<std::string>{"setBackgroundMusicVolume 0.5"});
    EXPECT_FLOAT_EQ(MusicHelper::getInstance()->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(MusicHelperTest, MusicSwitch) {
    music->setMusicSwitch(false);
    EXPECT_EQ(heard(), std::vector<std::string>{"stopBackgroundMusic release=0"});
    // The track and its loop flag are both kept while the switch is off: switching on plays it
    // with loop=1.
    music->playBackgroundMusic("music/music_bg.mp3", true);
    EXPECT_TRUE(heard().empty());  // off: remembered, not played
    music->setMusicSwitch(true);
    EXPECT_EQ(heard(), std::vector<std::string>{"playBackgroundMusic music/music_bg.mp3 loop=1"});
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    // On again while playing: the track starts over.
    music->setMusicSwitch(true);
    EXPECT_EQ(heard(), std::vector<std::string>{"playBackgroundMusic music/music_bg.mp3 loop=1"});
    music->setMusicSwitch(false);
    EXPECT_EQ(heard(), std::vector<std::string>{"stopBackgroundMusic release=0"});
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
}

TEST_F(MusicHelperTest, MusicSwitchOnWithoutATrackOnlyStops) {
    // The helper is new and has no track to start, so the engine gets a stop; the switch is on all
    // the same, as the play that follows shows.
    music->setMusicSwitch(true);
    EXPECT_EQ(heard(), std::vector<std::string>{"stopBackgroundMusic release=0"});
    music->playBackgroundMusic("music/music_bg.mp3", false);
    EXPECT_EQ(heard(), std::vector<std::string>{"playBackgroundMusic music/music_bg.mp3 loop=0"});
}

TEST_F(MusicHelperTest, EffectSwitch) {
    music->setEffectSwitch(true);
    // An effect that plays has an id other than 0; 0 is the answer for one held back by the
    // switch.
    const unsigned loopId = music->playEffect("music/effect_rain.mp3", true);
    EXPECT_NE(loopId, 0u);
    EXPECT_NE(music->playEffect("music/effect_coin.mp3"), 0u);
    EXPECT_EQ(heard(), (std::vector<std::string>{"playEffect music/effect_rain.mp3 loop=1",
                                                 "playEffect music/effect_coin.mp3 loop=0"}));
    // Off stops the loop at once; effects asked for while off are not heard.
    music->setEffectSwitch(false);
    EXPECT_EQ(heard(), std::vector<std::string>{"stopAllEffects"});
    EXPECT_FALSE(log().isEffectPlaying(loopId));
    EXPECT_EQ(music->playEffect("music/effect_coin.mp3"), 0u);
    EXPECT_EQ(music->playEffect("music/effect_coin.mp3", true), 0u);
    EXPECT_TRUE(heard().empty());
    // On again starts nothing by itself.
    music->setEffectSwitch(true);
    EXPECT_TRUE(heard().empty());
}

TEST_F(MusicHelperTest, PassThroughsAreNotGated) {
    music->setMusicSwitch(false);
    music->setEffectSwitch(false);
    // Throws away the stop lines the two switches just caused, so the comparison below covers the
    // pass-throughs alone.
    heard();
    music->preloadMusic("music/music_bg.mp3");
    music->preloadEffect("music/effect_coin.mp3");
    music->unloadEffect("music/effect_coin.mp3");
    music->pauseBackgroundMusic();
    music->resumeBackgroundMusic();
    music->rewindBackgroundMusic();
    music->setBackgroundMusicVolume(0.0f);
    music->setEffectsVolume(0.25f);
    // No effect was played here, so 3 belongs to no sound; the id has to reach the engine
    // unchanged.
    music->stopEffect(3);
    music->pauseEffect(3);
    music->resumeEffect(3);
    music->pauseAllEffects();
    music->resumeAllEffects();
    music->stopAllEffects();
    EXPECT_EQ(heard(), (std::vector<std::string>{
                           "preloadBackgroundMusic music/music_bg.mp3", "preloadEffect music/effect_coin.mp3",
                           "unloadEffect music/effect_coin.mp3", "pauseBackgroundMusic",
                           "resumeBackgroundMusic", "rewindBackgroundMusic", "setBackgroundMusicVolume 0",
                           "setEffectsVolume 0.25", "stopEffect 3", "pauseEffect 3", "resumeEffect 3",
                           "pauseAllEffects", "resumeAllEffects", "stopAllEffects"}));
    EXPECT_FLOAT_EQ(music->getEffectsVolume(), 0.25f);
}

TEST_F(MusicHelperTest, ConfigStoresTheSwitches) {
    config()->setMusicSwitch(false);
    config()->setEffectSwitch(false);
    EXPECT_FALSE(config()->getMusicSwitch());
    // The default is true, so a false has to come from the store.
    EXPECT_FALSE(data()->getBoolBykey(10, true));
    EXPECT_FALSE(data()->getBoolBykey(11, true));
    // Both are freed, so the switches read after loadDate cannot be left over in either object and
    // must have come from the store.
    MusicHelper::FreeInstance();
    Config::FreeInstance();
    config()->loadDate();
    EXPECT_FALSE(config()->getMusicSwitch());
    EXPECT_FALSE(config()->getEffectSwitch());
}

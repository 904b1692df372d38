// The backend that plays nothing: headless runs, tests and --mute. It keeps the state a real mixer would
// report, so "is the music playing" and per-effect pause/resume answer as they would with sound.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vt {

class NullAudioBackend : public AudioBackend {
public:
    // Like a mixer's channels: with this many effects going, a new one takes the oldest one-shot's place.
    // Without a clock a one-shot never ends on its own, so this also bounds what is kept.
    static constexpr std::size_t kMaxEffects = 64;

    const char* getName() const override { return "null"; }

    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override {}
    State getMusicState() override { return musicState_; }
    void setMusicVolume(float) override {}

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned int id, const std::string& path, bool loop) override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    State getEffectState(unsigned int id) override;
    void setEffectsVolume(float) override {}

    // What a real backend would hold in memory.
    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicLoaded(const std::string& path) const { return loadedMusic_.count(path) > 0; }
    bool isEffectLoaded(const std::string& path) const { return loadedEffects_.count(path) > 0; }
    std::size_t getEffectCount() const { return effects_.size(); }

private:
    struct Effect {
        unsigned int id;
        std::string path;
        bool loop;
        State state;
    };
    Effect* find(unsigned int id);

    std::string musicPath_;
    State musicState_ = State::Stopped;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
    std::vector<Effect> effects_;  // in the order they started
};

}  // namespace vt

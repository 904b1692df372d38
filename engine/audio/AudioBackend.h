// What plays the sound behind AudioEngine: SDL2_mixer in a real run, the null backend headless or muted.
// The engine resolves names to full paths, keeps the log and the volumes, and hands out the effect ids.
#pragma once

#include <string>

namespace vt {

class AudioBackend {
public:
    enum class State { Stopped, Playing, Paused };

    virtual ~AudioBackend() = default;
    virtual const char* getName() const = 0;

    // Paths are full paths. A file that cannot be loaded is reported once by the backend; its operations
    // then do nothing (play answers false).
    virtual void preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Back to the start of the current track, keeping its playing or paused state.
    virtual void rewindMusic() = 0;
    virtual State getMusicState() = 0;
    // 0.0 to 1.0, already clamped.
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Stops the instances of the effect that are playing, then frees its data.
    virtual void unloadEffect(const std::string& path) = 0;
    // id is new and non-zero; false when the effect could not start.
    virtual bool playEffect(unsigned int id, const std::string& path, bool loop) = 0;
    // Ids of effects that have ended or were stopped are ignored.
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual State getEffectState(unsigned int id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace vt

// Background music and sound effects. A backend does the playing: SDL2_mixer in a real run, a null
// backend that plays nothing and records every call in headless runs and tests (--mute picks it too).
// Paths are resource names, looked up through FileUtils. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vt {

class AudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Replaces the backend (the null one when backend is null). Set once at start-up.
    static void setBackend(std::unique_ptr<AudioBackend> backend);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // 0 when the effect could not be played.
    unsigned int playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // Every call made, one line each, e.g. "playEffect music/effect_coin.mp3 loop=0"; kept by both
    // backends so tests and --script dumps can tell what was heard.
    const std::vector<std::string>& getLog() const;
    void clearLog();
};

}  // namespace vt

// Background music and sound effects. A backend does the playing: SDL2_mixer in a real run, a null
// backend that plays nothing and keeps the states in headless runs and tests (--mute picks it too).
// Paths are resource names, looked up through FileUtils. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class AudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Replaces the backend (the null one when backend is null). Set once at start-up. The volumes carry
    // over; what the old backend was playing stops.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // Stops everything and frees the engine; a later getInstance starts again with the null backend.
    static void end();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // False while paused.
    bool isBackgroundMusicPlaying();
    // 0.0 to 1.0 (values outside are clamped); 1.0 at start.
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // 0 when the effect could not be played (missing or unreadable file, every channel busy with a loop).
    // Ids are never reused within a run.
    unsigned int playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // False once the effect has ended, was stopped, or while it is paused.
    bool isEffectPlaying(unsigned int id);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // Every command made (queries are not), one line each, whatever the backend, so tests and --script
    // dumps can tell what was heard. A full path inside a search path is logged as its resource name:
    //   preloadBackgroundMusic NAME | playBackgroundMusic NAME loop=0|1 | stopBackgroundMusic release=0|1
    //   pauseBackgroundMusic | resumeBackgroundMusic | rewindBackgroundMusic | setBackgroundMusicVolume V
    //   preloadEffect NAME | unloadEffect NAME | playEffect NAME loop=0|1 | stopEffect ID | pauseEffect ID
    //   resumeEffect ID | stopAllEffects | pauseAllEffects | resumeAllEffects | setEffectsVolume V
    // V is printed with "%g" after clamping (0.5, 1). The most recent kLogLimit lines are kept.
    static constexpr std::size_t kLogLimit = 10000;
    const std::vector<std::string>& getLog() const { return log_; }
    void clearLog() { log_.clear(); }

    AudioBackend* getBackend() const { return backend_.get(); }

private:
    AudioEngine();
    ~AudioEngine();
    void record(std::string line);
    // The full path for the backend, and the resource name for the log.
    std::string resolve(const std::string& path, std::string& logName);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::string> log_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace vt

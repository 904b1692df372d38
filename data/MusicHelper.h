// The game's single door to the audio engine: the music and effect switches gate playback here, and every
// resource name becomes a full path here. The switches live in memory only; Config stores them.
// Main thread only.
#pragma once

#include <string>

class MusicHelper {
public:
    static MusicHelper* getInstance();
    static void FreeInstance();

    void preloadMusic(std::string path);
    // Always remembers the track and loop flag, so switching music on later starts the right one.
    void playBackgroundMusic(std::string path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume();

    void preloadEffect(std::string path);
    void unloadEffect(std::string path);
    // 0 (no sound) while effects are off.
    unsigned playEffect(std::string path);
    unsigned playEffect(std::string path, bool loop);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume();

    // On restarts the remembered track from its beginning; off stops the music.
    void setMusicSwitch(bool on);
    // Off stops every effect, looping ones included; on starts nothing.
    void setEffectSwitch(bool on);
    bool getMusicSwitch() const { return musicSwitch; }
    bool getEffectSwitch() const { return effectSwitch; }

private:
    MusicHelper();
    static std::string fullPath(const std::string& path);

    bool musicSwitch = false;
    bool effectSwitch = false;
    bool musicLoop = true;
    std::string currentMusic;

    static MusicHelper* instance;
};

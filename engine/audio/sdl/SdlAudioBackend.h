// The SDL2_mixer backend: MP3 music through Mix_Music, effects as Mix_Chunk on mixer channels, each
// effect id mapped to the channel it plays on. SDL itself stays inside SdlAudioBackend.cpp.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace vt {

class SdlAudioBackend : public AudioBackend {
public:
    // Channels start at this many and grow up to the maximum before a new effect takes the place of
    // the oldest one-shot.
    static constexpr int kFirstChannels = 16;
    static constexpr int kMaxChannels = 64;

    // The SDL backend, or the null backend (with one line on stderr) when the audio device cannot open
    // or the mixer cannot decode MP3.
    static std::unique_ptr<AudioBackend> create();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* getName() const override { return "sdl"; }

    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    State getMusicState() override;
    void setMusicVolume(float volume) override;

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
    void setEffectsVolume(float volume) override;

private:
    struct Channel {
        unsigned int id = 0;  // 0: free
        bool loop = false;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioBackend() = default;
    bool start(std::string& error);
    Mix_Chunk* loadChunk(const std::string& path);
    _Mix_Music* loadMusic(const std::string& path);
    void reportOnce(const std::string& path, const char* error);
    // The channel the effect still sounds on (playing or paused), or -1.
    int channelOf(unsigned int id);
    int takeChannel();

    bool audioStarted_ = false;
    bool mixerOpen_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, _Mix_Music*> music_;
    std::string musicPath_;
    std::vector<Channel> channels_;
    int effectsVolume_ = 128;
    std::vector<std::string> reported_;
};

}  // namespace vt

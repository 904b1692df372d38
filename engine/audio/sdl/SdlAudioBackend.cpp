// SDL2_mixer playback. Finished channels are noticed by asking the mixer, not through its callbacks,
// which would run on the audio thread.
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/base/Report.h"

namespace vt {

namespace {

// Maps 0.0–1.0 to the mixer's integer scale, rounding to the nearest step: with a maximum of 128,
// 0.5 becomes 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// Falls back to the null backend, so the caller gets a working object even without sound. The
// failed backend is destroyed first, which closes whatever start managed to open; the error text
// is a separate string and survives that.
std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    std::string error;
    if (backend->start(error)) return backend;
    backend.reset();
    report("no sound (%s); playing silently", error.c_str());
    return std::make_unique<NullAudioBackend>();
}

// Each flag is set right after its step succeeds. On an early return the destructor uses them to
// undo just the steps that were completed.
bool SdlAudioBackend::start(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio device: ") + SDL_GetError();
        return false;
    }
    audioStarted_ = true;
    // Asks for two output channels, meaning stereo, and a buffer of 1024 sample frames.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("audio device: ") + Mix_GetError();
        return false;
    }
    mixerOpen_ = true;
    // Every sound the game ships is MP3; without the decoder nothing could play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        error = std::string("MP3 decoder: ") + Mix_GetError();
        return false;
    }
    // Sized by what the mixer reports it allocated. From here on, index ch in channels_ describes
    // mixer channel ch.
    channels_.resize(Mix_AllocateChannels(kFirstChannels));
    return true;
}

// The order matters: playback is halted before the sounds it reads are freed, they are freed while
// the mixer is still open, and SDL's audio subsystem goes last.
SdlAudioBackend::~SdlAudioBackend() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Keeps one report per path, so a sound requested again and again does not flood the output.
// Loading and playing music share this list, so a path reported for one is not reported for the
// other.
void SdlAudioBackend::reportOnce(const std::string& path, const char* error) {
    if (std::find(reported_.begin(), reported_.end(), path) != reported_.end()) return;
    reported_.push_back(path);
    report("cannot load sound %s: %s", path.c_str(), error);
}

// ---- music ------------------------------------------------------------------------------------------

_Mix_Music* SdlAudioBackend::loadMusic(const std::string& path) {
    // Loaded tracks stay cached until released or until the backend is destroyed. Failures are not
    // cached, so a later call tries the file again.
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        reportOnce(path, Mix_GetError());
        return nullptr;
    }
    music_[path] = music;
    return music;
}

void SdlAudioBackend::preloadMusic(const std::string& path) {
    loadMusic(path);
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music) return false;
    // Set before playback is attempted, so stopMusic with releaseData frees this track even if it
    // failed to start.
    musicPath_ = path;
    // A loop count of -1 repeats without end, and 0 plays the track once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        reportOnce(path, Mix_GetError());
        return false;
    }
    return true;
}

// Frees only the track last asked to play; others stay cached. The map entry goes together with
// the data, so loadMusic cannot return a freed pointer.
void SdlAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (!releaseData) return;
    if (auto it = music_.find(musicPath_); it != music_.end()) {
        Mix_FreeMusic(it->second);
        music_.erase(it);
    }
}

void SdlAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudioBackend::rewindMusic() {
    Mix_RewindMusic();
}

// The mixer counts paused music as playing, so the stopped case is ruled out first and the pause
// flag then separates the other two.
AudioBackend::State SdlAudioBackend::getMusicState() {
    if (!Mix_PlayingMusic()) return State::Stopped;
    return Mix_PausedMusic() ? State::Paused : State::Playing;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

// ---- effects ----------------------------------------------------------------------------------------

Mix_Chunk* SdlAudioBackend::loadChunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportOnce(path, Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    loadChunk(path);
}

// Channels hold bare pointers to the chunk, so each one using it is halted and cleared before the
// memory is freed. This includes channels whose one-shot has ended but whose entry still remains.
void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        if (channels_[ch].chunk == it->second) {
            Mix_HaltChannel(ch);
            channels_[ch] = Channel();
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

// Finds the channel an effect is still using, or -1. Since no callback reports finished sounds, a
// stale entry is cleared here, when someone asks for its id.
int SdlAudioBackend::channelOf(unsigned int id) {
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        if (channels_[ch].id != id) continue;
        // A one-shot that ran out leaves the channel idle; Mix_Playing counts paused channels as playing.
        if (Mix_Playing(ch)) return ch;
        channels_[ch] = Channel();
        return -1;
    }
    return -1;
}

// Tries three sources in order: an idle channel, a newly allocated one, then the oldest one-shot,
// which is cut off. Returns -1 when each channel holds a loop. The caller must overwrite or clear
// the entry, which may still describe the previous effect.
int SdlAudioBackend::takeChannel() {
    int count = static_cast<int>(channels_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (!Mix_Playing(ch)) return ch;
    }
    if (count < kMaxChannels) {
        // Doubles the count up to the limit: 16 channels would become 32 if kMaxChannels allows
        // it. The first new channel has index count; if the mixer gave no more, the search goes on
        // below.
        int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
        channels_.resize(grown);
        if (grown > count) return count;
    }
    // Ids grow with time, so the smallest id among the one-shots is the oldest.
    int oldest = -1;
    for (int ch = 0; ch < count; ++ch) {
        if (!channels_[ch].loop && (oldest < 0 || channels_[ch].id < channels_[oldest].id)) oldest = ch;
    }
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

bool SdlAudioBackend::playEffect(unsigned int id, const std::string& path, bool loop) {
    // Loaded before a channel is taken, so a file that fails to load never cuts off another
    // effect.
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) return false;
    int ch = takeChannel();
    if (ch < 0) return false;
    // Set before playback begins, so the sound does not start at the volume left on the channel.
    Mix_Volume(ch, effectsVolume_);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        // The channel may have been taken from another effect, so its old id must not stay behind.
        channels_[ch] = Channel();
        return false;
    }
    channels_[ch] = Channel{id, loop, chunk};
    return true;
}

void SdlAudioBackend::stopEffect(unsigned int id) {
    if (int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[ch] = Channel();
    }
}

void SdlAudioBackend::pauseEffect(unsigned int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::resumeEffect(unsigned int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

// The entries are cleared along with the halt, so earlier ids are no longer found.
void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channels_.begin(), channels_.end(), Channel());
}

// Channel entries are left alone: paused channels still count as playing to the mixer, so
// channelOf keeps finding them and each can be resumed by id.
void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

// Asks channelOf first, which rules out finished effects, so only paused and playing are left to
// tell apart.
AudioBackend::State SdlAudioBackend::getEffectState(unsigned int id) {
    int ch = channelOf(id);
    if (ch < 0) return State::Stopped;
    return Mix_Paused(ch) ? State::Paused : State::Playing;
}

// Kept in mixer units and applied to all current channels through -1. Channels allocated later get
// it from playEffect.
void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

}  // namespace vt

// Silent backend: bookkeeping of tracks, effects and their states, nothing more.
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>

namespace vt {

void NullAudioBackend::preloadMusic(const std::string& path) {
    loadedMusic_.insert(path);
}

// Starting a track marks it as playing even if the previous one was paused. The file is not
// opened, so this succeeds for any path, and the loop flag is ignored because tracks here never
// run out.
bool NullAudioBackend::playMusic(const std::string& path, bool) {
    loadedMusic_.insert(path);
    musicPath_ = path;
    musicState_ = State::Playing;
    return true;
}

// musicPath_ is kept after a stop, so getMusicPath still names the last track. Erasing a path that
// is not in the set does nothing.
void NullAudioBackend::stopMusic(bool releaseData) {
    musicState_ = State::Stopped;
    if (releaseData) loadedMusic_.erase(musicPath_);
}

// Only a playing track can be paused. A stopped one stays stopped, so a later resume cannot start
// it.
void NullAudioBackend::pauseMusic() {
    if (musicState_ == State::Playing) musicState_ = State::Paused;
}

void NullAudioBackend::resumeMusic() {
    if (musicState_ == State::Paused) musicState_ = State::Playing;
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    loadedEffects_.insert(path);
}

void NullAudioBackend::unloadEffect(const std::string& path) {
    std::erase_if(effects_, [&](const Effect& e) { return e.path == path; });
    loadedEffects_.erase(path);
}

bool NullAudioBackend::playEffect(unsigned int id, const std::string& path, bool loop) {
    if (effects_.size() >= kMaxEffects) {
        // effects_ is in starting order, so the first entry that does not loop is the oldest
        // one-shot. Removing it before the new entry is added keeps the list within kMaxEffects.
        auto oldest = std::find_if(effects_.begin(), effects_.end(), [](const Effect& e) { return !e.loop; });
        if (oldest == effects_.end()) return false;  // every slot holds a loop: a mixer would refuse too
        effects_.erase(oldest);
    }
    loadedEffects_.insert(path);
    effects_.push_back({id, path, loop, State::Playing});
    return true;
}

// The pointer refers into the vector and is valid only until effects_ next changes, so callers use
// it at once.
NullAudioBackend::Effect* NullAudioBackend::find(unsigned int id) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.id == id; });
    return it == effects_.end() ? nullptr : &*it;
}

void NullAudioBackend::stopEffect(unsigned int id) {
    std::erase_if(effects_, [&](const Effect& e) { return e.id == id; });
}

void NullAudioBackend::pauseEffect(unsigned int id) {
    if (Effect* e = find(id); e && e->state == State::Playing) e->state = State::Paused;
}

void NullAudioBackend::resumeEffect(unsigned int id) {
    if (Effect* e = find(id); e && e->state == State::Paused) e->state = State::Playing;
}

void NullAudioBackend::stopAllEffects() {
    effects_.clear();
}

void NullAudioBackend::pauseAllEffects() {
    for (Effect& e : effects_) {
        if (e.state == State::Playing) e.state = State::Paused;
    }
}

void NullAudioBackend::resumeAllEffects() {
    for (Effect& e : effects_) {
        if (e.state == State::Paused) e.state = State::Playing;
    }
}

// Stopping erases the entry, so an unknown id and a stopped effect both read as Stopped.
AudioBackend::State NullAudioBackend::getEffectState(unsigned int id) {
    const Effect* e = find(id);
    return e ? e->state : State::Stopped;
}

}  // namespace vt

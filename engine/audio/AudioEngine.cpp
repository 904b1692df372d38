// The audio engine's front: name lookup, volumes, effect ids and the call log, in front of a backend.
#include "engine/audio/AudioEngine.h"

#include <cstdio>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/files/FileUtils.h"

namespace vt {

namespace {

AudioEngine* g_instance = nullptr;
// Outside the instance so ids stay unique across end() and a new start.
unsigned int g_nextEffectId = 1;

// The negated comparison is deliberate: each comparison with NaN is false, so writing volume <= 0
// instead would let NaN through to the backend.
float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // NaN too
    return volume > 1.0f ? 1.0f : volume;
}

std::string formatVolume(float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
    return text;
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_instance) g_instance = new AudioEngine();
    return g_instance;
}

// A null argument selects the null backend, so backend_ is never empty and the other methods call
// it without a check. The new backend knows nothing of earlier volume settings, so both are pushed
// to it straight away.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioEngine* engine = getInstance();
    engine->backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    engine->backend_->setMusicVolume(engine->musicVolume_);
    engine->backend_->setEffectsVolume(engine->effectsVolume_);
}

// Harmless when no engine exists, since deleting null does nothing. Clearing the pointer lets
// getInstance build a fresh engine.
void AudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

// Defined here because unique_ptr needs the complete AudioBackend type to delete it, and the
// header only declares that class.
AudioEngine::~AudioEngine() = default;

void AudioEngine::record(std::string line) {
    // Dropping the older half at once keeps the cost per call constant.
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
    log_.push_back(std::move(line));
}

// Looks up the full path and shortens an absolute path for the log. With search path "/data",
// "/data/sfx/a.mp3" is logged as "sfx/a.mp3"; the first matching search path wins. Relative paths,
// and absolute ones outside the search paths, are logged as given.
std::string AudioEngine::resolve(const std::string& path, std::string& logName) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    logName = path;
    if (!path.empty() && path.front() == '/') {
        for (const std::string& dir : files->getSearchPaths()) {
            // The trailing slash makes the match stop at a directory boundary, so "/data" does not
            // match "/database/a.mp3".
            std::string prefix = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
            // The path must be longer than the prefix, so the logged name is never empty here.
            if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
                logName = path.substr(prefix.size());
                break;
            }
        }
    }
    return full;
}

// The command is logged before the lookup result is checked, so a request for a file that was not
// found still appears in the log while the backend is not called. The other methods taking a path
// follow the same order.
void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::string name;
    std::string full = resolve(path, name);
    record("preloadBackgroundMusic " + name);
    if (!full.empty()) backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string name;
    std::string full = resolve(path, name);
    record("playBackgroundMusic " + name + " loop=" + flag(loop));
    if (!full.empty()) backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record(std::string("stopBackgroundMusic release=") + flag(releaseData));
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    backend_->resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
    backend_->rewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend_->getMusicState() == AudioBackend::State::Playing;
}

// Answers from the engine's own copy, so the result does not depend on the backend or on its
// rounding.
float AudioEngine::getBackgroundMusicVolume() {
    return musicVolume_;
}

// Clamps first, so that the stored value, the log line and the backend agree: 1.5 is kept as 1 and
// logged as "1".
void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume " + formatVolume(musicVolume_));
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::string name;
    std::string full = resolve(path, name);
    record("preloadEffect " + name);
    if (!full.empty()) backend_->preloadEffect(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::string name;
    std::string full = resolve(path, name);
    record("unloadEffect " + name);
    if (!full.empty()) backend_->unloadEffect(full);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
    std::string name;
    std::string full = resolve(path, name);
    record("playEffect " + name + " loop=" + flag(loop));
    // Returns before an id is taken, so a name that does not resolve uses none up.
    if (full.empty()) return 0;
    unsigned int id = g_nextEffectId++;
    // Zero means failure to callers, so the counter skips it if it wraps round.
    if (g_nextEffectId == 0) g_nextEffectId = 1;
    // When the backend refuses, the id just taken is dropped and not handed out for the next
    // effect.
    return backend_->playEffect(id, full, loop) ? id : 0;
}

// The id is passed on unchecked; by the backend's contract, ids of ended or stopped effects are
// ignored. The command is logged either way.
void AudioEngine::stopEffect(unsigned int id) {
    record("stopEffect " + std::to_string(id));
    backend_->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned int id) {
    record("pauseEffect " + std::to_string(id));
    backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned int id) {
    record("resumeEffect " + std::to_string(id));
    backend_->resumeEffect(id);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    backend_->resumeAllEffects();
}

bool AudioEngine::isEffectPlaying(unsigned int id) {
    // Zero is what playEffect returns on failure, so it is answered without asking the backend.
    return id != 0 && backend_->getEffectState(id) == AudioBackend::State::Playing;
}

float AudioEngine::getEffectsVolume() {
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume " + formatVolume(effectsVolume_));
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace vt

// The audio switchboard over vt::AudioEngine.
#include "data/MusicHelper.h"

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"

namespace {
// Looked up on each call, so no engine pointer is held across FreeInstance, which ends the engine.
vt::AudioEngine* audio() {
    return vt::AudioEngine::getInstance();
}
}  // namespace

MusicHelper* MusicHelper::instance = nullptr;

MusicHelper* MusicHelper::getInstance() {
    if (!instance) instance = new MusicHelper();
    return instance;
}

void MusicHelper::FreeInstance() {
    // Without this check, a call with no helper alive would still end the audio engine.
    if (!instance) return;
    vt::AudioEngine::end();
    delete instance;
    instance = nullptr;
}

MusicHelper::MusicHelper() {
    // The starting music level, set once when the helper is first created;
    // setBackgroundMusicVolume replaces it.
    audio()->setBackgroundMusicVolume(0.5f);
}

std::string MusicHelper::fullPath(const std::string& path) {
    // A missing file is the audio engine's to report; it gets the name as given.
    std::string full = vt::FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

void MusicHelper::preloadMusic(std::string path) {
    audio()->preloadBackgroundMusic(fullPath(path));
}

void MusicHelper::playBackgroundMusic(std::string path, bool loop) {
    // The name is kept as given, not as a full path, because setMusicSwitch passes it back through
    // this method, which resolves it again.
    currentMusic = path;
    musicLoop = loop;
    if (musicSwitch) audio()->playBackgroundMusic(fullPath(path), loop);
}

// The remembered track is kept, so switching music on afterwards starts it again even if it was
// stopped here.
void MusicHelper::stopBackgroundMusic() {
    audio()->stopBackgroundMusic(false);
}
void MusicHelper::pauseBackgroundMusic() {
    audio()->pauseBackgroundMusic();
}
void MusicHelper::resumeBackgroundMusic() {
    audio()->resumeBackgroundMusic();
}
void MusicHelper::rewindBackgroundMusic() {
    audio()->rewindBackgroundMusic();
}
bool MusicHelper::isBackgroundMusicPlaying() {
    return audio()->isBackgroundMusicPlaying();
}
void MusicHelper::setBackgroundMusicVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}
float MusicHelper::getBackgroundMusicVolume() {
    return audio()->getBackgroundMusicVolume();
}

void MusicHelper::preloadEffect(std::string path) {
    audio()->preloadEffect(fullPath(path));
}
void MusicHelper::unloadEffect(std::string path) {
    audio()->unloadEffect(fullPath(path));
}

unsigned MusicHelper::playEffect(std::string path) {
    // One-shot playback goes through the overload below, so the effect switch is checked in one
    // place.
    return playEffect(std::move(path), false);
}

unsigned MusicHelper::playEffect(std::string path, bool loop) {
    if (!effectSwitch) return 0;
    return audio()->playEffect(fullPath(path), loop);
}

void MusicHelper::stopEffect(unsigned id) {
    audio()->stopEffect(id);
}
void MusicHelper::pauseEffect(unsigned id) {
    audio()->pauseEffect(id);
}
void MusicHelper::resumeEffect(unsigned id) {
    audio()->resumeEffect(id);
}
void MusicHelper::stopAllEffects() {
    audio()->stopAllEffects();
}
void MusicHelper::pauseAllEffects() {
    audio()->pauseAllEffects();
}
void MusicHelper::resumeAllEffects() {
    audio()->resumeAllEffects();
}
void MusicHelper::setEffectsVolume(float volume) {
    audio()->setEffectsVolume(volume);
}
float MusicHelper::getEffectsVolume() {
    return audio()->getEffectsVolume();
}

void MusicHelper::setMusicSwitch(bool on) {
    // The flag must change before playBackgroundMusic runs, since that method reads it and would
    // otherwise stay silent. Switching on with no remembered track takes the stop branch.
    musicSwitch = on;
    if (on && !currentMusic.empty()) {
        playBackgroundMusic(currentMusic, musicLoop);
    } else {
        stopBackgroundMusic();
    }
}

void MusicHelper::setEffectSwitch(bool on) {
    effectSwitch = on;
    // Effects requested while the switch is off are dropped without being recorded, so there is
    // nothing to replay when it comes back on. Clearing the flag alone would leave running loops
    // audible.
    if (!on) stopAllEffects();
}

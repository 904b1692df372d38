// The game's singletons started over on an empty data folder, as a first launch finds them, and let go again
// after the test. A fixture calls startFreshData, installs its own host, then loadFreshGame.
//
// The order matters: the store is closed before the writable path moves, so its next open is in the new
// folder; the singletons are freed after it, so they read that folder and not an earlier test's; the host is
// in its slot before Config loads, because Config asks the host; the screen is adapted before the images and
// layers that are laid out on it.
#pragma once

#include <filesystem>

#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "host/InvokeCallback.h"
#include "support/GameImages.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

// Before the host is installed.
inline void startFreshData(const std::filesystem::path& dataDir) {
    KeyValueStore::closeInstance();
    FileUtils::getInstance()->setWritablePath(dataDir.string());
    Config::FreeInstance();
    InvokeCallback::FreeInstance();
    MusicHelper::FreeInstance();
}

// After the host is installed: the screen, every game image, and Config loaded from the empty folder.
inline Config* loadFreshGame() {
    VisibleHelper::adaptScreen();
    loadGameImages();
    Config* config = Config::getInstance();
    config->loadDate();
    return config;
}

// After EngineFixture::TearDown: the scene is gone, so nothing still reaches the host or the singletons.
inline void freeFreshGame() {
    QuorBridge::setInstance(nullptr);
    Config::FreeInstance();
    InvokeCallback::FreeInstance();
    MusicHelper::FreeInstance();
    KeyValueStore::closeInstance();
}

}  // namespace vt::testing

// The game's services started over on an empty data folder, as a first launch finds them, and ended again
// after the test. A fixture calls startFreshData, installs its own host, then loadFreshGame.
//
// The host is in its slot before Config loads, because Config asks the host; the screen is adapted before
// the images and layers that are laid out on it.
#pragma once

#include <filesystem>

#include "app/GameServices.h"
#include "data/Config.h"
#include "support/GameImages.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

// Before the host is installed.
inline void startFreshData(const std::filesystem::path& dataDir) {
    GameServices::start(dataDir.string());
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
    GameServices::end();
}

}  // namespace vt::testing

// The main scene on its own (no loading scene) over a fresh data folder with 1500 coins, behind a host
// that answers nothing, for tests that play through real taps and keys.
#pragma once

#include "app/GameServices.h"
#include "app/MainScene.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "host/InvokeCallback.h"
#include "support/EngineFixture.h"
#include "support/GameImages.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

class MainSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::start(data.path().string());
        RecordingBridge::install();
        VisibleHelper::adaptScreen();
        loadGameImages();
        Config::getInstance()->loadDate();
        Config::getInstance()->setCoinCount(1500);
        Config::getInstance()->gameState = kStateNoGame;
        scene()->addChild(MainScene::getInstance());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameServices::end();
    }

    TempDir data{"vt-main"};
};

}  // namespace vt::testing

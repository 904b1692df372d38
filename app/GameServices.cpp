#include "app/GameServices.h"

#include "app/MainScene.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "host/InvokeCallback.h"
#include "ui/VisibleHelper.h"

void GameServices::start(const std::string& dataDir, QuorBridge* host) {
    end();
    // The store is closed, so its next open is in this folder.
    vt::FileUtils::getInstance()->setWritablePath(dataDir);
    // Before Config, which asks the host as it loads.
    if (host) QuorBridge::setInstance(host);
    DataHelper::getInstance();
    Config::getInstance();
    MusicHelper::getInstance();
    InvokeCallback::getInstance();
}

void GameServices::end() {
    // The scene's nodes go while the singletons they call still stand.
    MainScene::FreeInstance();
    MainRoutes::install(nullptr);
    VisibleHelper::FreeInstance();
    InvokeCallback::FreeInstance();
    MusicHelper::FreeInstance();
    vt::AudioEngine::end();
    Config::FreeInstance();
    DataHelper::FreeInstance();
    DataHelper::setTimeSource(nullptr);
    QuorBridge::setOnInvokeGame(nullptr);
    QuorBridge::setInstance(nullptr);
    vt::KeyValueStore::closeInstance();
    vt::FileUtils::getInstance()->reset();
}

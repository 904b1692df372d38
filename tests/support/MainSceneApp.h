// The game's application with the main scene at once (no loading scene): the real launch's view, title and
// screen fitting, the game's images preloaded, and the real application's focus and background hooks; and
// a fixture that runs it on fresh progress in a scratch data folder with a recording host.
#pragma once

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/GameServices.h"
#include "app/MainScene.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "support/GameImages.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

class MainSceneApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->getView()->setTitle(AppDelegate::kTitle);
        director->setViewCreated();
        VisibleHelper::adaptScreen();
        loadGameImages();
        Scene* scene = Scene::create();
        scene->addChild(MainScene::getInstance());
        director->runWithScene(scene);
        return true;
    }
    void applicationDidLoseFocus() override { game.application().applicationDidLoseFocus(); }
    void applicationDidEnterBackground() override { game.application().applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game.application().applicationWillEnterForeground(); }

    AppDelegate game;
};

class MainSceneAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        GameServices::start(data.path().string());
        host = RecordingBridge::install();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The pictures belonged to the run's GL context, which is gone.
        TextureCache::getInstance()->removeAllTextures();
        GameServices::end();
    }

    TempDir data{"vt-main-scene"};
    RecordingBridge* host = nullptr;
};

}  // namespace vt::testing

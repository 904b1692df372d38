// A background layer on the running scene with the game's images preloaded as the loading scene does, a
// recording host, fresh progress and the main scene's routes counted.
#pragma once

#include <string>

#include "app/GameServices.h"
#include "app/ResourceCatalogue.h"
#include "data/Config.h"
#include "data/MainRoutes.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "host/InvokeCallback.h"
#include "scenery/BackGroundLayer.h"
#include "support/EngineFixture.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

// Overrides a single route, so the others keep what MainRoutes does by default.
class CountingRoutes : public MainRoutes {
public:
    void cb_gameBegin() override { ++begins; }
    int begins = 0;
};

class SceneryFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::start(dataDir.path().string());
        VisibleHelper::adaptScreen();
        for (const char* name : ResourceCatalogue::imageNames)
            TextureCache::getInstance()->addImage(std::string("images/") + name);
        host = RecordingBridge::install();
        // The address of a fixture member is handed over here, so TearDown has to install nullptr
        // before the fixture, and routes with it, is destroyed.
        MainRoutes::install(&routes);
        config = Config::getInstance();
        config->gameState = 21;
        config->score = 0;
        config->bestScore = 0;
        config->lastScore = 0;
        config->houseType = 0;
        // Created last, once the images, the host, the routes and the config values are in place,
        // so whatever the layer reads while it is built is already set.
        layer = BackGroundLayer::create();
        ASSERT_NE(layer, nullptr);
        scene()->addChild(layer);
    }
    void TearDown() override {
        // The engine side goes down first, while the routes and the services it may still use are
        // in place.
        EngineFixture::TearDown();
        MainRoutes::install(nullptr);
        GameServices::end();
    }

    void logIn() {
        // These are prepared replies, looked up by callback number, so call this before the code
        // under test asks the host.
        host->answers[770] = "true";
        host->answers[773] = R"({"uid":"me"})";
    }
    // The host delivers the friends ranking (callback 774).
    void deliverRanking(const std::string& json) { InvokeCallback::getInstance()->callInvoke(774, json); }

    // Compares texture pointers from the cache, not pixels. A null node, or one that is not a
    // Sprite, gives false.
    static bool shows(const Node* node, const char* image) {
        auto* sprite = dynamic_cast<const Sprite*>(node);
        return sprite && sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(image);
    }
    // Looks at direct children of the scroll layer only; a sprite nested deeper is not counted.
    int countShowing(const char* image) const {
        int count = 0;
        for (Node* child : layer->getScrollLayer()->getChildren()) count += shows(child, image);
        return count;
    }

    TempDir dataDir{"vt-scenery"};
    RecordingBridge* host = nullptr;
    CountingRoutes routes;
    Config* config = nullptr;
    BackGroundLayer* layer = nullptr;
};

}  // namespace vt::testing

// The number page on a fresh install: an empty data folder, a recording host, effects audible, and the
// main scene's routes caught (or the real main scene, for the tests that open the page through it).
#pragma once

#include <string>
#include <vector>

#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/store/KeyValueStore.h"
#include "minigame/NumSprite.h"
#include "minigame/NumberLayer.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

class CaughtRoutes : public MainRoutes {
public:
    struct Coin {
        int count;
        Vec2 from;
        int value;
    };
    void cb_addFlySoins(int count, Vec2 from, int value) override { coins.push_back({count, from, value}); }
    void toTowerPage() override { ++towerPages; }
    bool cb_usingCoins(int amount, bool) override {
        paid.push_back(amount);
        return true;
    }

    std::vector<Coin> coins;
    std::vector<int> paid;  // amounts given to the purse (a gain is negative)
    int towerPages = 0;
};

class MiniGameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(data.path());
        host = RecordingBridge::install();
        VisibleHelper::adaptScreen();
        MusicHelper::getInstance()->setEffectSwitch(true);
        AudioEngine::getInstance()->clearLog();
        MainRoutes::install(&routes);
    }
    void TearDown() override {
        MainRoutes::install(nullptr);
        EngineFixture::TearDown();
        freeFreshGame();
    }

    static void storeGame(const std::string& text) {
        KeyValueStore::getInstance()->setStringForKey(NumberLayer::kStoreKey, text);
    }
    static std::string stored() {
        return KeyValueStore::getInstance()->getStringForKey(NumberLayer::kStoreKey);
    }

    // A page added to the scene; with the panels' 0.5 s slide-in done when settle is set.
    NumberLayer* open(bool settle = true) {
        NumberLayer* layer = NumberLayer::create();
        EXPECT_NE(layer, nullptr);
        scene()->addChild(layer, MainZ::kNumberGame);
        if (settle) advance(0.6);
        return layer;
    }
    void swipe(Vec2 from, Vec2 to) {
        touchDown(from);
        touchMove(to);
        touchUp(to);
    }
    static int effects(const std::string& name) {
        int count = 0;
        for (const auto& line : AudioEngine::getInstance()->getLog())
            count += line.find("playEffect " + name) != std::string::npos;
        return count;
    }
    int sent(int code, const std::string& argument) const {
        int count = 0;
        for (const auto& m : host->messages) count += m.first == code && m.second == argument;
        return count;
    }

    TempDir data{"vt-minigame"};
    RecordingBridge* host = nullptr;  // owned by the bridge slot
    CaughtRoutes routes;
};

}  // namespace vt::testing

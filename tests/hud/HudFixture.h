// A running scene with the menu layer alone: a fresh data folder and game singletons, a recording host,
// and main-scene routes that keep the purse in Config and hand the slow-down back to the layer as the
// main scene does.
#pragma once

#include <string>
#include <vector>

#include "bridge/HostCodes.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "hud/CoinWidget.h"
#include "hud/MenuLayer.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"

namespace vt::testing {

class HudRoutes : public MainRoutes {
public:
    std::vector<std::string> calls;
    MenuLayer* menu = nullptr;

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    void cb_gameBegin() override { calls.push_back("begin"); }
    void cb_gameHome() override { calls.push_back("home"); }
    void cb_gameOver() override { calls.push_back("over"); }
    void cb_gamePuase(bool panel) override { calls.push_back(panel ? "pause panel" : "pause"); }
    void cb_gameSlow(int level) override {
        calls.push_back("slow " + std::to_string(level));
        if (menu) menu->cb_gameSlow(level);
    }
    void cb_gameGift(bool full) override { calls.push_back(full ? "gift full" : "gift"); }
    bool cb_usingCoins(int amount, bool) override { return menu && menu->cb_usingCoins(amount); }
};

class HudFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(dataDir.path());
        host = RecordingBridge::install();
        loadFreshGame()->resetGameDate();
        MusicHelper::getInstance()->setEffectSwitch(true);
        MainRoutes::install(&routes);
        menu = MenuLayer::create();
        ASSERT_NE(menu, nullptr);
        routes.menu = menu;
        scene()->addChild(menu);
        AudioEngine::getInstance()->clearLog();
    }
    void TearDown() override {
        MainRoutes::install(nullptr);
        EngineFixture::TearDown();
        freeFreshGame();
    }

    // The coins as a fresh start reads them back from the store.
    int storedCoins() {
        Config::FreeInstance();
        KeyValueStore::closeInstance();
        Config::getInstance()->loadDate();
        return Config::getInstance()->coinCount;
    }
    // The purse's coins as the layer was created with them.
    void startWithCoins(int coins) {
        Config::getInstance()->setCoinCount(coins);
        menu->removeFromParent();
        menu = MenuLayer::create();
        routes.menu = menu;
        scene()->addChild(menu);
    }

    void tapOn(Node* node) {
        ASSERT_NE(node, nullptr);
        const Size s = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    static int played(const std::string& effect) {
        int n = 0;
        for (const auto& line : AudioEngine::getInstance()->getLog())
            n += line.find("playEffect") != std::string::npos && line.find(effect) != std::string::npos;
        return n;
    }
    // The image a sprite or a button shows, without its folder.
    static std::string imageOf(Node* node) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (auto* b = dynamic_cast<ui::Button*>(node)) sprite = b->getRendererNormal();
        if (!sprite || !sprite->getTexture()) return "";
        const std::string key = sprite->getTexture()->getKey();
        return key.rfind("images/", 0) == 0 ? key.substr(7) : key;
    }
    template <typename T>
    std::vector<T*> childrenOf(Node* parent) const {
        std::vector<T*> found;
        for (Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    int countShowing(Node* parent, const std::string& image) const {
        int n = 0;
        for (Node* child : parent->getChildren()) n += imageOf(child) == image;
        return n;
    }
    std::string purseText() const { return menu->getCoinWidget()->getCountLabel()->getString(); }

    TempDir dataDir{"vt-hud"};
    RecordingBridge* host = nullptr;  // owned by the bridge slot
    HudRoutes routes;
    MenuLayer* menu = nullptr;  // the scene keeps it
};

}  // namespace vt::testing

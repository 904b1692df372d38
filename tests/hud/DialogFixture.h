// A running scene for the HUD's dialogs: a fresh data folder and game singletons, every game image in the
// texture cache, a recording host and main-scene routes that keep the purse in Config.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "host/InvokeCallback.h"
#include "host/QuorBridge.h"
#include "hud/ContinueWidget.h"
#include "hud/MenuLayer.h"
#include "hud/OptionalWidget.h"
#include "hud/OverWidget.h"
#include "hud/PauseWidget.h"
#include "hud/StuffWidget.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "support/EngineFixture.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

// Records every route; spends and grants against Config's coins, refusing a spend the purse cannot pay.
class RecordingRoutes : public MainRoutes {
public:
    std::vector<std::string> calls;
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    void cb_gameHome() override { calls.push_back("home"); }
    void cb_gameBegin() override { calls.push_back("begin"); }
    void cb_gameStart() override { calls.push_back("start"); }
    void cb_gameResume() override { calls.push_back("resume"); }
    void cb_gameOver() override { calls.push_back("over"); }
    void cb_gameReplay() override { calls.push_back("replay"); }
    void cb_gameGoHome() override { calls.push_back("goHome"); }
    void hide_list() override { calls.push_back("hide_list"); }
    bool cb_usingCoins(int amount, bool show) override {
        calls.push_back("coins " + std::to_string(amount) + (show ? " shown" : ""));
        Config* config = Config::getInstance();
        if (amount > config->coinCount) return false;
        config->setCoinCount(config->coinCount - amount);
        return true;
    }
};

class DialogFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KeyValueStore::closeInstance();
        FileUtils::getInstance()->setWritablePath(dataDir.path().string());
        Config::FreeInstance();
        InvokeCallback::FreeInstance();
        MusicHelper::FreeInstance();
        QuorBridge::setOnInvokeGame(nullptr);
        host = RecordingBridge::install();
        VisibleHelper::adaptScreen();
        loadImages();
        Config* config = Config::getInstance();
        config->loadDate();  // also installs the receiver of host callbacks
        config->resetGameDate();
        MainRoutes::install(&routes);
        menu = MenuLayer::create();
        scene()->addChild(menu);
        listenForBack();
        AudioEngine::getInstance()->clearLog();
        host->messages.clear();
    }
    void TearDown() override {
        MainRoutes::install(nullptr);
        EngineFixture::TearDown();
        QuorBridge::setInstance(nullptr);
        QuorBridge::setOnInvokeGame(nullptr);
        Config::FreeInstance();
        InvokeCallback::FreeInstance();
        MusicHelper::FreeInstance();
        KeyValueStore::closeInstance();
    }

    static void loadImages() {
        const std::filesystem::path root = std::filesystem::path(VT_BUILD_RESOURCES);
        TextureCache* cache = TextureCache::getInstance();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "images")) {
            if (entry.path().extension() != ".png") continue;
            const std::string key = std::filesystem::relative(entry.path(), root).generic_string();
            if (!cache->getTextureForKey(key)) cache->addImage(key);
        }
    }

    // A host callback as the host delivers it.
    static void callback(int type, const std::string& payload) { InvokeCallback::getInstance()->callInvoke(type, payload); }

    // Taps the middle of a node as it is on screen now.
    void tapOn(Node* node) {
        ASSERT_NE(node, nullptr);
        const Size s = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    static ui::Button* button(Node* parent, int tag) { return dynamic_cast<ui::Button*>(parent->getChildByTag(tag)); }

    // How many times the host heard a code, and the argument it last heard with it.
    int heard(int code) const {
        int n = 0;
        for (const auto& m : host->messages) n += m.first == code;
        return n;
    }
    static int played(const std::string& effect) {
        int n = 0;
        for (const auto& line : AudioEngine::getInstance()->getLog())
            n += line.find("playEffect") != std::string::npos && line.find(effect) != std::string::npos;
        return n;
    }
    // The image a sprite or a button shows, without its folder: "btn_1000_1.png".
    static std::string imageOf(Node* node) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (auto* b = dynamic_cast<ui::Button*>(node)) sprite = b->getRendererNormal();
        if (!sprite || !sprite->getTexture()) return "";
        const std::string key = sprite->getTexture()->getKey();
        return key.rfind("images/", 0) == 0 ? key.substr(7) : key;
    }
    // The children of a node that show the image.
    static int countShowing(Node* parent, const std::string& image) {
        int n = 0;
        for (Node* child : parent->getChildren()) n += imageOf(child) == image;
        return n;
    }

    // The menu layer's Back order among the dialogs it hosts, on the real key path.
    void listenForBack() {
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) {
            if (key != KeyCode::BACK) return;
            if (auto* d = dynamic_cast<StuffWidget*>(menu->getChildByTag(MenuTag::kStuff))) return d->close();
            if (menu->getChildByTag(MenuTag::kSoonMeter)) return;
            if (auto* d = dynamic_cast<OptionalWidget*>(menu->getChildByTag(MenuTag::kOptions))) return d->close();
            if (auto* d = dynamic_cast<PauseWidget*>(menu->getChildByTag(MenuTag::kPause))) return d->close();
            if (auto* d = dynamic_cast<ContinueWidget*>(menu->getChildByTag(MenuTag::kContinue))) return d->close();
            if (auto* d = dynamic_cast<OverWidget*>(menu->getChildByTag(MenuTag::kGameOver))) return d->close();
            backNotTaken++;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, menu);
    }

    template <typename T>
    T* open() {
        T* dialog = T::create();
        EXPECT_NE(dialog, nullptr);
        if (dialog) menu->addChild(dialog);
        step(40);  // every pop-in over
        return dialog;
    }

    TempDir dataDir{"vt-dialogs"};
    RecordingBridge* host = nullptr;  // owned by the bridge slot
    RecordingRoutes routes;
    MenuLayer* menu = nullptr;  // the scene keeps it
    int backNotTaken = 0;
};

}  // namespace vt::testing

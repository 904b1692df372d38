// The HUD's dialogs inside the real main scene: a fresh data folder and game singletons, every game image in
// the texture cache, a host that records every message (answering from a table, or the desktop demo host),
// and a log of the routes that layers and dialogs raise, each still handled by the main scene.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainScene.h"
#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "host/DesktopPlat.h"
#include "host/InvokeCallback.h"
#include "hud/MenuLayer.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/SmartButton.h"

namespace vt::testing {

// Records the name of every route raised through MainRoutes, then hands it to the main scene.
class RouteLog : public MainRoutes {
public:
    MainRoutes* target = nullptr;
    std::vector<std::string> calls;

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

#define VT_ROUTE(name, params, args)   \
    void name params override {        \
        calls.push_back(#name);        \
        if (target) target->name args; \
    }
    VT_ROUTE(cb_gameHome, (), ())
    VT_ROUTE(cb_gameBegin, (), ())
    VT_ROUTE(cb_gameStart, (), ())
    VT_ROUTE(cb_gamePlay, (), ())
    VT_ROUTE(cb_gamePuase, (bool panel), (panel))
    VT_ROUTE(cb_gameResume, (), ())
    VT_ROUTE(cb_gameFailed, (float rewind), (rewind))
    VT_ROUTE(cb_gameOver, (), ())
    VT_ROUTE(cb_gameReplay, (), ())
    VT_ROUTE(cb_gameGoHome, (), ())
    VT_ROUTE(cb_gameSlow, (int level), (level))
    VT_ROUTE(cb_gameGift, (bool full), (full))
    VT_ROUTE(cb_moving, (float distance, float duration), (distance, duration))
    VT_ROUTE(cb_addFlySoins, (int count, Vec2 from, int value), (count, from, value))
    VT_ROUTE(btn_in, (), ())
    VT_ROUTE(btn_out, (), ())
    VT_ROUTE(toBuildPage, (), ())
    VT_ROUTE(toTowerPage, (), ())
    VT_ROUTE(hide_list, (), ())
    VT_ROUTE(doShakeAction, (), ())
    VT_ROUTE(doDownAction, (), ())
    VT_ROUTE(doRainAction, (), ())
    VT_ROUTE(doThunderAction, (), ())
    VT_ROUTE(stopRainAction, (), ())
#undef VT_ROUTE
    bool cb_usingCoins(int amount, bool show) override {
        calls.push_back("cb_usingCoins " + std::to_string(amount));
        return target && target->cb_usingCoins(amount, show);
    }
};

// Answers a message first by its code and argument, then by its code alone; or passes it to the desktop
// demo host. Either way every message is recorded.
class TableHost : public RecordingBridge {
public:
    static TableHost* install(std::unique_ptr<DesktopPlat> demo = nullptr) {
        auto* bridge = new TableHost();
        bridge->demo = std::move(demo);
        QuorBridge::setInstance(bridge);
        return bridge;
    }
    std::string invokeQuor(int code, std::string argument) override {
        messages.emplace_back(code, argument);
        if (demo) return demo->invokeQuor(code, argument);
        if (auto it = argAnswers.find({code, argument}); it != argAnswers.end()) return it->second;
        auto it = answers.find(code);
        return it == answers.end() ? "" : it->second;
    }
    std::map<std::pair<int, std::string>, std::string> argAnswers;
    std::unique_ptr<DesktopPlat> demo;
};

class DialogFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(dataDir.path());
        host = TableHost::install();
        config = loadFreshGame();
        InvokeCallback::getInstance()->initInvoke();  // host callbacks reach the dispatcher
        config->gameState = kStateNoGame;
        main = MainScene::getInstance();
        ASSERT_NE(main, nullptr);
        scene()->addChild(main);
        routes.target = main;
        MainRoutes::install(&routes);
        menu = main->getMenuLayer();
        advance(1.1);  // the home page
        clearLogs();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        freeFreshGame();
    }

    void clearLogs() {
        routes.calls.clear();
        host->messages.clear();
        AudioEngine::getInstance()->clearLog();
    }
    // The desktop demo host in place of the table, its state kept in the test's data folder.
    void useDemoHost(const std::string& friendsPath = "") {
        DesktopPlat::Options options;
        options.mode = "demo";
        options.friendsPath = friendsPath;
        host = TableHost::install(std::make_unique<DesktopPlat>(options));
    }

    // A host callback as the host delivers it.
    static void callback(int type, const std::string& payload) {
        InvokeCallback::getInstance()->callInvoke(type, payload);
    }

    // Taps the middle of a node as it is on screen now.
    void tapOn(Node* node) {
        ASSERT_NE(node, nullptr);
        const Size s = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    static ui::Button* button(Node* parent, int tag) {
        return parent ? dynamic_cast<ui::Button*>(parent->getChildByTag(tag)) : nullptr;
    }
    template <typename T>
    T* dialog(int tag) const {
        return dynamic_cast<T*>(menu->getChildByTag(tag));
    }

    int heard(int code) const {
        int n = 0;
        for (const auto& m : host->messages) n += m.first == code;
        return n;
    }
    bool heard(int code, const std::string& argument) const {
        for (const auto& m : host->messages)
            if (m.first == code && m.second == argument) return true;
        return false;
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
    // The children of a node that show the image (and are visible, when asked).
    static int countShowing(Node* parent, const std::string& image, bool visibleOnly = false) {
        int n = 0;
        for (Node* child : parent->getChildren())
            n += imageOf(child) == image && (!visibleOnly || child->isVisible());
        return n;
    }
    static Node* findShowing(Node* parent, const std::string& image) {
        for (Node* child : parent->getChildren())
            if (imageOf(child) == image) return child;
        return nullptr;
    }

    // A round in play: past its options panel, the first floor dropped by a tap (which brings in the
    // round's controls), the crane swinging the next.
    void startRound() {
        main->cb_gameBegin();
        advance(1.2);
        if (Node* options = menu->getChildByTag(MenuTag::kOptions)) {
            Node* closeButton = nullptr;
            for (Node* child : options->getChildren())
                if (imageOf(child) == "x.png") closeButton = child;
            tapOn(closeButton);
        }
        advance(2.0);
        dropFloor();
        advance(4.0);  // settled, and its coins have flown into the purse
    }
    // A tap as the crane passes over the middle, so the floor lands on the tower; the first one of a round
    // brings in its controls.
    void dropFloor() {
        ClipWidget* crane = main->getGameLayer()->getCrane();
        // The crane's position is its right edge.
        const float centre =
            main->getGameLayer()->getContentSize().width / 2 + crane->getContentSize().width / 2;
        float before = crane->getPositionX() - centre;
        for (int frames = 0; frames < 900; ++frames) {
            step();
            const float now = crane->getPositionX() - centre;
            if (std::abs(now) < 4 || (now < 0) != (before < 0)) break;
            before = now;
        }
        tap(Vec2(320, 400));
    }
    // A tap while the crane is far to the right of the tower (but not so far that its floor is off the
    // screen, where a tap drops nothing): the floor misses the tower and falls to the ground, which ends
    // the round as a miss does. False when the crane never got there.
    bool dropOffTower() {
        ClipWidget* crane = main->getGameLayer()->getCrane();
        const float centre =
            main->getGameLayer()->getContentSize().width / 2 + crane->getContentSize().width / 2;
        auto farRight = [&] {
            const float off = crane->getPositionX() - centre;
            return crane->hangingBlock && off > 200 && off < 280;
        };
        if (!stepUntil(farRight, 900)) return false;
        tap(Vec2(320, 400));
        return true;
    }
    // Steps frames until the condition holds (checked before each); false when maxFrames ran out.
    template <typename Condition>
    bool stepUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) step();
        return condition();
    }
    // The tower fell with no free continue in hand, as the game layer reports it.
    void failRound() {
        config->gameState = kStateFalling;
        routes.cb_gameFailed(1.0f);
        advance(0.6);
    }
    void setCoins(int coins) { config->setCoinCount(coins); }

    TempDir dataDir{"vt-dialogs"};
    TableHost* host = nullptr;  // owned by the bridge slot
    RouteLog routes;
    Config* config = nullptr;
    MainScene* main = nullptr;  // the singleton
    MenuLayer* menu = nullptr;  // the main scene keeps it
};

}  // namespace vt::testing

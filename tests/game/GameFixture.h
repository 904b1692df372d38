// A game layer alone on the running scene: a fresh data folder and game singletons, every game image in
// the texture cache, a recording host, and main-scene routes that do what the main scene does for the
// game layer (the camera, a fall with or without a continue, pause, slow-down, the purse) and record it.
// The HUD's part is played by `onTag`: by default every judged placement continues normally.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

class GameRoutes : public MainRoutes {
public:
    struct Move {
        float distance, duration;
    };
    GameLayer* layer = nullptr;
    std::vector<std::string> calls;
    std::vector<Move> moves;
    std::vector<float> failures;  // the rewind times asked for
    int btnIn = 0, btnOut = 0;

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    void cb_gamePlay() override {
        calls.push_back("play");
        layer->cb_gamePlay();
    }
    void cb_gamePuase(bool) override {
        calls.push_back("pause");
        layer->cb_gamePuase();
    }
    void cb_gameFailed(float rewindTime) override {
        Config* config = Config::getInstance();
        if (config->gameState == kStateRelive || config->gameState == kStateFailed) return;
        failures.push_back(rewindTime);
        if (config->reliveCount <= 0)
            config->gameState = kStateFailed;
        else
            config->setRelive();
    }
    void cb_gameSlow(int level) override {
        calls.push_back("slow " + std::to_string(level));
        layer->cb_gameSlow(level);
    }
    void cb_gameGift(bool full) override { layer->cb_gameGift(full); }
    void cb_moving(float distance, float duration) override {
        moves.push_back({distance, duration});
        layer->cb_moving(distance, duration);
    }
    bool cb_usingCoins(int amount, bool) override {
        calls.push_back("coins " + std::to_string(amount));
        Config* config = Config::getInstance();
        if (amount > config->coinCount) return false;
        config->setCoinCount(config->coinCount - amount);
        return true;
    }
    void btn_in() override { ++btnIn; }
    void btn_out() override { ++btnOut; }
    void doDownAction() override { calls.push_back("dip"); }
};

class GameFixture : public EngineFixture {
protected:
    struct Tag {
        bool perfect;
        Vec2 at;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(dataDir.path());
        host = RecordingBridge::install();
        config = loadFreshGame();
        config->resetGameDate();
        MainRoutes::install(&routes);
        AudioEngine::getInstance()->clearLog();
    }
    void TearDown() override {
        MainRoutes::install(nullptr);
        EngineFixture::TearDown();
        freeFreshGame();
    }

    // The layer on the scene at the visible rectangle's corner, as the main scene puts it.
    GameLayer* makeLayer() {
        layer = GameLayer::create();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->setPosition(VisibleHelper::getInstance()->leftBottom());
        scene()->addChild(layer);
        routes.layer = layer;
        layer->addTagFunc = [this](bool perfect, Vec2 at) {
            tags.push_back({perfect, at});
            if (onTag) onTag(perfect);
        };
        onTag = [this](bool) { layer->cb_gameGift(false); };
        return layer;
    }

    // A round as the options dialog starts it; the crane has dropped in when this returns.
    void startRound() {
        if (!layer) makeLayer();
        layer->cb_gameStart();
        advance(1.4);
    }

    ClipWidget* crane() const { return layer->getCrane(); }
    float width() const { return layer->getContentSize().width; }
    float craneCentre() const { return crane()->getPositionX() - crane()->getContentSize().width / 2; }
    bool canTap() const {
        float x = crane()->getPositionX(), W = crane()->getContentSize().width;
        return crane()->hangingBlock && x >= W / 2 && x <= width() + W / 2 &&
               (config->gameState == kStateStarting || config->gameState == kStateSwinging);
    }
    // Steps until a floor hangs over the screen, at most `seconds`.
    bool waitForTap(double seconds = 10) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (canTap()) return true;
            step();
        }
        return canTap();
    }
    // A finger where a player taps: the middle of the screen, below the HUD's band.
    void tapScreen() { tap(VisibleHelper::getInstance()->center()); }

    // Taps when a floor hangs, then puts the falling floor over x (the test's aim); the floor drops from
    // there. Returns the dropped floor.
    BoxSprite* dropAt(float x) {
        if (!waitForTap()) {
            ADD_FAILURE() << "no floor to drop";
            return nullptr;
        }
        size_t before = layer->getTowerCount();
        tapScreen();
        if (layer->getTowerCount() != int(before) + 1) {
            ADD_FAILURE() << "the tap dropped nothing";
            return nullptr;
        }
        BoxSprite* floor = layer->getTopFloor();
        moveBody(floor, {x, floor->getPositionY()});
        return floor;
    }
    static void moveBody(BoxSprite* floor, Vec2 at, float rotation = 0) {
        floor->setPosition(at);
        floor->setRotation(rotation);
        if (floor->body) floor->body->SetTransform({at.x / 32, at.y / 32}, -rotation * 0.017453292f);
    }
    // Drops at x and steps until the placement is judged (and the HUD stand-in has answered).
    bool placeAt(float x, double seconds = 8) {
        size_t judged = tags.size();
        if (!dropAt(x)) return false;
        for (int i = 0; i < seconds * 60 && tags.size() == judged; ++i) step();
        return tags.size() > judged;
    }
    // The x the first floor is judged against.
    float centre() const { return width() / 2 + 9; }

    static int played(const std::string& effect) {
        int n = 0;
        for (const auto& line : AudioEngine::getInstance()->getLog())
            n += line.find("playEffect") != std::string::npos && line.find(effect) != std::string::npos;
        return n;
    }
    static std::string imageOf(const Node* node) {
        auto* sprite = dynamic_cast<const Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "";
        const std::string key = sprite->getTexture()->getKey();
        return key.rfind("images/", 0) == 0 ? key.substr(7) : key;
    }
    static int countShowing(const Node* parent, const std::string& image) {
        int n = 0;
        for (Node* child : parent->getChildren()) n += imageOf(child) == image;
        return n;
    }

    TempDir dataDir{"vt-game"};
    RecordingBridge* host = nullptr;  // owned by the bridge slot
    GameRoutes routes;
    Config* config = nullptr;
    GameLayer* layer = nullptr;  // the scene keeps it
    std::vector<Tag> tags;
    std::function<void(bool perfect)> onTag;
};

}  // namespace vt::testing

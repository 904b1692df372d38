// The stacking game's layer: crane, floors, physics and camera. For now it takes the main scene's routes
// and records them; the game rules fill these handlers in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/RouteRecorder.h"
#include "engine/scene/Layer.h"

class GameLayer : public vt::Layer, public RouteRecorder {
public:
    static GameLayer* create();
    bool init() override;

    void cb_gameHome();
    void cb_gameBegin();
    void cb_gameStart();
    void cb_gamePlay();
    void cb_gamePuase();
    void cb_gameResume();
    void cb_gameOver();
    void cb_gameReplay();
    void cb_gameGoHome();
    void cb_gameSlow(int level);
    void cb_gameGift(bool on);
    void cb_moving(float distance, float duration);
    void toBuildPage();
    void toTowerPage();
    void toGamePage();
    // True when the game handled the Back key.
    bool cb_onKeyBack();

    // Operations the HUD reaches through the main scene's wiring.
    void cb_propsSoon(int floors, std::function<void()> then);
    void cb_onPropsAim();
    void cb_onPropsFirm();
    void cb_onPropsWing();
    void cb_onPropsSlow();
    void cb_gameContinue();

    // Raised when a placement is judged: perfect or not, and where.
    std::function<void(bool, vt::Vec2)> addTagFunc;
};

// The HUD: switches, purse, score, power bar, pause and prop buttons, and the dialogs. For now it takes
// the main scene's routes and records them; the HUD fills these handlers in.
#pragma once

#include <functional>

#include "app/RouteRecorder.h"
#include "engine/scene/Layer.h"

class MenuLayer : public vt::Layer, public RouteRecorder {
public:
    static MenuLayer* create();
    bool init() override;

    void cb_gameHome();
    void cb_gameBegin();
    void cb_gamePlay();
    void cb_gamePuase();
    void cb_gameFailed();
    void cb_gameOver();
    void cb_gameReplay();
    void cb_gameGoHome();
    void cb_gameSlow(int level);
    void cb_moving(float distance, float duration);
    // Spends a positive amount, grants a negative one; false when the purse cannot pay.
    bool cb_usingCoins(int amount);
    void cb_addFlySoins(int count, vt::Vec2 from, int value);
    void btn_in();
    void btn_out();
    void toBuildPage();
    void toTowerPage();
    bool cb_onKeyBack();
    void cb_addTag(bool perfect, vt::Vec2 position);

    // Lead to the game layer's prop and continue operations (wired by the main scene).
    std::function<void(int, std::function<void()>)> propsSoonFunc;
    std::function<void()> propsAimFunc, propsFirmFunc, propsWingFunc, propsSlowFunc;
    std::function<void()> gameContinueFunc;
};

// The scenery layer: sky, home page, record and friends' markers, flying objects. For now it takes the
// main scene's routes and records them; the scenery fills these handlers in.
#pragma once

#include "app/RouteRecorder.h"
#include "engine/scene/Layer.h"

class BackGroundLayer : public vt::Layer, public RouteRecorder {
public:
    static BackGroundLayer* create();
    bool init() override;

    void cb_gameHome();
    void cb_gameBegin();
    void cb_gamePlay();
    void cb_gameOver();
    void cb_gameReplay();
    void cb_gameGoHome();
    void cb_moving(float distance, float duration);
    void btn_in();
    void btn_out();
    void toBuildPage();
    void toTowerPage();
};

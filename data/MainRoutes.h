// The routes a layer, dialog or host callback raises on the main scene. The main scene implements
// them; the folders below the application reach it through `MainRoutes::get()`, so none of them
// includes the scene that owns it. Until a main scene is installed every route does nothing (and a
// spending is refused), which lets a layer run alone in a test.
#pragma once

#include "engine/base/Geometry.h"

class MainRoutes {
public:
    virtual ~MainRoutes() = default;

    // The installed main scene, or a sink that ignores every route.
    static MainRoutes* get();
    // The main scene installs itself; null puts the sink back.
    static void install(MainRoutes* routes);

    virtual void cb_gameHome() {}
    virtual void cb_gameBegin() {}
    virtual void cb_gameStart() {}
    virtual void cb_gamePlay() {}
    virtual void cb_gamePuase(bool /*showPanel*/) {}
    virtual void cb_gameResume() {}
    virtual void cb_gameFailed(float /*rewindTime*/) {}
    virtual void cb_gameOver() {}
    virtual void cb_gameReplay() {}
    virtual void cb_gameGoHome() {}
    virtual void cb_gameSlow(int /*level*/) {}
    virtual void cb_gameGift(bool /*full*/) {}
    virtual void cb_moving(float /*distance*/, float /*duration*/) {}
    // Spends a positive amount, grants a negative one; false when the purse cannot pay.
    virtual bool cb_usingCoins(int /*amount*/, bool /*show*/) { return false; }
    virtual void cb_addFlySoins(int /*count*/, vt::Vec2 /*from*/, int /*value*/) {}
    virtual void btn_in() {}
    virtual void btn_out() {}
    virtual void toBuildPage() {}
    virtual void toTowerPage() {}
    virtual void hide_list() {}
    virtual void doShakeAction() {}
    virtual void doDownAction() {}
    virtual void doRainAction() {}
    virtual void doThunderAction() {}
    virtual void stopRainAction() {}
};

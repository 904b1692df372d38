// The one scene after loading: owns the scenery, game and HUD layers (and the mini-game while it is
// open) and routes every game event to them in a fixed order, adding what belongs to the whole screen.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace vt {
class Event;
class Scene;
}  // namespace vt

class BackGroundLayer;
class GameLayer;
class MenuLayer;
class NumberLayer;

class MainScene : public vt::Layer {
public:
    static MainScene* getInstance();
    // Lets the singleton go (tests start from a fresh one); nothing calls it during a run.
    static void FreeInstance();
    static vt::Scene* createScene();
    bool init() override;
    void onKeyReleased(vt::KeyCode key, vt::Event* event);

    void cb_gameHome();
    void cb_gameBegin();
    void cb_gameStart();
    void cb_gamePlay();
    void cb_gamePuase(bool showPanel);
    void cb_gameResume();
    void cb_gameFailed(float rewindTime);
    void cb_gameOver();
    void cb_gameReplay();
    void cb_gameGoHome();
    void cb_gameSlow(int level);
    void cb_gameGift(bool on);
    void cb_moving(float distance, float duration);
    bool cb_usingCoins(int amount, bool show);
    void cb_addFlySoins(int count, vt::Vec2 from, int value);
    void btn_in();
    void btn_out();
    void toBuildPage();
    void toTowerPage();
    void hide_list();
    void doShakeAction();
    void doDownAction();
    void doRainAction();
    void doThunderAction();
    void stopRainAction();
    void cleanUnUsedTexture();

    BackGroundLayer* getBackGroundLayer() const { return backGroundLayer; }
    GameLayer* getGameLayer() const { return gameLayer; }
    MenuLayer* getMenuLayer() const { return menuLayer; }
    NumberLayer* getNumberLayer() const { return numberLayer; }

    static constexpr int kShakeActionTag = 22;
    static constexpr int kDownActionTag = 23;
    static constexpr int kRateDialogTag = 263;
    static constexpr int kRainTag = 546;
    static constexpr int kThunderTag = 547;

private:
    void fadeOutLeaves(float duration);
    void startLeaves();
    void showCoinBadge(int amount);

    BackGroundLayer* backGroundLayer = nullptr;
    GameLayer* gameLayer = nullptr;
    MenuLayer* menuLayer = nullptr;
    NumberLayer* numberLayer = nullptr;
};

// The one scene after loading: owns the scenery, game and HUD layers (and the mini-game while it is
// open) and routes every game event to them in a fixed order, adding what belongs to the whole screen.
#pragma once

#include "data/MainRoutes.h"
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

class MainScene : public vt::Layer, public MainRoutes {
public:
    static MainScene* getInstance();
    // The instance if one exists, never creating it (a session's checksum reads it every frame).
    static MainScene* peekInstance();
    // Lets the singleton go (tests start from a fresh one); nothing calls it during a run.
    static void FreeInstance();
    static vt::Scene* createScene();
    // The desktop window lost the focus or is being minimised: a running round waits under the pause
    // dialog. Nothing before the main scene exists.
    static void pauseRunningRound();
    bool init() override;
    void onKeyReleased(vt::KeyCode key, vt::Event* event);

    void cb_gameHome() override;
    void cb_gameBegin() override;
    void cb_gameStart() override;
    void cb_gamePlay() override;
    void cb_gamePuase(bool showPanel) override;
    void cb_gameResume() override;
    void cb_gameFailed(float rewindTime) override;
    void cb_gameOver() override;
    void cb_gameReplay() override;
    void cb_gameGoHome() override;
    void cb_gameSlow(int level) override;
    void cb_gameGift(bool on) override;
    void cb_moving(float distance, float duration) override;
    bool cb_usingCoins(int amount, bool show) override;
    void cb_addFlySoins(int count, vt::Vec2 from, int value) override;
    void btn_in() override;
    void btn_out() override;
    void toBuildPage() override;
    void toTowerPage() override;
    void hide_list() override;
    void doShakeAction() override;
    void doDownAction() override;
    void doRainAction() override;
    void doThunderAction() override;
    void stopRainAction() override;
    void cleanUnUsedTexture();

    BackGroundLayer* getBackGroundLayer() const { return backGroundLayer; }
    GameLayer* getGameLayer() const { return gameLayer; }
    MenuLayer* getMenuLayer() const { return menuLayer; }
    NumberLayer* getNumberLayer() const { return numberLayer; }

    // Tags of the main scene's own actions (its children's tags are MainTag's).
    static constexpr int kShakeActionTag = 22;
    static constexpr float kShakeStrength = 40;  // the fall's shake reaches this far, in points
    static constexpr int kDownActionTag = 23;

private:
    void fadeOutLeaves(float duration);
    void startLeaves();
    void showCoinBadge(int amount);
    // A white layer at opacity 0 covering the frame however the scene shakes.
    vt::LayerColor* createFlash();

    BackGroundLayer* backGroundLayer = nullptr;
    GameLayer* gameLayer = nullptr;
    MenuLayer* menuLayer = nullptr;
    NumberLayer* numberLayer = nullptr;
};

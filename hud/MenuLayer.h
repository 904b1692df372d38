// The HUD over the game for the whole life of the main scene: the sound switches of the home page, the
// coin purse, the score, the power bar, the pause and prop buttons; the parent of every dialog of a round
// and of the tags, slow-down badges and flying coins. It keeps no phase of its own: the phase shows in
// where its controls are, the numbers live in Config, and children are found again by tag.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "hud/MenuCalls.h"

class BarWidget;
class CoinWidget;
class NumWidget;
class SmartButton;

class MenuLayer : public vt::Layer, public MenuCalls {
public:
    static MenuLayer* create();
    bool init() override;
    ~MenuLayer() override;

    // ---- the main scene's routes ----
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
    void cb_addFlySoins(int index, vt::Vec2 worldPos, int value);
    // Spends a positive amount, grants a negative one: 1, or 0 when a spending is larger than the purse
    // (nothing is taken). A grant is never refused.
    int cb_usingCoins(int amount) override;
    // 1 when the Back key was taken by a dialog (or swallowed by the floor-skip meter or a round's end),
    // else 0.
    int cb_onKeyBack();
    void toBuildPage();
    void toTowerPage();
    void btn_in();
    void btn_out();

    // ---- requests from the game layer and from children ----
    // The reward for one settled floor at worldPos: tags, slow-down, flying coins and power.
    void cb_addTag(bool perfect, vt::Vec2 worldPos);
    // One flying coin has arrived.
    void cb_addCoins() override;

    // ---- what its dialogs and flying coins ask of it ----
    void refreshPurse() override;
    void grantContinue() override;
    void buildHeadStart(int floors, std::function<void()> done) override;
    void flipMusic(SmartButton* button) override { switchMusic(button); }
    void flipEffect(SmartButton* button) override { switchEffect(button); }

    // The sound switches' click: flips the switch, re-images the button, plays the button sound. The
    // pause dialog's switches use the same.
    static void switchMusic(SmartButton* button);
    static void switchEffect(SmartButton* button);
    // The desktop's mute key: both switches off when either is on, else both on; stored like a click,
    // and every switch button on screen (the home page's, the pause dialog's) shows the new state.
    void switchAllSound();
    // A dialog of a round is up (or the floor-skip meter runs): the round is already waiting on it.
    bool hasRoundDialog() const;
    // A round is running (the crane has swung in) and no dialog holds it: the pause button, Back and the
    // focus loss may pause it.
    bool canPauseRound() const;

    // The round's controls sliding off before the game-over dialog, a new round or the home page.
    static constexpr int kEndRoundActionTag = 31;

    CoinWidget* getCoinWidget() const { return coinWidget; }
    BarWidget* getBarWidget() const { return barWidget; }
    NumWidget* getNumWidget() const { return numWidget; }
    SmartButton* getMusicButton() const { return musicButton; }
    SmartButton* getEffectButton() const { return effectButton; }
    SmartButton* getPauseButton() const { return pauseButton; }
    SmartButton* getAimButton() const { return aimButton; }
    SmartButton* getWingButton() const { return wingButton; }
    SmartButton* getFirmButton() const { return firmButton; }
    SmartButton* getSlowButton() const { return slowButton; }

    // Lead to the game layer's head start, props and continue (wired by the main scene).
    std::function<void(int, std::function<void()>)> propsSoonFunc;
    std::function<void()> propsAimFunc;
    std::function<void()> propsWingFunc;
    std::function<void()> propsFirmFunc;
    std::function<void()> propsSlowFunc;
    std::function<void()> gameContinueFunc;

private:
    // The sound switches' row, off the left edge.
    vt::Vec2 effectHome() const;
    vt::Vec2 musicHome() const;
    // How far the bar and the pause button travel between off screen and on, and the prop column.
    float leftTravel() const;
    float rightTravel() const;
    // Slides the round's controls off; after 0.8 s clears the score and calls then.
    void endRound(std::function<void()> then);
    // Where flying coins end: a little left of the purse's right end.
    vt::Vec2 coinTarget() const;
    void launchCoin(vt::Vec2 worldPos, int index);

    CoinWidget* coinWidget = nullptr;
    BarWidget* barWidget = nullptr;
    SmartButton* musicButton = nullptr;
    SmartButton* effectButton = nullptr;
    SmartButton* pauseButton = nullptr;
    SmartButton* aimButton = nullptr;
    SmartButton* wingButton = nullptr;
    SmartButton* firmButton = nullptr;
    SmartButton* slowButton = nullptr;
    NumWidget* numWidget = nullptr;
};

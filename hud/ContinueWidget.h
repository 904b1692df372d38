// The offer to continue after the tower fell with no free continue in hand: a rewarded video, 1000 coins,
// or skip to the game-over dialog. A child of the menu layer, whose gameContinueFunc grants the continue.
#pragma once

#include "engine/scene/Layer.h"
#include "hud/DialogFrame.h"

class MenuCalls;

class ContinueWidget : public vt::LayerColor {
public:
    static ContinueWidget* create(MenuCalls* menu);
    bool init() override;
    ~ContinueWidget() override;

    // Declines the offer: the game-over route follows the fade. Only the first call acts.
    void close();
    // Between asking the host for a rewarded video and its answer: the video has the screen.
    bool isVideoShowing() const { return videoShowing; }

    static constexpr int kVideoTag = 256;
    static constexpr int kCoinTag = 257;
    static constexpr int kTitleTag = 258;
    static constexpr int kSkipTag = 259;
    static constexpr int kPrice = 1000;

private:
    void onVideo();
    void onVideoResult(const std::string& payload);
    void onCoins();
    // Fades the dialog and its four children out, then runs then and removes the dialog.
    void fadeAway(std::function<void()> then);
    void grantContinue();

    bool closing = false;
    bool videoShowing = false;
    DialogFrame::Life life = DialogFrame::makeLife();
    MenuCalls* menu = nullptr;  // the menu layer that holds it
};

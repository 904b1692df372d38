// The get-coins dialog behind the purse's "+": a Facebook and a Twitter like worth 500 coins once each, and
// up to three rewarded videos of 300 coins per opening. The game stays paused while it is up.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "hud/DialogFrame.h"

class SmartButton;
class MenuCalls;

class StuffWidget : public vt::LayerColor {
public:
    static StuffWidget* create(MenuCalls* menu);
    bool init() override;
    ~StuffWidget() override;

    // Resumes the game, restores the music and fades away; only the first call acts.
    void close();
    // Between asking the host for a rewarded video and its answer: the video has the screen.
    bool isVideoShowing() const { return videoShowing; }

    static constexpr int kPanelTag = 256;
    static constexpr int kLikeReward = 500;
    static constexpr int kVideoReward = 300;

private:
    void onVideo();
    void onVideoResult(const std::string& payload);

    bool closing = false;
    bool videoShowing = false;
    float savedMusicVolume = 0;
    SmartButton* videoButton = nullptr;  // a child of the panel
    DialogFrame::Life life = DialogFrame::makeLife();
    MenuCalls* menu = nullptr;  // the menu layer that holds it
};

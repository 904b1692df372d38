// The pause screen of a round: resume, replay and home, and its own music and effect switches. The menu
// layer opens it; it resumes the game when it closes.
#pragma once

#include "engine/scene/Layer.h"

class SmartButton;
class MenuCalls;

class PauseWidget : public vt::LayerColor {
public:
    static PauseWidget* create(MenuCalls* menu);
    bool init() override;
    ~PauseWidget() override;

    // Fades the dialog away and resumes the game; only the first call acts.
    void close();

    // Children by tag.
    static constexpr int kResumeTag = 256;
    static constexpr int kReplayTag = 257;
    static constexpr int kTitleTag = 258;
    static constexpr int kMusicTag = 259;
    static constexpr int kEffectTag = 260;
    static constexpr int kHomeTag = 261;

private:
    // Plays the button sound and disables the button, so a second tap does nothing. False, doing nothing,
    // once the dialog is closing: the first resume, replay, home or Back wins.
    bool press(SmartButton* button);

    bool closing = false;
    MenuCalls* menu = nullptr;  // the menu layer that holds it
};

// The rating prompt over the main scene: one to five stars; four or five open the host's rating page.
// It never changes the game's state. Tag 263 on the main scene, whose Back key closes it.
#pragma once

#include "engine/scene/Layer.h"

class SmartSprite;
class SmartButton;

class RateWidget : public vt::LayerColor {
public:
    static RateWidget* create();
    bool init() override;

    // The Back-key exit: the prompt goes after 1 s; only the first close or vote acts.
    void close();

    static constexpr int kStars = 5;

private:
    void vote(int stars);
    void removeAfter(float delay);

    bool closing = false;
    SmartSprite* text = nullptr;  // children; the prompt keeps them
    SmartButton* stars[kStars] = {};
};

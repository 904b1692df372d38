// The 4 × 4 sliding-number mini-game's layer, open between toBuildPage and toTowerPage.
#pragma once

#include "engine/scene/Layer.h"

class NumberLayer : public vt::Layer {
public:
    static NumberLayer* create();
    bool init() override;

    // Leaves the mini-game: the layer removes itself.
    void toTowerPage();
};

// Rain over the whole screen: two particle emitters that keep falling until the layer is removed.
#pragma once

#include "engine/scene/Layer.h"

class EffectLayerRain : public vt::Layer {
public:
    static EffectLayerRain* create();
    bool init() override;
    // Nothing to do: the creator fades the layer out and removes it.
    void stopEffect() {}
};

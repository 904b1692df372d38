// Confetti from above the top edge and a cheer, for passing a friend or the best score; gone after 5 s.
#pragma once

#include "engine/scene/Layer.h"

class EffectLayerNewRecord : public vt::Layer {
public:
    static EffectLayerNewRecord* create();
    bool init() override;
};

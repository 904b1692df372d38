// The rewind overlay: scan lines, a trembling screen and a blinking replay sign over everything, with the
// rewind sounds; it swallows every touch while it is up and removes itself after 0.1 s + duration.
#pragma once

#include "engine/scene/Layer.h"

class EffectLayerTV : public vt::Layer {
public:
    static EffectLayerTV* create(float duration);
    using vt::Layer::init;
    virtual bool init(float duration);
};

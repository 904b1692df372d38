// An instant action that mirrors a sprite horizontally (or unmirrors it) when reached.
#pragma once

#include "engine/actions/Action.h"

namespace vt {

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool initWithFlip(bool flipped) {
        flipped_ = flipped;
        return true;
    }
    void update(float) override;

private:
    bool flipped_ = false;
};

}  // namespace vt

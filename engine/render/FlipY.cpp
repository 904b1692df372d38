/*
 * Sets the target's vertical flip on update; a target that is not a Sprite stays untouched.
 */
#include "engine/render/FlipY.h"

#include "engine/render/Sprite.h"

namespace vt {

FlipY* FlipY::create(bool flipped) {
    return createWith<FlipY, bool>(&FlipY::initWithFlip, flipped);
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedY(flipped_);
}

}  // namespace vt

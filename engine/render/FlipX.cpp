/*
 * Sets the target's horizontal flip on update; a target that is not a Sprite stays untouched.
 */
#include "engine/render/FlipX.h"

#include "engine/render/Sprite.h"

namespace vt {

FlipX* FlipX::create(bool flipped) {
    return createWith<FlipX, bool>(&FlipX::initWithFlip, flipped);
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

}  // namespace vt

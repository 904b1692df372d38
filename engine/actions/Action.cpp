#include "engine/actions/Action.h"

namespace vt {

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1;
    if (duration_ > 0 && elapsed_ + kEpsilon < duration_) t = static_cast<float>(elapsed_ / duration_);
    update(t);
}

}  // namespace vt

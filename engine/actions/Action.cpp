/*
 * Advances an interval action's clock, turns it into the fraction that update receives, and
 * reports elapsed time including what the manager still holds back.
 */
#include "engine/actions/Action.h"

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"

namespace vt {

double ActionInterval::getElapsed() const {
    return elapsed_ +
           (Director::hasInstance() ? Director::getInstance()->getActionManager()->pendingTime(this) : 0);
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1;
    // A zero duration skips the division and finishes with t = 1 at once.
    if (duration_ > 0 && elapsed_ + kEpsilon < duration_) t = static_cast<float>(elapsed_ / duration_);
    update(t);
}

}  // namespace vt

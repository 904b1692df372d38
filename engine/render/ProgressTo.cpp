/*
 * Interpolates a progress timer's percentage over the action's duration, from the value found at
 * start to the stored goal.
 */
#include "engine/render/ProgressTo.h"

#include "engine/render/ProgressTimer.h"

namespace vt {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createWith<ProgressTo, float, float>(&ProgressTo::initWithDuration, duration, percentage);
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    to_ = percentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target that is not a progress timer, which turns update into a no-op.
    timer_ = dynamic_cast<ProgressTimer*>(target);
    // Read at start rather than at creation, so changes made to the bar in between count.
    if (timer_) from_ = timer_->getPercentage();
}

void ProgressTo::update(float t) {
    if (timer_ && target_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace vt

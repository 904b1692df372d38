/*
 * Runs a progress timer between two given percentages by reusing the base action's interpolation
 * and replacing just its starting value.
 */
#include "engine/render/ProgressFromTo.h"

namespace vt {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createWith<ProgressFromTo, float, float, float>(&ProgressFromTo::initWithDuration, duration,
                                                           fromPercentage, toPercentage);
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    start_ = fromPercentage;
    return ProgressTo::initWithDuration(duration, toPercentage);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which sets from_ to the timer's current percentage.
    from_ = start_;
}

}  // namespace vt

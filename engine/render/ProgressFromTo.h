// Moves a progress timer's percentage linearly between two given values.
#pragma once

#include "engine/render/ProgressTo.h"

namespace vt {

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;

private:
    float start_ = 0;
};

}  // namespace vt

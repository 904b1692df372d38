// Moves a progress timer's percentage linearly from where it stands when the action starts to a target.
#pragma once

#include "engine/actions/Action.h"

namespace vt {

class ProgressTimer;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTimer* timer_ = nullptr;
    float from_ = 0, to_ = 0;
};

}  // namespace vt

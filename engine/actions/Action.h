// Actions change a node over time. The action manager steps each running action once per frame; an
// interval action sees the elapsed fraction t in [0, 1] and is stepped with t = 1 exactly when its time
// is up, so it ends on its exact end value.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace vt {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the action; it will not be stepped again.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    friend class ActionManager;
    uint64_t startFrame_ = 0;  // the frame it was started in; 0 when started between frames
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

// Fires once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float) override {
        done_ = true;
        update(1);
    }
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Frame times are sums of 1/60; without a little slack an action would end a frame late.
    static constexpr double kEpsilon = 1e-6;

    bool initWithDuration(float duration) {
        duration_ = duration > 0 ? duration : 0;
        return true;
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
    }
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + kEpsilon >= duration_; }
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
};

}  // namespace vt

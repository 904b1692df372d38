// Actions change a node over time. The action manager steps each running action once per frame; an
// interval action sees the elapsed fraction t in [0, 1] and is stepped with t = 1 exactly when its time
// is up, so it ends on its exact end value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"

namespace vt {

class Node;
class ActionInterval;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the action; it will not be stepped again.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    // The action manager's fast path. While this names an action and the time it has run, that action
    // alone changes the node until its own end, so the manager updates it alone and hands the time it
    // skipped back through skip() before the next full step. Null: always step in full.
    virtual ActionInterval* steadyPart(double& partElapsed) {
        partElapsed = 0;
        return nullptr;
    }
    // Moves the clocks on by time that crossed no boundary; nothing is updated.
    virtual void skip(double) {}

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // The tag first: it fills the reference count's padding, so a move's hot fields share a cache line.
    int tag_ = INVALID_TAG;
    Node* target_ = nullptr;

private:
    friend class ActionManager;
    uint32_t slot_ = UINT32_MAX;  // where the action manager keeps it while it runs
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
    // Includes the time the action manager has not handed over yet (see steadyPart).
    double getElapsed() const;

    // The innermost action that runs in step with this one when this one is at `elapsed` on its own
    // clock, and that action's elapsed time: updated with its elapsed fraction it does all this one
    // would do until its own end. Itself by default (an ease or a spawn included: they are updated
    // whole), the running part for a sequence or a repeat, null between parts.
    virtual ActionInterval* steadyPartAt(double elapsed, double& partElapsed) {
        partElapsed = elapsed;
        return this;
    }
    ActionInterval* steadyPart(double& partElapsed) override { return steadyPartAt(elapsed_, partElapsed); }
    void skip(double time) override { elapsed_ += time; }

protected:
    double elapsed_ = 0;
};

}  // namespace vt

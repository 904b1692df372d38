// Actions made of actions. A sequence splits its time among its actions by their durations and fires
// instant ones when reached (all that remain, when it ends in a frame); a spawn runs them together for as
// long as the longest; the repeats restart their action and carry the time left over into the next loop.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace vt {

class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* steadyPartAt(double elapsed, double& partElapsed) override;

private:
    // Everything a frame needs of an action, side by side; its duration is fixed once it is in here.
    struct Step {
        RefPtr<FiniteTimeAction> action;
        ActionInterval* interval = nullptr;  // the same action when it is timed
        double start = 0, end = 0;           // from the sequence's start
        float duration = 0;
        bool started = false, finished = false;
    };
    std::vector<Step> steps_;
    size_t firstUnfinished_ = 0;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* steadyPartAt(double elapsed, double& partElapsed) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    ActionInterval* innerInterval_ = nullptr;  // the same action when it is timed
    unsigned int times_ = 1;
    unsigned int done_ = 0;
    bool innerRunning_ = false;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // Run on its own it keeps its loop's clock; inside another action it never runs.
    ActionInterval* steadyPart(double& partElapsed) override;
    ActionInterval* steadyPartAt(double, double& partElapsed) override { return partElapsed = 0, nullptr; }
    void skip(double time) override {
        elapsed_ += time;
        loopElapsed_ += time;
    }

private:
    RefPtr<ActionInterval> inner_;
    double loopElapsed_ = 0;  // within the current loop
};

}  // namespace vt

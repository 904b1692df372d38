/*
 * The composites here turn their own progress into a time and hand their children the fraction of
 * each child's run that this time amounts to. A child's run goes startWithTarget(), updates, a
 * last update(1), then stop(); flags or counters keep an ended run from being driven again. A
 * child's update may run a callback that stops the composite, so target_ is tested before going
 * on. The steady-part lookups of the sequence and the repeats lead to the running part, in that
 * part's own time, so that ActionManager can update it directly.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <new>

namespace vt {
namespace {
// Slack for rounding: a time a hair short of a boundary counts as having reached it, so an end is
// not put off by a frame.
constexpr double kEps = ActionInterval::kEpsilon;

// The slot function hands out the composite's private list; Spawn can pass a lambda for it because
// the lambda sits inside one of its members. Null actions are dropped here, so the caller must
// leave them out of the duration too.
template <typename T>
T* withActions(const std::vector<FiniteTimeAction*>& actions, float duration,
               std::vector<RefPtr<FiniteTimeAction>>& (*slot)(T&)) {
    T* composite = new (std::nothrow) T();
    if (!composite) return nullptr;
    composite->initWithDuration(duration);
    for (FiniteTimeAction* a : actions)
        if (a) slot(*composite).emplace_back(a);
    composite->autorelease();
    return composite;
}
}  // namespace

// ---- sequence -------------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* sequence = new (std::nothrow) Sequence();
    if (!sequence) return nullptr;
    sequence->steps_.reserve(actions.size());
    // Steps are laid end to end: durations 1, 0 and 2 give the spans 0 to 1, 1 to 1 and 1 to 3.
    double start = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        float d = a->getDuration();
        sequence->steps_.push_back({RefPtr<FiniteTimeAction>(a), dynamic_cast<ActionInterval*>(a), start,
                                    start + d, d, false, false});
        start += d;
    }
    // Summed in float while the starts are doubles, so the total can differ slightly from the last
    // end. That is why update() ends the remaining steps at t >= 1 whatever their times say.
    float total = 0;
    for (const Step& step : sequence->steps_) total += step.duration;
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Step& step : steps_) step.started = step.finished = false;
    firstUnfinished_ = 0;
    // A timed first action starts with us, as it would on its own: a move-to measures from here and a
    // frame animation shows its first frame now. An instant one still waits for the first step.
    if (!steps_.empty() && steps_[0].duration > 0) {
        steps_[0].started = true;
        steps_[0].action->startWithTarget(target);
    }
}

// With spans 0 to 1, 1 to 1 and 1 to 3, t = 0.5 gives now = 1.5: the first step ends, the instant
// one fires, and the third starts and gets (1.5 - 1) / 2 = 0.25, all in one call.
void Sequence::update(float t) {
    double now = t >= 1 ? duration_ : double(t) * duration_;
    while (firstUnfinished_ < steps_.size() && steps_[firstUnfinished_].finished) ++firstUnfinished_;
    for (size_t i = firstUnfinished_; i < steps_.size(); ++i) {
        Step& step = steps_[i];
        if (step.finished) continue;
        if (now + kEps < step.start) break;
        // Started only when reached, so that it measures from where the earlier steps left the
        // node.
        if (!step.started) {
            step.started = true;
            step.action->startWithTarget(target_);
        }
        if (t >= 1 || now + kEps >= step.end) {
            // Set before the update: if a callback stops the sequence, stop() then passes over
            // this step, which is stopped just below.
            step.finished = true;
            step.action->update(1);
            step.action->stop();
        } else {
            // The duration is above zero here, since a step without one has already met its end
            // above.
            step.action->update(static_cast<float>((now - step.start) / step.duration));
            break;
        }
        // A callback of ours may have stopped us (the node's actions were stopped, or it was cleaned up).
        if (!target_) return;
    }
}

// Null makes the manager step in full, which is needed whenever a step has yet to start or is
// instant. Otherwise the time is shifted to the step's own: 1.5 in a step starting at 1 becomes
// 0.5.
ActionInterval* Sequence::steadyPartAt(double elapsed, double& partElapsed) {
    partElapsed = 0;
    size_t i = firstUnfinished_;
    while (i < steps_.size() && steps_[i].finished) ++i;
    if (i == steps_.size() || !steps_[i].started || !steps_[i].interval || steps_[i].duration <= 0)
        return nullptr;
    return steps_[i].interval->steadyPartAt(elapsed - steps_[i].start, partElapsed);
}

// Finished steps were stopped by update(), and those never reached have nothing to stop.
void Sequence::stop() {
    for (Step& step : steps_)
        if (step.started && !step.finished) step.action->stop();
    ActionInterval::stop();
}

// ---- spawn ------------------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return withActions<Spawn>(
        actions, longest, [](Spawn & s) -> auto& { return s.actions_; });
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), 0);
    for (auto& action : actions_) action->startWithTarget(target);
}

// Children run on their own durations: in a spawn of 1 and 2 seconds, t = 0.25 is 0.5 s, so they
// get 0.5 and 0.25. Instant ones end on the first update.
void Spawn::update(float t) {
    double now = t >= 1 ? duration_ : double(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        double d = action->getDuration();
        bool ends = t >= 1 || now + kEps >= d;
        action->update(ends ? 1.0f : static_cast<float>(now / d));
        if (ends) {
            finished_[i] = 1;
            action->stop();
        }
        if (!target_) return;
    }
}

void Spawn::stop() {
    // The size test covers a spawn stopped before it was ever started, when finished_ is still
    // empty.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// ---- repeat -----------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    Repeat* repeat = new (std::nothrow) Repeat();
    if (!repeat) return nullptr;
    // Zero times gives a zero duration, and the inner action is then never started.
    repeat->initWithDuration(action->getDuration() * times);
    repeat->inner_ = action;
    repeat->innerInterval_ = dynamic_cast<ActionInterval*>(action);
    repeat->times_ = times;
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

// The loop ends every run that is due. With a 0.5 s action repeated 3 times, t = 0.8 is 1.2 s: the
// runs ending at 0.5 and 1.0 are completed, and the third gets (1.2 - 1.0) / 0.5 = 0.4. An action
// without duration does all its runs in one update.
void Repeat::update(float t) {
    double loop = inner_->getDuration();
    double now = t >= 1 ? duration_ : double(t) * duration_;
    while (done_ < times_ && (t >= 1 || loop <= 0 || now + kEps >= (done_ + 1) * loop)) {
        inner_->update(1);
        inner_->stop();
        innerRunning_ = false;
        ++done_;
        if (!target_) return;
        if (done_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (done_ < times_ && loop > 0) inner_->update(static_cast<float>((now - done_ * loop) / loop));
}

// Whole runs are taken off the time: 1.2 s with two runs of 0.5 s done is 0.2 s into the third.
ActionInterval* Repeat::steadyPartAt(double elapsed, double& partElapsed) {
    partElapsed = 0;
    double loop = inner_->getDuration();
    if (!innerInterval_ || !innerRunning_ || done_ >= times_ || loop <= 0) return nullptr;
    return innerInterval_->steadyPartAt(elapsed - done_ * loop, partElapsed);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    RepeatForever* repeat = new (std::nothrow) RepeatForever();
    if (!repeat) return nullptr;
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    loopElapsed_ = 0;
    inner_->startWithTarget(target);
}

// Works from dt, not from a fraction, as there is no total to take one of. With a 0.5 s loop at
// 0.45, a dt of 0.1 ends the loop and leaves 0.05, so the next one starts at 0.1 of its length.
void RepeatForever::step(float dt) {
    elapsed_ += dt;
    double loop = inner_->getDuration();
    if (loop <= 0) {
        // A zero-length loop (or a repeat-forever inside) runs once a frame rather than forever within one.
        inner_->step(dt);
        if (!target_ || !inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    // As many loops as fit in the frame, each ending exactly; the rest carries into the next loop.
    loopElapsed_ += dt;
    while (loopElapsed_ + kEps >= loop) {
        inner_->update(1);
        if (!target_) return;  // a callback of the loop stopped us
        inner_->stop();
        loopElapsed_ -= loop;
        inner_->startWithTarget(target_);
    }
    // A loop ended early by the slack leaves a tiny negative rest, which is raised to 0.
    inner_->update(static_cast<float>(std::max(0.0, loopElapsed_) / loop));
}

// Relies on skip() having brought loopElapsed_ up to date before a full step; the manager asks for
// the part only after one.
ActionInterval* RepeatForever::steadyPart(double& partElapsed) {
    partElapsed = 0;
    if (inner_->getDuration() <= 0) return nullptr;
    return inner_->steadyPartAt(loopElapsed_, partElapsed);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace vt

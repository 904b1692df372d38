#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <new>

namespace vt {
namespace {
constexpr double kEps = ActionInterval::kEpsilon;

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
    float total = 0;
    for (FiniteTimeAction* a : actions)
        if (a) total += a->getDuration();
    Sequence* sequence = withActions<Sequence>(
        actions, total, [](Sequence & s) -> auto& { return s.actions_; });
    if (sequence) {
        double start = 0;
        for (auto& action : sequence->actions_) {
            sequence->starts_.push_back(start);
            start += action->getDuration();
        }
    }
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    started_.assign(actions_.size(), 0);
    finished_.assign(actions_.size(), 0);
    firstUnfinished_ = 0;
    // A timed first action starts with us, as it would on its own: a move-to measures from here and a
    // frame animation shows its first frame now. An instant one still waits for the first step.
    if (!actions_.empty() && actions_[0]->getDuration() > 0) {
        started_[0] = 1;
        actions_[0]->startWithTarget(target);
    }
}

void Sequence::update(float t) {
    double now = t >= 1 ? duration_ : double(t) * duration_;
    while (firstUnfinished_ < actions_.size() && finished_[firstUnfinished_]) ++firstUnfinished_;
    for (size_t i = firstUnfinished_; i < actions_.size(); ++i) {
        FiniteTimeAction* action = actions_[i].get();
        double start = starts_[i];
        double end = start + action->getDuration();
        if (finished_[i]) continue;
        if (now + kEps < start) break;
        if (!started_[i]) {
            started_[i] = 1;
            action->startWithTarget(target_);
        }
        if (t >= 1 || now + kEps >= end) {
            finished_[i] = 1;
            action->update(1);
            action->stop();
        } else {
            action->update(static_cast<float>((now - start) / action->getDuration()));
            break;
        }
        // A callback of ours may have stopped us (the node's actions were stopped, or it was cleaned up).
        if (!target_) return;
    }
}

void Sequence::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < started_.size() && started_[i] && !finished_[i]) actions_[i]->stop();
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
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// ---- repeat -----------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    Repeat* repeat = new (std::nothrow) Repeat();
    if (!repeat) return nullptr;
    repeat->initWithDuration(action->getDuration() * times);
    repeat->inner_ = action;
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
    inner_->update(static_cast<float>(std::max(0.0, loopElapsed_) / loop));
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace vt

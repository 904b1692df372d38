// Scrolling along one axis: drags, timed scrolls, bounce back and inertia.
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace vt::ui {
namespace {
// Frame times are sums of 1/60 s in float; without slack a scroll would land a frame late.
constexpr double kEpsilon = 1e-6;
}  // namespace

void ScrollMotion::setRange(float range) {
    range_ = std::max(0.0f, range);
    if (auto_) to_ = clampToRange(to_);
    if (!dragging_ && !auto_) position_ = clampToRange(position_);
}

float ScrollMotion::getPercent() const {
    return range_ > 0 ? position_ / range_ * 100.0f : 0.0f;
}

float ScrollMotion::clampToRange(float p) const {
    return std::clamp(p, 0.0f, range_);
}

void ScrollMotion::jumpTo(float position) {
    auto_ = false;
    position_ = clampToRange(position);
}

void ScrollMotion::scrollTo(float target, float time, bool attenuated) {
    target = clampToRange(target);
    if (time <= 0) {
        jumpTo(target);
        return;
    }
    startAuto(target, time, Kind::TARGET, attenuated);
}

void ScrollMotion::startAuto(float target, float time, Kind kind, bool attenuated) {
    auto_ = true;
    kind_ = kind;
    attenuated_ = attenuated;
    from_ = position_;
    to_ = target;
    duration_ = time;
    elapsed_ = 0;
}

void ScrollMotion::press(double now) {
    dragging_ = true;
    auto_ = false;  // the finger catches a moving list
    samples_.clear();
    samples_.push_back({now, 0});  // where the speed measurement starts
    lastMoveTime_ = now;
}

void ScrollMotion::drag(float delta, double now) {
    if (!dragging_) press(now);
    auto_ = false;
    float before = position_;
    if (bounce_) {
        float next = position_ + delta;
        position_ = (next < 0 || next > range_) ? position_ + delta * kOutOfBoundsDamping : next;
    } else {
        position_ = clampToRange(position_ + delta);
    }
    samples_.push_back({now, position_ - before});
    lastMoveTime_ = now;
    // Keep one sample older than the window as the measurement's start.
    while (samples_.size() > 2 && samples_[1].time <= now - kVelocityWindow) samples_.erase(samples_.begin());
}

float ScrollMotion::releaseSpeed(double now) const {
    // A finger that rested before letting go has no speed to pass on.
    if (samples_.size() < 2 || now - lastMoveTime_ > kVelocityWindow) return 0;
    // The movement of the last window, over the time since the last sample before it (or the press).
    double cutoff = now - kVelocityWindow, moved = 0;
    const Sample* base = &samples_.front();
    for (const Sample& s : samples_) {
        if (s.time > cutoff)
            moved += s.delta;
        else
            base = &s;
    }
    double span = samples_.back().time - base->time;
    return span > 0 ? static_cast<float>(moved / span) : 0;
}

float ScrollMotion::release(double now) {
    if (!dragging_) return 0;
    dragging_ = false;
    if (bounce_ && isOutOfBounds()) {
        startAuto(clampToRange(position_), kBounceBackTime, Kind::BOUNCE, true);
        return 0;
    }
    if (!inertia_) return 0;
    float speed = releaseSpeed(now);
    if (std::fabs(speed) < kMinInertiaSpeed) return 0;
    float time = std::min(std::fabs(speed) / kInertiaDeceleration, kMaxInertiaTime);
    float distance = speed * time - std::copysign(kInertiaDeceleration * time * time / 2, speed);
    float target = clampToRange(position_ + distance);
    if (target != position_) startAuto(target, time, Kind::INERTIA, true);
    return speed;
}

bool ScrollMotion::update(float dt) {
    if (!auto_) return false;
    float before = position_;
    elapsed_ += dt;
    double t = duration_ > 0 ? std::min(1.0, (elapsed_ + kEpsilon) / duration_) : 1.0;
    if (t >= 1) {
        position_ = to_;
        auto_ = false;
        autoEnded_ = true;
        return position_ != before;
    }
    double eased = t;
    if (kind_ == Kind::INERTIA)
        eased = 1 - (1 - t) * (1 - t);  // constant deceleration
    else if (attenuated_)
        eased = 1 - (1 - t) * (1 - t) * (1 - t);
    position_ = static_cast<float>(from_ + (to_ - from_) * eased);
    return position_ != before;
}

bool ScrollMotion::takeAutoScrollEnded() {
    bool ended = autoEnded_;
    autoEnded_ = false;
    return ended;
}

}  // namespace vt::ui

/*
 * Animates a node's position, scale, rotation, opacity, colour and visibility over time. A create
 * function stores the goal, startWithTarget captures the node's current values, and update turns
 * progress t into a new value, so update relies on startWithTarget having run first. Goals that
 * depend on the node, such as the delta of a move to a point, are worked out at start and not at
 * creation. Several classes only change these set-up steps and inherit the update of their base.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace vt {
namespace {
// The duration is set before the action is handed to autorelease, and null is returned when the
// allocation fails, so each create checks before it stores parameters.
template <typename T>
T* make(float duration) {
    T* action = new (std::nothrow) T();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}
// An eased t may leave [0, 1]: the value overshoots too, but a channel stays within 0–255.
uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    // Returns the goal itself, with no float rounding on the final step.
    if (t == 1) return b;
    // b - a is computed as int, so fading down gives a negative difference: from 200 to 100 at t =
    // 0.5 is 200 - 50 = 150. From 0 to 255 at t = 1.1 gives 280.5, which the clamp brings back to
    // 255.
    float v = static_cast<float>(a) + static_cast<float>(b - a) * t;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}
}  // namespace

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}

// ---- moves ------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = make<MoveBy>(duration);
    if (action) action->delta_ = delta;
    return action;
}

// All three points begin equal, so the first update sees no outside movement unless something
// moved the node in between. The target is dereferenced here and must not be null.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = origin_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since our last step is kept; alone, the origin stays the start exactly.
    origin_ += target_->getPosition() - previous_;
    // origin_ - start_ is the total shift made by others. With a start of 0, a delta of 10 and
    // another action adding 5, t = 0.5 gives 5 + 5 = 10. A move to a point uses end_ at t == 1
    // because start plus delta could miss it by a rounding error.
    Vec2 now = t == 1 && hasEnd_ ? end_ + (origin_ - start_) : origin_ + offsetAt(t);
    target_->setPosition(now);
    // Remembered so that the next update can tell our own step from movement made by others.
    previous_ = now;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = make<MoveTo>(duration);
    if (action) action->setEnd(position);
    return action;
}

void MoveBy::setEnd(const Vec2& end) {
    end_ = end;
    hasEnd_ = true;
}

// The distance is known only once the node's position is, so it is computed at each start. The
// inherited update then follows this delta and finishes on end_.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* action = make<JumpBy>(duration);
    if (action) {
        action->delta_ = delta;
        action->height_ = height;
        action->jumps_ = jumps;
    }
    return action;
}

// A parabola that is 0 at both ends of a hop and height_ in the middle. With height 10 and 2
// jumps, t = 0.25 gives f = 0.5 and 10 * 4 * 0.5 * 0.5 = 10. At t = 1 a whole number of jumps
// leaves f = 0, so the node lands with no hop added.
float MoveBy::hopAt(float t) const {
    float f = std::fmod(t * jumps_, 1.0f);
    return height_ * 4 * f * (1 - f);
}

// No delta is set here; startWithTarget derives it from the end point.
JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* action = make<JumpTo>(duration);
    if (action) {
        action->setEnd(position);
        action->height_ = height;
        action->jumps_ = jumps;
    }
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

// ---- scale and rotation -----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* action = make<ScaleTo>(duration);
    if (action) action->endX_ = scaleX, action->endY_ = scaleY;
    return action;
}

// Captures only the start; the end was fixed by create, or is filled in afterwards by ScaleBy.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Only the real end is exact: an eased t beyond 1 overshoots.
    if (t == 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* action = make<ScaleBy>(duration);
    if (action) action->byX_ = scaleX, action->byY_ = scaleY;
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* action = make<RotateTo>(duration);
    if (action) action->end_ = degrees;
    return action;
}

// fmod keeps the sign of its first argument, so the difference lies between -360 and 360 and one
// correction brings it within half a turn. From 350 to 10 it is -340, which becomes 20, so the
// node turns forward and ends at 370, not 10.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t == 1 ? start_ + diff_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* action = make<RotateBy>(duration);
    if (action) action->by_ = degrees;
    return action;
}

// The start angle is not reduced and by_ is used whole, so turning by 720 makes two full turns,
// unlike RotateTo.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + by_ * t);
}

// ---- look ------------------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = make<FadeTo>(duration);
    if (action) action->end_ = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerp8(start_, end_, t));
}

// Fades from whatever opacity the node has at start, not from 0; a node already at 255 shows no
// change.
FadeIn* FadeIn::create(float duration) {
    FadeIn* action = make<FadeIn>(duration);
    if (action) action->end_ = 255;
    return action;
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = make<FadeOut>(duration);
    if (action) action->end_ = 0;
    return action;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    TintTo* action = make<TintTo>(duration);
    if (action) action->end_ = {r, g, b};
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Each channel is interpolated and clamped separately, so an overshooting t can saturate one while
// the others still move.
void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerp8(start_.r, end_.r, t), lerp8(start_.g, end_.g, t), lerp8(start_.b, end_.b, t)});
}

Blink* Blink::create(float duration, int blinks) {
    Blink* action = make<Blink>(duration);
    // At least one blink, so the division in update never has a zero divisor.
    if (action) action->blinks_ = blinks > 0 ? blinks : 1;
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // Once the action is done, a late update must not touch visibility: with 2 blinks, t = 1
    // leaves a remainder of 0, which would hide the node.
    if (!target_ || isDone()) return;
    float slice = 1.0f / blinks_;
    // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into the second slice, so hidden, and t = 0.8
    // is 0.3 into it, past the 0.25 midpoint, so shown.
    float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2);
}

// Puts back the visibility found at start, even when stopped halfway through a hidden phase. This
// needs target_, so it comes before the base class's stop.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace vt

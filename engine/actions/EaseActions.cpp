/*
 * Reshapes the progress of a wrapped action. ActionEase::update() sends the elapsed fraction
 * through the subclass's curve() and passes the result on, so the wrapped action needs no
 * knowledge of it. The curves are plain functions in namespace ease, and the macros at the end
 * generate the create() and curve() that tie each class to one.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <new>
#include <numbers>

namespace vt {
namespace ease {
namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float in(float t, float rate) {
    return std::pow(t, rate);
}
float out(float t, float rate) {
    return std::pow(t, 1 / rate);
}
// Two half-size curves meeting at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOut(float t, float rate) {
    if (t < 0.5f) return 0.5f * std::pow(2 * t, rate);
    return 1 - 0.5f * std::pow(2 - 2 * t, rate);
}
// Dips to about -0.1 near t = 0.42 before rising. The test at 1 avoids a rounding error in the
// final value.
float backIn(float t) {
    if (t >= 1) return 1;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}
float backOut(float t) {
    if (t >= 1) return 1;
    float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}
float backInOut(float t) {
    if (t >= 1) return 1;
    // Each half is scaled down by two, so the larger s keeps the swing at about 0.1, as in backIn.
    const float s = kOvershoot * 1.525f;
    float u = t * 2;
    if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
    u -= 2;
    return (u * u * ((s + 1) * u + s)) / 2 + 1;
}
// The shift by p / 4 makes the sine -1 at t = 0, so the curve starts from 0. The decay is not
// quite over at t = 1 (about 1.0005 for p = 0.3), hence the fixed ends. p must not be zero.
float elasticOut(float t, float p) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}
// elasticOut turned about the midpoint, so the swings come first.
float elasticIn(float t, float p) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return 1 - elasticOut(1 - t, p);
}
float elasticInOut(float t, float p) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return t < 0.5f ? elasticIn(2 * t, p) / 2 : 0.5f + elasticOut(2 * t - 1, p) / 2;
}
float sineIn(float t) {
    return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return t >= 1 ? 1 : std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1);
}
}  // namespace ease

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    inner_ = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The ends bypass the curve, so the wrapped action finishes at exactly 1. Results in between are
// not clamped: the back and elastic curves go outside 0 to 1.
void ActionEase::update(float t) {
    inner_->update(t >= 1 ? 1 : t <= 0 ? 0 : curve(t));
}

namespace {
template <typename T>
T* wrap(ActionInterval* action) {
    T* ease = new (std::nothrow) T();
    if (!ease) return nullptr;
    // Deleted directly, as it has not been handed to autorelease yet.
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}
}  // namespace

#define VT_DEFINE_EASE(Name, expr)               \
    Name* Name::create(ActionInterval* action) { \
        return wrap<Name>(action);               \
    }                                            \
    float Name::curve(float t) const {           \
        return expr;                             \
    }

// The value can be set after wrap() because curve() reads it only once the action updates.
#define VT_DEFINE_PARAM_EASE(Name, member, expr)              \
    Name* Name::create(ActionInterval* action, float value) { \
        Name* made = wrap<Name>(action);                      \
        if (made) made->member = value;                       \
        return made;                                          \
    }                                                         \
    float Name::curve(float t) const {                        \
        return expr;                                          \
    }

VT_DEFINE_PARAM_EASE(EaseIn, rate_, ease::in(t, rate_))
VT_DEFINE_PARAM_EASE(EaseOut, rate_, ease::out(t, rate_))
VT_DEFINE_PARAM_EASE(EaseInOut, rate_, ease::inOut(t, rate_))
VT_DEFINE_EASE(EaseBackIn, ease::backIn(t))
VT_DEFINE_EASE(EaseBackOut, ease::backOut(t))
VT_DEFINE_EASE(EaseBackInOut, ease::backInOut(t))
VT_DEFINE_EASE(EaseSineIn, ease::sineIn(t))
VT_DEFINE_EASE(EaseSineOut, ease::sineOut(t))
VT_DEFINE_EASE(EaseSineInOut, ease::sineInOut(t))
VT_DEFINE_PARAM_EASE(EaseElasticIn, period_, ease::elasticIn(t, period_))
VT_DEFINE_PARAM_EASE(EaseElasticOut, period_, ease::elasticOut(t, period_))
VT_DEFINE_PARAM_EASE(EaseElasticInOut, period_, ease::elasticInOut(t, period_))

}  // namespace vt

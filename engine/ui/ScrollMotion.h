// The rules of scrolling along one axis, apart from any widget: a position from 0 (the start: left or
// top) to the range (the end), moved 1:1 by a dragging finger, and after the finger lets go either bounced
// back inside (bounce on), carried on by the finger's speed (inertia on), or left where it is. Timed
// scrolls to a target run on the frame clock. Positions grow towards the end; times are game seconds.
#pragma once

#include <vector>

namespace vt::ui {

class ScrollMotion {
public:
    // A drag past an edge moves half as far (bounce on only).
    static constexpr float kOutOfBoundsDamping = 0.5f;
    static constexpr float kBounceBackTime = 0.3f;
    // The finger's speed is measured over the last tenth of a second of movement.
    static constexpr double kVelocityWindow = 0.1;
    // A flick slows down at this rate, in units per second squared, and glides at most this long.
    static constexpr float kInertiaDeceleration = 2000;
    static constexpr float kMaxInertiaTime = 2;
    static constexpr float kMinInertiaSpeed = 50;

    void setRange(float range);
    float getRange() const { return range_; }
    float getPosition() const { return position_; }
    // 0 to 100; 0 when there is nothing to scroll.
    float getPercent() const;
    bool isOutOfBounds() const { return position_ < 0 || position_ > range_; }

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaEnabled() const { return inertia_; }

    // Stops any timed scroll; the target is kept inside the range.
    void jumpTo(float position);
    // Over time seconds (at once for 0 or less), slowing towards the end when attenuated.
    void scrollTo(float target, float time, bool attenuated);
    void stopAutoScroll() { auto_ = false; }
    bool isAutoScrolling() const { return auto_; }
    // What the timed scroll running now is: a bounce back, or inertia.
    bool isBouncingBack() const { return auto_ && kind_ == Kind::BOUNCE; }

    // The finger: press stops timed scrolls; drag moves by delta (towards the end when positive).
    void press(double now);
    void drag(float delta, double now);
    // Starts the bounce back or the inertial glide, if any. The speed the glide starts with.
    float release(double now);
    bool isDragging() const { return dragging_; }

    // Advances a timed scroll; true when the position changed. A finished scroll lands exactly on its target.
    bool update(float dt);
    // True once after a timed scroll has reached its target.
    bool takeAutoScrollEnded();

private:
    enum class Kind { TARGET, BOUNCE, INERTIA };
    struct Sample {
        double time;
        float delta;
    };
    float clampToRange(float p) const;
    void startAuto(float target, float time, Kind kind, bool attenuated);
    float releaseSpeed(double now) const;

    float range_ = 0;
    float position_ = 0;
    bool bounce_ = false, inertia_ = true;
    bool dragging_ = false;
    double lastMoveTime_ = 0;
    std::vector<Sample> samples_;

    bool auto_ = false;
    Kind kind_ = Kind::TARGET;
    bool attenuated_ = false;
    float from_ = 0, to_ = 0, duration_ = 0;
    double elapsed_ = 0;
    bool autoEnded_ = false;
};

}  // namespace vt::ui

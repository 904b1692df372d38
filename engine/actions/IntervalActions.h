// The timed actions on a node's transform, look and visibility. Move-by and jump-by are additive: each
// step adds its change since the previous step, so two relative moves at once sum up. The *-to forms
// measure from the node's values when they start.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace vt {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Where the node is at t, measured from where it started: the line, plus the hops of a jump.
    Vec2 offsetAt(float t) const {
        Vec2 offset = delta_ * t;
        if (jumps_ != 0) offset.y += hopAt(t);
        return offset;
    }
    float hopAt(float t) const;
    // A move to a point ends on it bit for bit (plus what other moves added meanwhile).
    void setEnd(const Vec2& end);
    // What a frame needs first, in the object's first cache line: the start plus what others moved the
    // node by since we started, and where we put it last.
    Vec2 delta_, origin_, previous_;
    Vec2 start_, end_;
    bool hasEnd_ = false;
    float height_ = 0;
    int jumps_ = 0;  // none for a plain move
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
};

class JumpBy : public MoveBy {
public:
    // x moves linearly; y adds height·4·f·(1 − f) per jump, f the fraction within the current jump.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1, byY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    // Turns the short way round, as classic engines do.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float by_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t end_ = 255, start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_, start_;
};

class Blink : public ActionInterval {
public:
    // The duration is cut into n slices: hidden in the first half of each, shown in the second.
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace vt

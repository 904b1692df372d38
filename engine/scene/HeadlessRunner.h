// Drives the director without a window: exact 1/60 s frames, touches and keys injected through the same
// queue the platform uses. Tests, scripted runs and --headless use it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

namespace vt {

class HeadlessRunner {
public:
    static constexpr double kFrame = 1.0 / 60;

    // Frames of exactly 1/60 s.
    void step(int frames = 1);
    // As many whole frames as fit in the time, rounded to the nearest frame.
    void advance(double seconds);

    // Positions in design units. A tap begins and ends in the same frame, then steps that frame.
    void tap(const Vec2& at);
    void touchDown(const Vec2& at, int id = 0);
    void touchMove(const Vec2& at, int id = 0);
    void touchUp(const Vec2& at, int id = 0);
    void touchCancel(const Vec2& at, int id = 0);
    // Queues a key press and release and steps a frame.
    void pressKey(KeyCode key);
    void pressBack() { pressKey(KeyCode::BACK); }
};

}  // namespace vt

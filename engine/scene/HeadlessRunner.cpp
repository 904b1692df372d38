/*
 * Queues synthetic touches and keys on the director's event dispatcher, then steps the main loop,
 * which dispatches them at the start of the frame as long as animation is not stopped.
 */
#include "engine/scene/HeadlessRunner.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace vt {
namespace {
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
}  // namespace

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(static_cast<float>(kFrame));
}

void HeadlessRunner::advance(double seconds) {
    // 0.1 s gives 6 frames; 0.008 s is 0.48 of a frame and gives none.
    step(static_cast<int>(std::lround(seconds / kFrame)));
}

// Both phases are queued before the single step, so one frame sees the whole touch.
void HeadlessRunner::tap(const Vec2& at) {
    dispatcher()->queueTouch(EventDispatcher::TouchPhase::BEGAN, 0, at);
    dispatcher()->queueTouch(EventDispatcher::TouchPhase::ENDED, 0, at);
    step();
}

void HeadlessRunner::touchDown(const Vec2& at, int id) {
    dispatcher()->queueTouch(EventDispatcher::TouchPhase::BEGAN, id, at);
    step();
}

void HeadlessRunner::touchMove(const Vec2& at, int id) {
    dispatcher()->queueTouch(EventDispatcher::TouchPhase::MOVED, id, at);
    step();
}

void HeadlessRunner::touchUp(const Vec2& at, int id) {
    dispatcher()->queueTouch(EventDispatcher::TouchPhase::ENDED, id, at);
    step();
}

void HeadlessRunner::touchCancel(const Vec2& at, int id) {
    dispatcher()->queueTouch(EventDispatcher::TouchPhase::CANCELLED, id, at);
    step();
}

void HeadlessRunner::pressKey(KeyCode key) {
    // Press and release share one frame, so no frame passes with the key held.
    dispatcher()->queueKey(key, true);
    dispatcher()->queueKey(key, false);
    step();
}

}  // namespace vt

// SDL events become the engine's input here and nowhere else: the mouse (left button) and touch-screen
// fingers become touches in design units through View::frameToDesign, and Escape, Backspace and the
// Android Back key become KeyCode::BACK.
#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

union SDL_Event;
struct SDL_Window;

namespace vt {

class SdlInput {
public:
    // Queues what the event means for the game; false when it is no input event.
    bool handle(const SDL_Event& event, SDL_Window* window);
    // Ends every touch in progress (the window lost focus or is going to the background).
    void cancelAll();
    static KeyCode mapKey(int sdlKeycode);

private:
    // Window coordinates to frame pixels, for high-density displays.
    Vec2 toFrame(SDL_Window* window, float x, float y) const;
    Vec2 toDesign(const Vec2& framePixel) const;

    static constexpr int kMouseTouch = 0;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<long long, int> fingers_;  // SDL finger id to our touch id
    std::map<int, Vec2> fingerAt_;
    int nextFinger_ = 1;
};

}  // namespace vt

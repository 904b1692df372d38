// SDL events become the engine's input here and nowhere else: the mouse (left button) and touch-screen
// fingers become touches in design units through View::frameToDesign, Escape, Backspace and the
// Android Back key become KeyCode::BACK, and game-controller buttons become the keys the application
// gave them.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace vt {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setGamepadKeys(const std::vector<std::pair<GamepadButton, KeyCode>>& keys) { gamepadKeys_ = keys; }
    // Queues what the event means for the game; false when it is no input event.
    bool handle(const SDL_Event& event, SDL_Window* window);
    // Ends every touch in progress (the window lost focus or is going to the background).
    void cancelAll();
    static KeyCode mapKey(int sdlKeycode);
    // NONE for a button the application gave no key.
    KeyCode mapButton(int sdlButton) const;
    int openControllers() const { return static_cast<int>(controllers_.size()); }
    // Before SDL's controller subsystem ends (it frees what is still open).
    void closeControllers();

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
    std::vector<std::pair<GamepadButton, KeyCode>> gamepadKeys_;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace vt

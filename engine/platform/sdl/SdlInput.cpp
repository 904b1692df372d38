/*
 * Turns each SDL event into queued touches or keys for the event dispatcher, and tells the caller
 * whether the event was an input event. Pointer positions go from window units to drawable pixels
 * to design units before they are queued. The pressed mouse and the fingers on the screen are
 * remembered with their last positions, so that cancelAll can end them without another event.
 * Controllers are opened and closed as they come and go, and must be closed before SDL's
 * controller subsystem quits.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace vt {
namespace {
using Phase = EventDispatcher::TouchPhase;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
}  // namespace

// Works on SDL keycodes, which follow the keyboard layout, not the key's place on the board. A key
// that yields NONE is swallowed by handle and never queued.
KeyCode SdlInput::mapKey(int key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_MENU:
            return KeyCode::MENU;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_LEFT:
            return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::DOWN_ARROW;
        case SDLK_a:
            return KeyCode::KEY_A;
        case SDLK_d:
            return KeyCode::KEY_D;
        case SDLK_m:
            return KeyCode::KEY_M;
        case SDLK_s:
            return KeyCode::KEY_S;
        case SDLK_w:
            return KeyCode::KEY_W;
        default:
            return KeyCode::NONE;
    }
}

KeyCode SdlInput::mapButton(int sdlButton) const {
    GamepadButton button;
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            button = GamepadButton::A;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            button = GamepadButton::B;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            button = GamepadButton::X;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            button = GamepadButton::Y;
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            button = GamepadButton::Back;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            button = GamepadButton::Start;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            button = GamepadButton::DpadUp;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            button = GamepadButton::DpadDown;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            button = GamepadButton::DpadLeft;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            button = GamepadButton::DpadRight;
            break;
        default:
            return KeyCode::NONE;
    }
    // The first matching pair wins, so a button listed twice yields only its earlier key.
    for (const auto& [from, key] : gamepadKeys_)
        if (from == button) return key;
    return KeyCode::NONE;
}

SdlInput::~SdlInput() {
    closeControllers();
}

void SdlInput::closeControllers() {
    for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    // Emptying the map makes a second call harmless: the frame loop closes the controllers
    // explicitly, then the destructor comes here again.
    controllers_.clear();
}

// Mouse events come in window units, which differ from pixels on a high-density display: in a
// window 800 wide with a drawable 1600 wide, x = 100 becomes 200.
Vec2 SdlInput::toFrame(SDL_Window* window, float x, float y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A window without a size would mean dividing by zero, so the point passes through unscaled.
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(dw) / static_cast<float>(ww),
            y * static_cast<float>(dh) / static_cast<float>(wh)};
}

Vec2 SdlInput::toDesign(const Vec2& framePixel) const {
    return Director::getInstance()->getView()->frameToDesign(framePixel);
}

bool SdlInput::handle(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; those fingers are handled below, and
            // taking both would queue each touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            // A second press without a release between would begin the same touch id twice.
            if (mouseDown_) return true;
            mouseDown_ = true;
            mouseAt_ = toDesign(
                toFrame(window, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            dispatcher()->queueTouch(Phase::BEGAN, kMouseTouch, mouseAt_);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            mouseAt_ = toDesign(
                toFrame(window, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            dispatcher()->queueTouch(Phase::MOVED, kMouseTouch, mouseAt_);
            return true;
        case SDL_MOUSEBUTTONUP:
            // After cancelAll the button counts as up, so its late release is dropped and a
            // cancelled touch gets no ENDED as well.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return true;
            mouseDown_ = false;
            mouseAt_ = toDesign(
                toFrame(window, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            dispatcher()->queueTouch(Phase::ENDED, kMouseTouch, mouseAt_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            int dw = 0, dh = 0;
            // The fractions are scaled straight to drawable pixels, so toFrame is not needed: 0.5
            // across a drawable 1600 wide is pixel 800.
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            Vec2 at = toDesign(
                {event.tfinger.x * static_cast<float>(dw), event.tfinger.y * static_cast<float>(dh)});
            long long finger = static_cast<long long>(event.tfinger.fingerId);
            auto it = fingers_.find(finger);
            if (event.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) return true;
                // Ids start at 1, clear of the mouse's 0, and are not reused when a finger lifts:
                // with fingers 1 and 2 down, lifting the first and touching again gives 3.
                int id = nextFinger_++;
                fingers_[finger] = id;
                fingerAt_[id] = at;
                dispatcher()->queueTouch(Phase::BEGAN, id, at);
            } else if (it != fingers_.end()) {
                // Only a finger whose press was seen gets here; after cancelAll, the motion and
                // release of one still held are ignored until it is pressed anew.
                int id = it->second;
                fingerAt_[id] = at;
                if (event.type == SDL_FINGERMOTION) {
                    dispatcher()->queueTouch(Phase::MOVED, id, at);
                } else {
                    dispatcher()->queueTouch(Phase::ENDED, id, at);
                    fingers_.erase(it);
                    fingerAt_.erase(id);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL repeat its key-down; only the first press and the release
            // reach the game.
            if (event.key.repeat) return true;
            KeyCode key = mapKey(event.key.keysym.sym);
            if (key != KeyCode::NONE) dispatcher()->queueKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Sent for every controller already plugged in at start-up too; `which` is a device index.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (controllers_.count(id)) {
                    // Opening a controller that is already open only raises SDL's reference count,
                    // so this close balances the extra open and the stored pointer stays valid.
                    SDL_GameControllerClose(controller);
                } else {
                    controllers_[id] = controller;
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(event.cdevice.which);  // here an instance id
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode key = mapButton(event.cbutton.button);
            if (key != KeyCode::NONE) dispatcher()->queueKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        default:
            return false;
    }
}

// No event brings a position here, so each touch is cancelled where it was last seen. Minimising
// calls this twice, on focus loss and on going to the background; the second call finds nothing
// held and queues nothing.
void SdlInput::cancelAll() {
    if (mouseDown_) dispatcher()->queueTouch(Phase::CANCELLED, kMouseTouch, mouseAt_);
    mouseDown_ = false;
    for (const auto& [finger, id] : fingers_) dispatcher()->queueTouch(Phase::CANCELLED, id, fingerAt_[id]);
    fingers_.clear();
    fingerAt_.clear();
}

}  // namespace vt

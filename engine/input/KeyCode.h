// Key codes the game listens for. The Back key is code 6; the platform maps Escape, Backspace and the
// Android Back key to it. Of the letters only W, A, S, D and M are mapped.
#pragma once

namespace vt {

enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    MENU = 15,
    SPACE = 59,
    ENTER = 164,
    LEFT_ARROW = 26,
    RIGHT_ARROW = 27,
    UP_ARROW = 28,
    DOWN_ARROW = 29,
    KEY_A = 124,
    KEY_D = 127,
    KEY_M = 136,
    KEY_S = 142,
    KEY_W = 146,
};

}  // namespace vt

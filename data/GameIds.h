// Numbers that several screens share: the game-state number of a round, the tags of floors, and the
// tags and z-orders of the main scene's and the menu layer's children.
#pragma once

// The program's name: the prefix of its messages, its data folder and its window's fallback title.
inline constexpr const char* kProgramName = "vantorra";

enum GameState : int {
    kStateNoGame = 21,  // home page, game over, between rounds
    kStatePaused = 22,
    kStateRelive = 23,    // a fall is being rewound
    kStateFailed = 24,    // the continue offer is open
    kStateStarting = 25,  // the crane is coming in, or the head start is stacking
    kStateFalling = 26,   // a released floor is falling and settling
    kStateSwinging = 27,  // the crane swings a floor and waits for a tap
    kStateWing = 28,      // the wing prop carries the floor
    kStateGiftGlue = 29,  // the power bar filled: the top floor is glued
    kStateGiftFly = 30,   // the gift's five floors fly in
};

// The questions asked of a state, by name rather than by the states' numbering order.
// A round is in play: from the crane's arrival to the fall that ends it.
constexpr bool roundIsRunning(int state) {
    switch (state) {
        case kStateStarting:
        case kStateFalling:
        case kStateSwinging:
        case kStateWing:
        case kStateGiftGlue:
        case kStateGiftFly:
            return true;
        default:
            return false;
    }
}
// The round has begun swinging, so Back or a lost focus pauses it.
constexpr bool roundCanPause(int state) {
    return roundIsRunning(state) && state != kStateStarting;
}
// A prop or the gift holds the tower: no drop, no other prop.
constexpr bool propOrGiftHoldsTower(int state) {
    return state == kStateWing || state == kStateGiftGlue || state == kStateGiftFly;
}
// The crane works the round: a tap is the player's drop (the claws may be empty while a floor falls).
constexpr bool craneWorksRound(int state) {
    return roundIsRunning(state) && !propOrGiftHoldsTower(state);
}

// Floors on the game layer.
namespace FloorTag {
inline constexpr int kFalling = 256;  // released, still falling
inline constexpr int kLanded = 257;   // touched the tower (also the base's collision node)
inline constexpr int kBrought = 258;  // brought in by a prop or the gift
}  // namespace FloorTag

// Children of the main scene.
namespace MainTag {
inline constexpr int kFirstLeaf = 256;  // home-page leaves 256–259
inline constexpr int kLastLeaf = 259;
inline constexpr int kRateDialog = 263;
inline constexpr int kRain = 546;
inline constexpr int kThunder = 547;
}  // namespace MainTag

namespace MainZ {
inline constexpr int kBackground = 256;
inline constexpr int kNumberGame = 257;
inline constexpr int kGame = 259;
inline constexpr int kThunder = 260;
inline constexpr int kMenu = 261;
inline constexpr int kEffect = 262;
inline constexpr int kRateDialog = 262;
}  // namespace MainZ

// Children of the menu layer (the dialogs set their own tag).
namespace MenuTag {
inline constexpr int kStuff = 256;
inline constexpr int kSoonMeter = 257;
inline constexpr int kOptions = 258;
inline constexpr int kFacebook = 259;
inline constexpr int kPause = 260;
inline constexpr int kContinue = 261;
inline constexpr int kGameOver = 262;
}  // namespace MenuTag

// Stored values that only one screen reads or writes (the progress keeps its own ids in Config).
namespace StoredId {
inline constexpr int kNumberGameOpened = 47;  // 1 once the number mini-game has been opened
}  // namespace StoredId

// Children of the background layer.
namespace BackgroundTag {
inline constexpr int kBird = 260;
}  // namespace BackgroundTag

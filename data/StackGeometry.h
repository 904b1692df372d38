// The geometry of a perfectly stacked tower: nominal floor sizes, house-base heights and the centre
// height of each floor. One definition for the floor block and for Config; the crane's own tower-height
// rule (Config::getBoxsHeight) is a different table and stays apart.
#pragma once

namespace StackGeometry {

inline constexpr float kGroundY = 130;      // the ground line of the game layer
inline constexpr int kTransitionFloor = 9;  // floors below are wide, above narrow

struct FloorSize {
    float width, height;
};

constexpr FloorSize floorSize(int style, int index) {
    if (index < kTransitionFloor) return {204, 102};
    if (index == kTransitionFloor) return {style == 0 ? 205.0f : 204.0f, 122};
    return {140, 119};
}

constexpr float houseHeight(int style) {
    return style == 0 ? 218.0f : 208.0f;
}

// The centre y of floor `index` on the base of `style`.
constexpr float floorCentreY(int style, int index) {
    float base = kGroundY + houseHeight(style);
    float wide = floorSize(style, 0).height, transition = floorSize(style, kTransitionFloor).height;
    float narrow = floorSize(style, kTransitionFloor + 1).height;
    if (index < kTransitionFloor) return base + (index + 0.5f) * wide;
    if (index == kTransitionFloor) return base + kTransitionFloor * wide + 0.5f * transition;
    return base + kTransitionFloor * wide + transition + (index - 9.5f) * narrow;
}

}  // namespace StackGeometry

// The physics world's units and the one way a body is made for a node: the scene graph in points (32 a
// metre) and clockwise degrees, the world in metres and counter-clockwise radians.
#pragma once

#include "engine/base/Geometry.h"

class b2Body;
class b2World;
struct b2Vec2;

namespace vt {
class Node;
}

namespace Physics {
inline constexpr float kPointsPerMetre = 32;
inline constexpr float kMetresPerPoint = 0.03125f;
inline constexpr float kRadiansPerDegree = 0.017453292f;
inline constexpr float kDegreesPerRadian = 57.29578f;
// The step ignores the frame time: at 60 frames a second the world runs 1.8 times faster than real time.
inline constexpr float kStep = 0.03f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 8;
inline constexpr float kGravityY = -15;  // m/s²

b2Vec2 toMetres(const vt::Vec2& points);
// A box body centred on `node` (size grown by `grow`), carrying the node as user data; category 1,
// colliding with everything, no bounce.
b2Body* createBox(b2World* world, vt::Node* node, bool dynamic, const vt::Vec2& grow, float friction,
                  float density);
vt::Vec2 toPoints(const b2Vec2& metres);
// The scene graph's clockwise degrees from a body's counter-clockwise radians, and back.
float toRotation(float bodyAngle);
float toBodyAngle(float rotation);
}  // namespace Physics

// A layer that owns one physics world: a fixed step per call and the bodies' poses written back to the
// nodes they carry. Units: the scene graph in points (32 a metre) and clockwise degrees, the world in
// metres and counter-clockwise radians.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class b2Body;
class b2ContactListener;
class b2World;
struct b2Vec2;
class NodeBox2d;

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

class LayerBox2d : public vt::Layer {
public:
    ~LayerBox2d() override;
    bool init() override;

    // One segment of the static ground body (made on the first call).
    void addEdgeBox(const vt::Vec2& from, const vt::Vec2& to);
    // A static box for a node that never moves, its content size grown by `grow`.
    b2Body* addEdgeBox(vt::Node* node, const vt::Vec2& grow);
    // One listener per world; a later call replaces it. The layer does not own it.
    void addContactListener(b2ContactListener* listener);
    // One fixed step, then every body's pose onto its node.
    void gameStep();
    void removeB2Boby(b2Body* body);
    // Destroys the node's body and removes the node with cleanup.
    void removeB2Child(NodeBox2d* node);
    // Destroys the node's body; the node stays.
    void removeOnlyB2Child(NodeBox2d* node);

    b2World* getWorld() const { return world; }

protected:
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;

private:
    // Bodies removed while the world steps (from a contact handler) go right after the step.
    std::vector<b2Body*> doomed;
};

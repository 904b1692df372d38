// A layer that owns one physics world: a fixed step per call and the bodies' poses written back to the
// nodes they carry. Units: the scene graph in points (32 a metre) and clockwise degrees, the world in
// metres and counter-clockwise radians.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/Physics.h"

class b2Body;
class b2ContactListener;
class b2World;
class NodeBox2d;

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

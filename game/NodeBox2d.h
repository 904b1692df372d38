// A node that may own one dynamic body shaped like its content box. The world owns the body's memory;
// only the physics layer's removal operations destroy it.
#pragma once

#include "engine/scene/Node.h"

class b2Body;
class b2World;

class NodeBox2d : public vt::Node {
public:
    static NodeBox2d* create();
    bool init() override { return Node::init(); }

    // A dynamic box body at the node's position (friction 1, density 1, no bounce), awake.
    void setBox2dBody(b2World* world);
    // Position in points; angle in degrees counter-clockwise, as the library turns.
    void setB2Transform(const vt::Vec2& position, float angle);
    // True wakes the body; false puts it to sleep at once, velocities and forces cleared.
    void setAwake(bool flag);

    b2Body* body = nullptr;
};

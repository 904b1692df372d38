/*
 * Converts between the scene graph's units and the world's, and builds a node's body from them.
 * createBox reads the node's position and content size once, at creation.
 */
#include "game/Physics.h"

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/scene/Node.h"

namespace Physics {
b2Vec2 toMetres(const vt::Vec2& points) {
    return {points.x * kMetresPerPoint, points.y * kMetresPerPoint};
}
vt::Vec2 toPoints(const b2Vec2& metres) {
    return {metres.x * kPointsPerMetre, metres.y * kPointsPerMetre};
}
float toRotation(float bodyAngle) {
    // The sign flips because the two sides turn in opposite directions: a body angle of 1.5707963
    // becomes about -90.
    return -(bodyAngle * kDegreesPerRadian);
}
float toBodyAngle(float rotation) {
    return -rotation * kRadiansPerDegree;
}

b2Body* createBox(b2World* world, vt::Node* node, bool dynamic, const vt::Vec2& grow, float friction,
                  float density) {
    if (!world || !node) return nullptr;
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = toMetres(node->getPosition());
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = world->CreateBody(&def);
    if (!body) return nullptr;
    const vt::Size& size = node->getContentSize();
    b2PolygonShape box;
    // SetAsBox takes half extents, hence the division by 2: a width of 64 points with no growth
    // gives 64 / 2 * 0.03125 = 1, a box 2 metres wide.
    box.SetAsBox((size.width + grow.x) / 2 * kMetresPerPoint, (size.height + grow.y) / 2 * kMetresPerPoint);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = friction;
    fixture.restitution = 0;
    fixture.density = density;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.userData.pointer = def.userData.pointer;
    // The fixture keeps its own clone of the shape, so the local box may go out of scope.
    body->CreateFixture(&fixture);
    return body;
}
}  // namespace Physics

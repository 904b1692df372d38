#include "game/NodeBox2d.h"

#include <box2d/box2d.h>

#include "game/Physics.h"

NodeBox2d* NodeBox2d::create() {
    return vt::createWith(&NodeBox2d::init);
}

void NodeBox2d::setBox2dBody(b2World* world) {
    if (body) return;
    body = Physics::createBox(world, this, true, vt::Vec2::ZERO, 1.0f, 1.0f);
}

void NodeBox2d::setB2Transform(const vt::Vec2& position, float angle) {
    if (!body) return;
    body->SetTransform(Physics::toMetres(position), angle * Physics::kRadiansPerDegree);
    body->SetAwake(true);
}

void NodeBox2d::setAwake(bool flag) {
    // The library's own rule: waking resets the sleep timer, sleeping also clears velocities and forces.
    if (body) body->SetAwake(flag);
}

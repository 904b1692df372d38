/*
 * Steps a Box2D world and carries the result over to scene nodes. A body's user data holds the
 * pointer to its node, which gameStep follows to set position and rotation after the step.
 * Removals go through removeB2Boby, which destroys a body at once or, while the world is locked,
 * queues it for gameStep, because Box2D does not allow destruction during a step.
 */
#include "game/LayerBox2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "game/NodeBox2d.h"

namespace {
vt::Node* nodeOf(b2Body* body) {
    return reinterpret_cast<vt::Node*>(body->GetUserData().pointer);
}
}  // namespace

LayerBox2d::~LayerBox2d() {
    delete world;
}

bool LayerBox2d::init() {
    if (!Layer::init()) return false;
    // The ground body belongs to the old world and dies with it, so a repeated init must forget
    // it.
    groundBody = nullptr;
    delete world;
    world = new (std::nothrow) b2World(b2Vec2(0, Physics::kGravityY));
    if (!world) return false;
    world->SetAllowSleeping(true);
    return true;
}

void LayerBox2d::addEdgeBox(const vt::Vec2& from, const vt::Vec2& to) {
    if (!groundBody) {
        b2BodyDef def;
        def.position.Set(0, 0);
        groundBody = world->CreateBody(&def);
        if (!groundBody) return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(Physics::toMetres(from), Physics::toMetres(to));
    groundBody->CreateFixture(&edge, 0);
}

b2Body* LayerBox2d::addEdgeBox(vt::Node* node, const vt::Vec2& grow) {
    return Physics::createBox(world, node, false, grow, 0.2f, 0);
}

void LayerBox2d::addContactListener(b2ContactListener* listener) {
    world->SetContactListener(listener);
}

void LayerBox2d::gameStep() {
    world->Step(Physics::kStep, Physics::kVelocityIterations, Physics::kPositionIterations);
    world->ClearForces();
    for (b2Body* body : doomed) world->DestroyBody(body);
    doomed.clear();
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        vt::Node* node = nodeOf(body);
        // The ground body carries no node.
        if (!node) continue;
        node->setPosition(Physics::toPoints(body->GetPosition()));
        node->setRotation(Physics::toRotation(body->GetAngle()));
    }
}

void LayerBox2d::removeB2Boby(b2Body* body) {
    if (!body) return;
    if (world->IsLocked()) {
        // The node may go before the step ends: forget it so nothing is written back to it.
        body->GetUserData().pointer = 0;
        // Two contacts in one step can ask for the same body, and it may be destroyed only once.
        if (std::find(doomed.begin(), doomed.end(), body) == doomed.end()) doomed.push_back(body);
        return;
    }
    world->DestroyBody(body);
}

void LayerBox2d::removeB2Child(NodeBox2d* node) {
    if (!node) return;
    removeOnlyB2Child(node);
    node->removeFromParentAndCleanup(true);
}

void LayerBox2d::removeOnlyB2Child(NodeBox2d* node) {
    if (!node) return;
    removeB2Boby(node->body);
    // Makes a second removal of the same node harmless, as removeB2Boby ignores null.
    node->body = nullptr;
}

// The physics library's contact callbacks as four replaceable function objects. Each runs inside the
// world's step, so none of them may create or destroy bodies.
#pragma once

#include <functional>

#include <box2d/b2_world_callbacks.h>

class Box2dContactListener : public b2ContactListener {
public:
    // A plain object with four empty functions; it lives as long as the world that uses it.
    static Box2dContactListener* create();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* manifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    std::function<void(b2Contact*)> onBeginContact;
    std::function<void(b2Contact*)> onEndContact;
    std::function<void(b2Contact*, const b2Manifold*)> onPreSolve;
    std::function<void(b2Contact*, const b2ContactImpulse*)> onPostSolve;
};

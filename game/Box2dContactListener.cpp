/*
 * Forwards each contact event of the physics world to the function object set for it, and ignores
 * the event while that function is empty, since calling an empty std::function throws.
 */
#include "game/Box2dContactListener.h"

#include <new>

Box2dContactListener* Box2dContactListener::create() {
    // Null when the allocation fails.
    return new (std::nothrow) Box2dContactListener();
}

void Box2dContactListener::BeginContact(b2Contact* contact) {
    if (onBeginContact) onBeginContact(contact);
}

void Box2dContactListener::EndContact(b2Contact* contact) {
    if (onEndContact) onEndContact(contact);
}

void Box2dContactListener::PreSolve(b2Contact* contact, const b2Manifold* manifold) {
    if (onPreSolve) onPreSolve(contact, manifold);
}

void Box2dContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (onPostSolve) onPostSolve(contact, impulse);
}

/*
 * Builds actions that do their whole job in a single update call, whatever progress value is
 * passed in. Each create function goes through make, which allocates and autoreleases the object,
 * and then stores the parameters that update later applies to target_. A failed allocation comes
 * back as null, and an update without a target changes no node.
 */
#include "engine/actions/InstantActions.h"

#include <new>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace vt {
namespace {
template <typename T>
T* make() {
    T* action = new (std::nothrow) T();
    if (action) action->autorelease();
    return action;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> fn) {
    CallFunc* action = make<CallFunc>();
    if (action) action->fn_ = std::move(fn);
    return action;
}

void CallFunc::update(float) {
    if (!fn_) return;
    // The function may stop this very action (and free its closure) while it runs.
    auto fn = fn_;
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    CallFuncN* action = make<CallFuncN>();
    if (action) action->fn_ = std::move(fn);
    return action;
}

void CallFuncN::update(float) {
    if (!fn_ || !target_) return;
    // Held in a local copy for the same reason as in CallFunc, so the closure outlives its own
    // call.
    auto fn = fn_;
    fn(target_);
}

Show* Show::create() {
    return make<Show>();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    Place* action = make<Place>();
    if (action) action->position_ = position;
    return action;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = make<RemoveSelf>();
    if (action) action->cleanup_ = cleanup;
    return action;
}
// The removal is the last step, and neither the node nor this action is touched after it.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace vt

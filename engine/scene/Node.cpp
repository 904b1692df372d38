/*
 * Gives the scene graph its behaviour: placement, inherited opacity and colour, the child list,
 * enter and exit, and drawing. A parent holds one reference to each child, taken in insertChild
 * and given back in detachChild or the destructor. Adding or reordering marks the list dirty, and
 * the next drawing walk sorts it. Actions, timers and listeners live in the director's services
 * under the node's raw pointer. They are added paused until onEnter resumes them, and are dropped
 * at the latest in the destructor. Drawing runs down from visit, which passes each child the
 * transform built so far.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace vt {
namespace {
// One counter serves all parents, so no two insertions or reorders share a number and siblings of
// equal z have a definite order.
uint64_t nextOrderOfArrival = 1;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Looked up through the director on each call, so nodes store no pointers to its services.
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createWith(&Node::init);
}

Node::~Node() {
    // A child that someone else still holds outlives this node, so its parent pointer is cleared
    // before the reference is given back. No exit callbacks or cleanup run on the children from
    // here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    // The engine's services keep raw pointers to the node; they must forget it with it.
    if (Director::hasInstance()) {
        // The helpers go through getInstance, hence the check that a director exists before a
        // dying node calls them.
        actions()->removeAllActionsFromTarget(this);
        scheduler()->unscheduleAllForTarget(this);
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// ---- transform ----------------------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}
// An anchor of (0.5, 0.5) on a 100 by 40 box gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}
// An unchanged size returns early, so onContentSizeChanged runs just for real changes.
void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    onContentSizeChanged();
}
void Node::setSkewX(float degrees) {
    skewX_ = degrees;
}
void Node::setSkewY(float degrees) {
    skewY_ = degrees;
}

// Computed afresh on each call, since the setters are plain stores that mark nothing dirty. For a
// 100 by 40 box, anchor (0.5, 0.5), position (200, 100) and scale 2, the corner lands at 200 - 2 *
// 50 = 100 and 100 - 2 * 20 = 60.
AffineTransform Node::getNodeToParentTransform() const {
    // Scale, skew and rotation turn around the anchor; the anchor lands on the position, or, when the
    // node ignores it, the bottom-left corner does.
    Vec2 anchor = getAnchorPointInPoints();
    // Scaling still turns around the anchor here, so the corner sits exactly on the position only
    // while the node is unscaled and unturned. With width 100, anchor 0.5, position 0 and scale 2,
    // the left edge is at 50 - 2 * 50 = -50.
    Vec2 placed = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // Most nodes are neither turned nor skewed: the same numbers without the trigonometry.
    if (rotation_ == 0 && skewX_ == 0 && skewY_ == 0)
        return {scaleX_, 0, 0, scaleY_, placed.x - scaleX_ * anchor.x, placed.y - scaleY_ * anchor.y};
    float radians = -rotation_ * kDegToRad;  // clockwise on screen is negative in y-up maths
    float cr = std::cos(radians), sr = std::sin(radians);
    // Turned but not skewed: the product below written out, each sum in the same order, so the numbers are
    // the same to the bit without the tangents and four matrix products.
    if (skewX_ == 0 && skewY_ == 0) {
        // (a, b) is where the x axis goes and (c, d) where the y axis goes. At 90 degrees and
        // scale 1, sr is -1, so x maps to (0, -1), which points down: a clockwise quarter turn.
        float a = cr * scaleX_, b = sr * scaleX_, c = -sr * scaleY_, d = cr * scaleY_;
        return {
            a, b, c, d, a * -anchor.x + c * -anchor.y + placed.x, b * -anchor.x + d * -anchor.y + placed.y};
    }
    AffineTransform rotate{cr, sr, -sr, cr, 0, 0};
    AffineTransform skew{1, std::tan(skewY_ * kDegToRad), std::tan(skewX_ * kDegToRad), 1, 0, 0};
    AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
    // Read from the right: the anchor moves to the origin, then scale, skew and rotation apply,
    // and the result moves to its place. Changing the order changes the shape of nodes that are
    // both skewed and unevenly scaled.
    return AffineTransform::translation(placed.x, placed.y) * rotate * skew * scale *
           AffineTransform::translation(-anchor.x, -anchor.y);
}

// Each ancestor multiplies from the left up to and including the root, so the cost grows with
// depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

// Meaningful only while no scale between this node and the root is 0, because a flattened box has
// no inverse.
AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}
Vec2 Node::convertToWorldSpace(const Vec2& p) const {
    return getNodeToWorldTransform().apply(p);
}
Vec2 Node::convertToNodeSpace(const Vec2& p) const {
    return getWorldToNodeTransform().apply(p);
}
// Passing (0, 0) gives the anchor's own place in the scene.
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    return convertToWorldSpace(p + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}
// Covers this node's content box alone; children that stick out do not widen it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- look -------------------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The requested value is kept apart from the displayed one, so a parent's fade can be undone
    // without loss. A missing or non-cascading parent counts as 255, which changes nothing.
    realOpacity_ = opacity;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is an int, so it cannot overflow a byte before the division, which rounds down:
    // 128 under a parent at 128 shows 128 * 128 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    // The walk down stops at a node that does not cascade, and its descendants keep their values.
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Works per channel like opacity, with white as the neutral parent: 200 under 100 shows 200 *
    // 100 / 255 = 78.
    displayedColor_ = {static_cast<uint8_t>(realColor_.r * parent.r / 255),
                       static_cast<uint8_t>(realColor_.g * parent.g / 255),
                       static_cast<uint8_t>(realColor_.b * parent.b / 255)};
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    uint8_t mine = displayedOpacity_;
    // Switching off hands the children 255, which brings them back to their own opacity instead of
    // leaving the last inherited one in place.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? mine : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    Color3B mine = displayedColor_;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? mine : Color3B::WHITE);
}

// ---- tree -------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child is read while the arguments are built, before the three-argument overload can
    // reject null, hence the checks here.
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}
void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int z, int tag) {
    assert(child && "addChild: the child is null");
    assert(child && !child->parent_ && "addChild: the child already has a parent");
    // With asserts compiled out, a null child or one that already has a parent is ignored, and the
    // tree stays as it was.
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, z);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // Under a running parent the child enters at once and gets both callbacks; otherwise it waits
    // for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    // Sorting is put off to the next walk, so a run of additions costs one sort. Until then the
    // new child stands last whatever its z.
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks even if they drop the last other reference.
    RefPtr<Node> keep(child);
    // Exit callbacks and cleanup run while the child is still linked, so they can reach the parent
    // and the scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Exit callbacks may have reshuffled the list.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A callback has already removed the child and given back its reference; going on would
        // release it twice.
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Taking from the back shifts no other entries, and testing for empty each round also removes
// children that an exit callback adds.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in the list's current order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A new number is given even when z stays the same, which moves the child behind its equals in
    // the list: with A and B both at 0, reordering A to 0 draws it after B.
    child->orderOfArrival_ = nextOrderOfArrival++;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // walkInDrawingOrder depends on this order, as it draws the node itself at the first child
    // whose z is not negative.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Null when the topmost ancestor is not a Scene, as in a subtree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// ---- lifecycle --------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // addChild. It is not in the copy below and so does not enter twice.
    running_ = true;
    // Children may be added or removed by a child's onEnter; walk a retained copy.
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    // A child removed by an earlier sibling's callback is still alive in the copy but has another
    // parent or none, so it is skipped.
    for (auto& child : copy)
        if (child->parent_ == this) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks is not entered
    // into a tree that is leaving.
    running_ = false;
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy)
        if (child->parent_ == this) child->onExit();
}

// Event listeners are left alone here; the destructor removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy) child->cleanup();
}

// ---- actions ----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: the action is null");
    if (!action) return nullptr;
    // An action given to a node outside a running scene is added paused, and the resume in onEnter
    // starts it.
    actions()->addAction(action, this, !running_);
    return action;
}
void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    // This node is not part of the request, unlike in the versions that take a tag.
    actions()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduler --------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The function holds a bare pointer to this node, which is why the destructor must unschedule
    // it. The call to update is virtual, so a subclass override runs.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}
void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduler()->schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0, !running_, key);
}
void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}
void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    scheduler()->scheduleOnce(callback, this, delay, key, !running_);
}
void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

// Applies to this node alone; onExit reaches a whole subtree because each child's own onExit
// pauses it.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- drawing ----------------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Hiding a node hides its whole subtree, since the children are reached only from the walk
    // below.
    if (!visible_) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    // The bounds are in this node's own space, so its transform must come first. isOffscreen also
    // counts a skip, so it is asked only when bounds were set, and a skipped subtree counts as
    // one.
    if (hasSubtreeBounds_ && renderer->isOffscreen(transform.applyToRect(subtreeBounds_))) return;
    // Children with negative z come before the node's own draw and so appear behind it. The
    // transform is shared by the node and its children, which saves each from climbing back to the
    // root.
    walkInDrawingOrder(
        [&] {
            renderer->countNode();
            draw(renderer, transform);
        },
        [&](Node* child) { child->visit(renderer, transform); });
}

// A plain node draws nothing itself and serves to group and move its children.
void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace vt

// The scene-graph node: transform, colour and opacity, children ordered by z-order, actions, scheduled
// functions and the enter/exit lifecycle. A parent retains its children; pointers to children never own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vt {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // ---- transform -------------------------------------------------------------------------------
    // Plain stores: actions set them on thousands of nodes a frame.
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Fractions of the content size; scale and rotation turn around it.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // Ignoring the anchor for positioning puts the bottom-left corner at the position (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX, scaleY_ = scaleY; }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // The x scale, which is the scale of a node scaled the same both ways.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // A point of this node's own box (origin at its bottom-left corner) in the scene, and back.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The node's box in its parent's coordinates.
    Rect getBoundingBox() const;

    // ---- look ------------------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // A promise that the node and all its descendants draw inside this box of the node's own space: when
    // the box lies wholly off screen, the subtree is neither walked nor drawn. Without one each drawable
    // culls itself, and the walk goes on to its children.
    void setSubtreeBounds(const Rect& box) { subtreeBounds_ = box, hasSubtreeBounds_ = true; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Off by default: a node's fade or tint does not reach its children unless it opts in.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Called by the parent when its displayed values change.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- tree ------------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order once sorted: by z-order, equal z-orders in the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void sortAllChildren();
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // ---- lifecycle ---------------------------------------------------------------------------------
    // onEnter resumes the node's actions, updates and listeners; onExit pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled functions of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions -----------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduler ---------------------------------------------------------------------------------
    // The per-frame hook, update(dt), after the actions of the frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A function every interval seconds (0: every frame), identified by key.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    virtual void pause();
    virtual void resume();

    // ---- drawing -----------------------------------------------------------------------------------
    // The one definition of drawing order, which touches follow in reverse: the children with negative
    // z, then the node itself (self()), then the rest (child(c) for each), equal z in order of arrival.
    template <typename Self, typename Child>
    void walkInDrawingOrder(Self&& self, Child&& child);
    // Draws children with negative z, then the node, then the rest. draw() never changes state.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

    // What the node shows in words, for scene dumps: an image name or a label's text; "" for plain nodes.
    virtual std::string describeContent() const { return {}; }

    // Order of arrival among siblings, for stable z sorting.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

protected:
    // Subclasses that derive geometry from content (sprites) hear about changes here.
    virtual void onContentSizeChanged() {}
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool hasSubtreeBounds_ = false;
    Rect subtreeBounds_;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    bool reorderDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    bool running_ = false;
};

template <typename Self, typename Child>
void Node::walkInDrawingOrder(Self&& self, Child&& child) {
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) child(children_[i]);
    self();
    for (; i < children_.size(); ++i) child(children_[i]);
}

}  // namespace vt

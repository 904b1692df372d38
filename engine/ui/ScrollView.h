// A clipping layout whose children live on an inner container that the finger drags along one axis,
// with optional bounce and inertia, timed scrolls to an edge or a percentage, and scroll events. The
// scrolling rules are ScrollMotion's; this widget turns touches into its drags and its position into the
// inner container's.
//
// A drag that starts on a child widget (a button) reaches the scroll view through interceptTouchEvent;
// once the finger has moved kChildFocusCancelDistance the child loses its highlight (no click) and the
// view scrolls. The view's own touch callback runs after its release handling, so a scroll started from
// the ENDED or CANCELED callback is the one that plays.
#pragma once

#include <functional>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollMotion.h"

namespace vt::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float kChildFocusCancelDistance = 8;

    ScrollView();
    ~ScrollView() override;
    static ScrollView* create();
    bool init() override;

    // Vertical by default. Percentages run from the left, or from the top.
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Jumps, within the scrollable range.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
    void scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }
    void scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
    void scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
    // percent 0–100 of the scrollable range, reached in time seconds (at once for 0), slowing towards the
    // end when attenuated. Ignored when the view does not scroll that way.
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;
    bool isAutoScrolling() const { return motion_.isAutoScrolling(); }
    bool isScrolling() const { return motion_.isDragging() || motion_.isAutoScrolling(); }
    void stopAutoScroll() { motion_.stopAutoScroll(); }

    // Off by default: the content stops at the edges. On: it can be dragged past them and springs back.
    void setBounceEnabled(bool enabled) { motion_.setBounceEnabled(enabled); }
    bool isBounceEnabled() const { return motion_.isBounceEnabled(); }
    // On by default: a flick glides on after the finger lets go.
    void setInertiaScrollEnabled(bool enabled) { motion_.setInertiaEnabled(enabled); }
    bool isInertiaScrollEnabled() const { return motion_.isInertiaEnabled(); }

    // One callback; a new one replaces the old.
    void addEventListener(const ccScrollViewCallback& callback) { eventCallback_ = callback; }

    // Children go onto the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;

protected:
    void onSizeChanged() override;
    // Subclasses that lay out their content lazily do it here; every query and scroll calls it first.
    virtual void doLayoutIfNeeded() {}
    // The scrolled axis's length of the view and of the content.
    float viewLength() const;
    float contentLength() const;
    void updateRange();
    // Places the inner container for the motion's position and reports what changed.
    void applyPosition();
    void fireEvent(EventType type);

    ScrollMotion motion_;

private:
    void handlePress(double now);
    void handleMove(Touch* touch);
    void handleRelease(double now);
    static double now();

    Direction direction_ = Direction::VERTICAL;
    Layout* inner_ = nullptr;  // a child; the view keeps it
    float appliedPosition_ = 0;
    bool scrolling_ = false;  // between the first move of a drag and the end of what follows it
    bool childDragging_ = false;
    int interceptedTouch_ = -1;
    ccScrollViewCallback eventCallback_;
};

}  // namespace vt::ui

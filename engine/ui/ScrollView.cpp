// Scroll view: touches to drags, the motion's position to the inner container, and scroll events.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace vt::ui {

// Turns touches and program calls into a scroll position held by motion_, and that position into
// the place of the inner container, which holds the children. Drags, jumps and update() change
// motion_ first and then call applyPosition(), which moves the container and fires the edge and
// scrolling events. A changed view or container size goes through updateRange() before the
// position is applied. Callers run doLayoutIfNeeded() before they use the range, since a subclass
// may still have to size the container. scrolling_ stays set from a drag's first movement through
// the glide or bounce after it.
ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() {
    return createWith(&ScrollView::init);
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    Node::addChild(inner_, 1, Node::INVALID_TAG);  // not onto itself
    setClippingEnabled(true);
    setTouchEnabled(true);
    setInnerContainerSize(contentSize_);
    return true;
}

// Press, drag and release all take their time from this one clock, because the release speed is
// worked out from the differences.
double ScrollView::now() {
    return Director::getInstance()->getTotalTime();
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    updateRange();
    // setRange() leaves the position alone during a drag or timed scroll; jumping to the current
    // position stops a timed scroll and forces the value into the new range.
    motion_.jumpTo(motion_.getPosition());
    applyPosition();
}

// ---- geometry -------------------------------------------------------------------------------------------

float ScrollView::viewLength() const {
    return direction_ == Direction::HORIZONTAL ? contentSize_.width
           : direction_ == Direction::VERTICAL ? contentSize_.height
                                               : 0;
}

float ScrollView::contentLength() const {
    const Size& inner = inner_->getContentSize();
    return direction_ == Direction::HORIZONTAL ? inner.width
           : direction_ == Direction::VERTICAL ? inner.height
                                               : 0;
}

void ScrollView::updateRange() {
    // With direction NONE both lengths are 0, so the range is 0 and there is nothing to scroll.
    if (inner_) motion_.setRange(contentLength() - viewLength());
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Setting the same size again lets the container grow to a larger view. It does not shrink
    // back when the view gets smaller.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    inner_->setContentSize(
        {std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)});
    updateRange();
    applyPosition();
}

const Size& ScrollView::getInnerContainerSize() const {
    const_cast<ScrollView*>(this)->doLayoutIfNeeded();
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    doLayoutIfNeeded();
    // The inverse of applyPosition(). A view 200 high with a container of 320 has top -120, so a
    // container y of -70 means a scroll position of 50.
    float top = contentSize_.height - inner_->getContentSize().height;  // y of a container shown from its top
    if (direction_ == Direction::HORIZONTAL) motion_.jumpTo(-position.x);
    if (direction_ == Direction::VERTICAL) motion_.jumpTo(position.y - top);
    applyPosition();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    const_cast<ScrollView*>(this)->doLayoutIfNeeded();
    return inner_->getPosition();
}

void ScrollView::applyPosition() {
    if (!inner_) return;
    float s = motion_.getPosition();
    // The container is placed even when the scroll position is unchanged, because a new view or
    // container height moves its top.
    float top = contentSize_.height - inner_->getContentSize().height;
    if (direction_ == Direction::HORIZONTAL)
        inner_->setPosition(-s, 0);
    else if (direction_ == Direction::VERTICAL)
        inner_->setPosition(0, top + s);
    else
        inner_->setPosition(0, top);
    if (s == appliedPosition_) return;
    float before = appliedPosition_, range = motion_.getRange();
    // Stored before the events go out, so a callback that scrolls again compares with the new
    // position instead of repeating this change.
    appliedPosition_ = s;
    bool horizontal = direction_ == Direction::HORIZONTAL;
    if (s <= 0 && before > 0) fireEvent(horizontal ? EventType::SCROLL_TO_LEFT : EventType::SCROLL_TO_TOP);
    // The edge event fires on arrival, not while staying there: with a range of 120, going from
    // 100 to 120 fires it, and a bounce on to 130 does not.
    if (range > 0 && s >= range && before < range)
        fireEvent(horizontal ? EventType::SCROLL_TO_RIGHT : EventType::SCROLL_TO_BOTTOM);
    fireEvent(EventType::SCROLLING);
    fireEvent(EventType::CONTAINER_MOVED);
}

void ScrollView::fireEvent(EventType type) {
    if (!eventCallback_) return;
    // The reference keeps the view alive if the callback removes it, and the copy keeps the
    // callback intact if it replaces itself.
    RefPtr<ScrollView> keep(this);
    ccScrollViewCallback copy = eventCallback_;
    copy(this, type);
}

// ---- scrolling by the program -----------------------------------------------------------------------------

void ScrollView::jumpToPercentHorizontal(float percent) {
    if (direction_ != Direction::HORIZONTAL) return;
    doLayoutIfNeeded();
    motion_.jumpTo(motion_.getRange() * percent / 100);
    applyPosition();
}

void ScrollView::jumpToPercentVertical(float percent) {
    if (direction_ != Direction::VERTICAL) return;
    doLayoutIfNeeded();
    // Half of a range of 120 is position 60; jumpTo() clamps percentages below 0 or above 100 to
    // the ends.
    motion_.jumpTo(motion_.getRange() * percent / 100);
    applyPosition();
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    if (direction_ != Direction::HORIZONTAL) return;
    doLayoutIfNeeded();
    motion_.scrollTo(motion_.getRange() * percent / 100, time, attenuated);
    applyPosition();
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    if (direction_ != Direction::VERTICAL) return;
    doLayoutIfNeeded();
    // A time of 0 or less lands at once and is applied below. Otherwise the position does not
    // change until update() advances the scroll.
    motion_.scrollTo(motion_.getRange() * percent / 100, time, attenuated);
    applyPosition();
}

float ScrollView::getScrolledPercentHorizontal() const {
    const_cast<ScrollView*>(this)->doLayoutIfNeeded();
    return direction_ == Direction::HORIZONTAL ? motion_.getPercent() : 0;
}

float ScrollView::getScrolledPercentVertical() const {
    const_cast<ScrollView*>(this)->doLayoutIfNeeded();
    return direction_ == Direction::VERTICAL ? motion_.getPercent() : 0;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Here rather than at creation: a removal with cleanup unschedules it, a re-add brings it back.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    RefPtr<ScrollView> keep(this);  // event callbacks may remove us
    // Layout comes before the motion step, so a timed scroll runs against the current range and
    // its target is clamped if the content got shorter.
    doLayoutIfNeeded();
    if (motion_.update(dt)) applyPosition();
    if (motion_.takeAutoScrollEnded()) {
        fireEvent(EventType::AUTOSCROLL_ENDED);
        // A glide or bounce that followed a drag ends here, which is why handleRelease() held back
        // SCROLLING_ENDED. A scroll started by the program with no drag before it reports just
        // AUTOSCROLL_ENDED.
        if (scrolling_ && !motion_.isDragging()) {
            scrolling_ = false;
            fireEvent(EventType::SCROLLING_ENDED);
        }
    }
}

// ---- children -------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (inner_)
        inner_->addChild(child, localZOrder, tag);
    else
        Layout::addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && inner_ && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else if (child != inner_)
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the inner container but keeps it, so the view can be filled again.
    if (inner_) inner_->removeAllChildrenWithCleanup(cleanup);
}

// ---- touches --------------------------------------------------------------------------------------------

void ScrollView::handlePress(double at) {
    doLayoutIfNeeded();
    motion_.press(at);
    scrolling_ = false;
}

void ScrollView::handleMove(Touch* touch) {
    if (direction_ == Direction::NONE) return;
    doLayoutIfNeeded();
    // In our own space, so a scaled view still follows the finger.
    Vec2 from = convertToNodeSpace(touch->getPreviousLocation()),
         to = convertToNodeSpace(touch->getLocation());
    // Positive means towards the end. A finger moving left from x 300 to 280 gives 20, and one
    // moving up from y 100 to 130 gives 30.
    float delta = direction_ == Direction::HORIZONTAL ? from.x - to.x : to.y - from.y;
    if (delta == 0) return;
    if (!scrolling_) {
        scrolling_ = true;
        fireEvent(EventType::SCROLLING_BEGAN);
    }
    motion_.drag(delta, now());
    applyPosition();
}

void ScrollView::handleRelease(double at) {
    float position = motion_.getPosition();
    motion_.release(at);
    if (motion_.isBouncingBack()) {
        bool horizontal = direction_ == Direction::HORIZONTAL;
        // A release at -15 bounces from the start edge; one at 140 with a range of 120 bounces
        // from the end edge.
        fireEvent(position < 0 ? (horizontal ? EventType::BOUNCE_LEFT : EventType::BOUNCE_TOP)
                               : (horizontal ? EventType::BOUNCE_RIGHT : EventType::BOUNCE_BOTTOM));
    }
    // If a glide or bounce has begun, scrolling_ stays set and update() reports the end when it
    // lands.
    if (scrolling_ && !motion_.isAutoScrolling()) {
        scrolling_ = false;
        fireEvent(EventType::SCROLLING_ENDED);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    if (!Layout::onTouchBegan(touch, event)) return false;
    // The view now has a touch of its own, so the one followed through a child is dropped; -1
    // stands for none.
    interceptedTouch_ = -1;
    handlePress(now());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    if (touch->getId() == activeTouch_) handleMove(touch);
    Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    // Our release first, so a scroll that the ENDED callback starts is not overridden.
    if (touch->getId() == activeTouch_) handleRelease(now());
    Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    if (touch->getId() == activeTouch_) handleRelease(now());
    Layout::onTouchCancelled(touch, event);
}

// Follows a touch that began on a child and is reported here. The child keeps it until the finger
// has gone further than kChildFocusCancelDistance from its start; from then on it yields the touch
// and the moves scroll this view. Moves and ends of other touches are ignored by their id.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<ScrollView> keep(this);
    switch (type) {
        case TouchEventType::BEGAN:
            interceptedTouch_ = touch->getId();
            childDragging_ = false;
            touchBeganPosition_ = touch->getLocation();
            handlePress(now());
            break;
        case TouchEventType::MOVED:
            if (touch->getId() != interceptedTouch_) return;
            touchMovePosition_ = touch->getLocation();
            if (!childDragging_ &&
                touch->getLocation().distance(touch->getStartLocation()) > kChildFocusCancelDistance) {
                // Stays set for the rest of the touch, so a finger that returns to its start still
                // scrolls. Movement made before this point is not caught up, since handleMove()
                // takes just the step from the previous location.
                childDragging_ = true;
                sender->yieldTouch();
            }
            if (childDragging_) handleMove(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() != interceptedTouch_) return;
            // Forgotten before the release fires its events, so a later event with this id is
            // ignored.
            interceptedTouch_ = -1;
            touchEndPosition_ = touch->getLocation();
            handleRelease(now());
            // The child swallowed the touch, so our own listener never saw it: tell our callback here.
            if (sender->isSwallowTouches()) fireTouchEvent(type);
            break;
    }
}

}  // namespace vt::ui

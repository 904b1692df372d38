// Widget states and touch handling.
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace vt::ui {
namespace {
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
}  // namespace

Widget::Widget() {
    anchorPoint_ = {0.5f, 0.5f};
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

Widget::~Widget() {
    // The listener's callbacks hold a bare pointer to this widget, so it must be unregistered
    // before the widget is gone. The dispatcher is reached through the director, hence the check
    // that one still exists.
    if (touchListener_ && Director::hasInstance()) dispatcher()->removeEventListener(touchListener_.get());
}

Widget* Widget::create() {
    return createWith(&Widget::init);
}

bool Widget::init() {
    // These steps run here and not in the constructor because they reach virtual hooks, which a
    // constructor would not dispatch to a subclass's overrides.
    ignoreContentAdaptWithSize(true);
    setBright(true);
    return true;
}

// ---- states ---------------------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright) {
        // Resetting to NONE defeats the equality check in setBrightStyle. Otherwise a widget that
        // was NORMAL before it was dimmed would return early there and keep its disabled look.
        brightStyle_ = BrightStyle::NONE;
        setBrightStyle(highlight_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) return;
    brightStyle_ = style;
    if (style == BrightStyle::NORMAL)
        onPressStateChangedToNormal();
    else if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlight_ == highlighted) return;
    // Recorded even while the widget is not bright, so that setBright(true) later picks the look
    // that matches the highlight.
    highlight_ = highlighted;
    if (bright_)
        setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    else
        onPressStateChangedToDisabled();
}

// ---- touches --------------------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    // Repeating the current value must stop here, or enabling twice would register a second
    // listener and lose hold of the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
        return;
    }
    // Unregistered before the reference is dropped, since the dispatcher call needs the pointer.
    dispatcher()->removeEventListener(touchListener_.get());
    touchListener_ = RefPtr<EventListenerTouchOneByOne>();
    // The dispatcher will not tell us how a touch we hold ends; let it go now.
    activeTouch_ = -1;
    // Only the look is reset: no touch callback runs for the dropped touch, and later events
    // carrying its id fail the activeTouch_ comparison.
    setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In the widget's own space the box starts at (0, 0) whatever the anchor point, so one plain
    // rectangle test is enough.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = parent_; n; n = n->getParent()) {
        // Plain nodes on the way up are skipped and do not end the walk, so a clipping layout
        // further up still counts.
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isAncestorsEnabled() const {
    // Starts at the parent; onTouchBegan tests the widget's own flag separately.
    for (Node* n = parent_; n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    // Looks one level up only. A plain node between two widgets yields null, and touches are then
    // not passed on to the upper one.
    return dynamic_cast<Widget*>(parent_);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: while touch 0 is held, touch 1 is refused and the state of touch 0
    // stays as it is.
    if (activeTouch_ >= 0) return false;
    Vec2 at = touch->getLocation();
    if (!isVisible() || !enabled_ || !isAncestorsEnabled() || !isAncestorsVisible()) return false;
    if (!hitTest(at) || !isClippingParentContainsPoint(at)) return false;
    RefPtr<Widget> keep(this);  // callbacks may remove us
    // The touch is recorded before the highlight hook and the callbacks run, so they already see
    // it as held. The yield flag is cleared as well, since it may be left over from the previous
    // touch.
    activeTouch_ = touch->getId();
    touchYielded_ = false;
    touchBeganPosition_ = at;
    setHighlighted(true);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != activeTouch_) return;
    RefPtr<Widget> keep(this);
    touchMovePosition_ = touch->getLocation();
    // Ancestors first: one may take the touch over.
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    // An ancestor may have called yieldTouch during the propagation just above. The highlight must
    // then stay off even with the finger still on the box.
    if (!touchYielded_) setHighlighted(hitTest(touchMovePosition_));
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != activeTouch_) return;
    RefPtr<Widget> keep(this);
    // Released before any callback runs, so the widget already counts as free inside them.
    // Ancestors are told before the click is decided, so yielding in response to ENDED still
    // prevents it.
    activeTouch_ = -1;
    touchEndPosition_ = touch->getLocation();
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Where the finger lifts decides, not where it last moved: up outside with no move between is no click.
    bool inside =
        !touchYielded_ && hitTest(touchEndPosition_) && isClippingParentContainsPoint(touchEndPosition_);
    setHighlighted(false);
    // Disabled while held: no click.
    if (inside && enabled_)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != activeTouch_) return;
    RefPtr<Widget> keep(this);
    // A cancelled touch ends with CANCELED wherever the finger is; no hit test is made.
    activeTouch_ = -1;
    setHighlighted(false);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender goes up unchanged, so a distant ancestor still learns which widget holds the
    // touch and can make that one yield.
    if (propagateTouchEvents_) propagateTouchEvent(type, sender, touch);
}

void Widget::yieldTouch() {
    // The touch stays active: moves and the end are still followed and passed up. The flag lasts
    // until the next onTouchBegan.
    touchYielded_ = true;
    setHighlighted(false);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

// The callbacks run on copies: a callback may replace the callbacks.
void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    TouchCallback copy = touchCallback_;
    copy(this, type);
}

void Widget::releaseUpEvent() {
    // The ENDED callback may remove the widget, yet clickCallback_ is read afterwards. That late
    // read also means a click callback replaced during ENDED is the one that runs.
    RefPtr<Widget> keep(this);
    fireTouchEvent(TouchEventType::ENDED);
    if (clickCallback_) {
        ClickCallback copy = clickCallback_;
        copy(this);
    }
}

// ---- size -----------------------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // Stored first because a plain widget's getVirtualRendererSize returns customSize_: given 100
    // by 40, it takes that size even while it adapts to its content.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    // Switching to a custom size that was never set keeps the size the widget shows now.
    if (!ignore && customSize_ == Size::ZERO) customSize_ = contentSize_;
    // customSize_ survives adapting to the picture, so switching back restores it.
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
}

void Widget::updateContentSizeWithTextureSize(const Size& textureSize) {
    // With a custom size of 100 by 40, a 64 by 64 picture makes the content 64 by 64 while
    // adapting, and leaves it 100 by 40 otherwise. The hook runs in both cases so the new picture
    // gets laid out.
    Node::setContentSize(ignoreSize_ ? textureSize : customSize_);
    onSizeChanged();
}

}  // namespace vt::ui

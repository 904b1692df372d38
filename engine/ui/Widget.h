// The base of the UI kit's widgets: touch handling with a hit test in world space, enabled and bright
// states with hooks for the look of each, touch and click callbacks, and content that can follow the
// widget's picture. Widgets cascade opacity and colour to their children and swallow the touches they take.
//
// A touch is taken when the widget is touch-enabled, enabled, it and every ancestor visible, every widget
// ancestor enabled, and the point lies inside its box and inside every clipping ancestor. While it is held
// the widget is highlighted as long as the finger stays on its box. It ends with ENDED (and a click) when
// released on the box, CANCELED otherwise.
#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace vt::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from: a file through the texture cache, or a frame of the sprite-frame cache.
    enum class TextureResType { LOCAL, PLIST };
    // NORMAL or HIGHLIGHT while bright; a widget that is not bright shows its disabled look.
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    ~Widget() override;
    static Widget* create();
    bool init() override;

    // ---- states -------------------------------------------------------------------------------------
    // Disabling also dims (not bright); enabling brightens. A disabled widget takes no touch.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlight_; }

    // ---- touches ------------------------------------------------------------------------------------
    // Off for plain widgets, image views and layouts; on for buttons and scroll views.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: nothing below a widget hears the touches it takes.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // On by default: a widget passes its touches up to its widget parent's interceptTouchEvent, so a
    // scroll view follows a drag that starts on a button inside it.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // One callback each; a new one replaces the old. Clicks come after the ENDED touch event.
    void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ClickCallback& callback) { clickCallback_ = callback; }

    // The widget's box (its content size from its bottom-left corner) holds the world point.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every clipping layout above the widget holds the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget and every ancestor are visible.
    bool isAncestorsVisible() const;
    // Every widget above this one is enabled.
    bool isAncestorsEnabled() const;
    virtual bool isClippingEnabled() const { return false; }

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }
    // The parent when it is a widget, else null.
    Widget* getWidgetParent() const;

    // The widget's listener calls these; subclasses extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch passed up; by default passed further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // An ancestor (a scroll view being dragged) takes over the touch this widget holds: it shows its normal
    // look from now on and will not click when the touch ends.
    void yieldTouch();

    // ---- size ---------------------------------------------------------------------------------------
    // While the content adapts to the picture (the default for pictures, off for layouts), the content size
    // is the picture's and a size set here is only kept for later; otherwise the size set here is the
    // content size and pictures are scaled to fit it.
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Size& getCustomSize() const { return customSize_; }
    // The picture's own size; for a plain widget, the size it was given.
    virtual Size getVirtualRendererSize() const { return customSize_; }
    // The node that shows the widget's picture now; the widget itself when it has none.
    virtual Node* getVirtualRenderer() { return this; }

protected:
    // Looks of the states; called when the state changes.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The content size changed; lay out pictures.
    virtual void onSizeChanged() {}
    // A picture of textureSize was loaded: the content follows it unless a custom size is in force.
    void updateContentSizeWithTextureSize(const Size& textureSize);

    // The touch callback alone.
    void fireTouchEvent(TouchEventType type);
    void pushDownEvent() { fireTouchEvent(TouchEventType::BEGAN); }
    void moveEvent() { fireTouchEvent(TouchEventType::MOVED); }
    // ENDED, then the click.
    void releaseUpEvent();
    void cancelUpEvent() { fireTouchEvent(TouchEventType::CANCELED); }
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    bool enabled_ = true;
    bool bright_ = true;
    bool highlight_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = true;
    Size customSize_;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    int activeTouch_ = -1;  // the finger being followed, one at a time; -1 for none
    bool touchYielded_ = false;

private:
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace vt::ui

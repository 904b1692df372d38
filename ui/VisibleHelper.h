// Screen geometry: the visible rectangle of the 640 × 1136 design, its edges and corners, and the
// stretch of the one axis the design is widened along (never letter-boxed).
#pragma once

#include "engine/base/Geometry.h"

namespace vt {
class Node;
}

class VisibleHelper {
public:
    // The design every screen is drawn for, in points.
    static constexpr float kDesignWidth = 640, kDesignHeight = 1136;

    static VisibleHelper* getInstance();
    static void FreeInstance();

    // Fits the design to the view's frame; called once at launch.
    static void adaptScreen();

    vt::Rect getVisibleRect() const { return visibleRect; }
    float getWidth() const { return visibleRect.size.width; }
    float getHeight() const { return visibleRect.size.height; }

    vt::Vec2 left() const;
    vt::Vec2 right() const;
    vt::Vec2 top() const;
    vt::Vec2 bottom() const;
    vt::Vec2 center() const;
    vt::Vec2 leftTop() const;
    vt::Vec2 rightTop() const;
    vt::Vec2 leftBottom() const;
    vt::Vec2 rightBottom() const;

    // The same points measured from the visible rectangle's own corner.
    vt::Vec2 CG_left() const;
    vt::Vec2 CG_right() const;
    vt::Vec2 CG_top() const;
    vt::Vec2 CG_bottom() const;
    vt::Vec2 CG_center() const;
    vt::Vec2 CG_leftTop() const;
    vt::Vec2 CG_rightTop() const;
    vt::Vec2 CG_leftBottom() const;
    vt::Vec2 CG_rightBottom() const;

    float getScale() const { return scale; }
    void setScale(float newScale, bool wide);
    bool isWideScreen() const { return wideScreen; }
    // Stretches a node drawn for 640 × 1136 along the widened axis.
    void scaleForScreen(vt::Node* node) const;
    void onlyScaleForScreenX(vt::Node* node) const;
    float scaleLineForScreen(float length, bool horizontal) const;
    bool getIsSmallScreen() const { return false; }

private:
    VisibleHelper();

    vt::Rect visibleRect;
    bool wideScreen = true;
    float scale = 1.0f;
};

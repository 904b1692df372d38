/*
 * Fits the design to the screen and answers layout questions from the result. adaptScreen sets the
 * design resolution, then rebuilds the single helper, whose constructor stores the visible
 * rectangle; the edge and corner methods read that copy, and the scaling methods read the factor
 * and axis passed to setScale. Code that lays out nodes should therefore run after adaptScreen.
 */
#include "ui/VisibleHelper.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using vt::Vec2;

namespace {
VisibleHelper* instance = nullptr;
}  // namespace

VisibleHelper* VisibleHelper::getInstance() {
    if (!instance) instance = new VisibleHelper();
    return instance;
}

// Pointers from an earlier getInstance are dangling after this; the next getInstance builds a new
// helper.
void VisibleHelper::FreeInstance() {
    delete instance;
    instance = nullptr;
}

VisibleHelper::VisibleHelper() {
    vt::Director* director = vt::Director::getInstance();
    visibleRect = vt::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

void VisibleHelper::adaptScreen() {
    vt::View* view = vt::Director::getInstance()->getView();
    vt::Size frame = view->getFrameSize();
    float rw = frame.width / kDesignWidth, rh = frame.height / kDesignHeight;
    // The ratio is at least 1. A 1280 × 1136 frame gives rw = 2, rh = 1 and f = 2, so the design
    // becomes 1280 × 2272 and, filling the frame without borders, shows 1280 × 1136 of it: only
    // the width has grown.
    float f = std::max(rw, rh) / std::min(rw, rh);
    view->setDesignResolutionSize(kDesignWidth * f, kDesignHeight * f, vt::ResolutionPolicy::NO_BORDER);
    // The singleton reads the visible rectangle when it is created, so it must come after the fitting.
    FreeInstance();
    // A new helper starts with scale 1 and wide set, so the real values must be handed over again.
    getInstance()->setScale(f, rw > rh);
}

void VisibleHelper::setScale(float newScale, bool wide) {
    scale = newScale;
    wideScreen = wide;
}

Vec2 VisibleHelper::left() const {
    return {visibleRect.getMinX(), visibleRect.getMidY()};
}
Vec2 VisibleHelper::right() const {
    return {visibleRect.getMaxX(), visibleRect.getMidY()};
}
Vec2 VisibleHelper::top() const {
    return {visibleRect.getMidX(), visibleRect.getMaxY()};
}
Vec2 VisibleHelper::bottom() const {
    return {visibleRect.getMidX(), visibleRect.getMinY()};
}
Vec2 VisibleHelper::center() const {
    return {visibleRect.getMidX(), visibleRect.getMidY()};
}
Vec2 VisibleHelper::leftTop() const {
    return {visibleRect.getMinX(), visibleRect.getMaxY()};
}
Vec2 VisibleHelper::rightTop() const {
    return {visibleRect.getMaxX(), visibleRect.getMaxY()};
}
Vec2 VisibleHelper::leftBottom() const {
    return {visibleRect.getMinX(), visibleRect.getMinY()};
}
Vec2 VisibleHelper::rightBottom() const {
    return {visibleRect.getMaxX(), visibleRect.getMinY()};
}

// With a visible origin of (0, 568) and a height of 1136, left() has y = 1136 but CG_left() has y
// = 568.
Vec2 VisibleHelper::CG_left() const {
    return {0, getHeight() / 2};
}
Vec2 VisibleHelper::CG_right() const {
    return {getWidth(), getHeight() / 2};
}
Vec2 VisibleHelper::CG_top() const {
    return {getWidth() / 2, getHeight()};
}
Vec2 VisibleHelper::CG_bottom() const {
    return {getWidth() / 2, 0};
}
Vec2 VisibleHelper::CG_center() const {
    return {getWidth() / 2, getHeight() / 2};
}
Vec2 VisibleHelper::CG_leftTop() const {
    return {0, getHeight()};
}
Vec2 VisibleHelper::CG_rightTop() const {
    return {getWidth(), getHeight()};
}
Vec2 VisibleHelper::CG_leftBottom() const {
    return {0, 0};
}
Vec2 VisibleHelper::CG_rightBottom() const {
    return {getWidth(), 0};
}

// Sets the factor on one axis, replacing the scale the node had there.
void VisibleHelper::scaleForScreen(vt::Node* node) const {
    if (!node) return;
    if (wideScreen)
        node->setScaleX(scale);
    else
        node->setScaleY(scale);
}

void VisibleHelper::onlyScaleForScreenX(vt::Node* node) const {
    if (node && wideScreen) node->setScaleX(scale);
}

// On a wide screen with scale 2, a horizontal 100 becomes 200 and a vertical 100 stays; on a tall
// one it is the other way round.
float VisibleHelper::scaleLineForScreen(float length, bool horizontal) const {
    return horizontal == wideScreen ? length * scale : length;
}

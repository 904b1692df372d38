/*
 * Fits a design area into a pixel frame. A change of frame, design size or shown area recomputes
 * the scales through update(), and the visible area and viewport origin are worked out from them
 * on request. A shown area, while it is not empty, takes precedence over the policy.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace vt {

void View::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    update();
}

void View::setShownArea(const Rect& area) {
    shown_ = area;
    update();
}

Rect View::getShownPixels() const {
    if (!hasShownArea()) return {Vec2::ZERO, frameSize_};
    Vec2 origin = getViewportOrigin() + Vec2(shown_.origin.x * scaleX_, shown_.origin.y * scaleY_);
    return {origin, Size(shown_.size.width * scaleX_, shown_.size.height * scaleY_)};
}

void View::update() {
    if (hasShownArea()) {
        scaleX_ = scaleY_ =
            std::min(frameSize_.width / shown_.size.width, frameSize_.height / shown_.size.height);
        return;
    }
    // Keeps the previous scales until there is a design size, since the ratios below would divide
    // by zero.
    if (designSize_.width <= 0 || designSize_.height <= 0) return;
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(sx, sy);
            break;
        case ResolutionPolicy::EXACT_FIT:
            scaleX_ = sx, scaleY_ = sy;
            break;
    }
}

Size View::getVisibleSize() const {
    if (hasShownArea()) return shown_.size;
    if (policy_ != ResolutionPolicy::NO_BORDER) return designSize_;
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 View::getVisibleOrigin() const {
    if (hasShownArea()) return shown_.origin;
    if (policy_ != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    // For a 960x640 design in a 1920x1080 frame the scale is max(2, 1.6875) = 2, so 960x540 is
    // visible and its origin is (0, 50).
    Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 View::getViewportOrigin() const {
    if (hasShownArea()) {
        Vec2 centre((frameSize_.width - shown_.size.width * scaleX_) / 2,
                    (frameSize_.height - shown_.size.height * scaleY_) / 2);
        // Steps back from the shown area's corner to where design point (0, 0) lands, which may be
        // outside the frame; getShownPixels() adds the same offset again.
        return centre - Vec2(shown_.origin.x * scaleX_, shown_.origin.y * scaleY_);
    }
    return {(frameSize_.width - designSize_.width * scaleX_) / 2,
            (frameSize_.height - designSize_.height * scaleY_) / 2};
}

Vec2 View::frameToDesign(const Vec2& pixel) const {
    Vec2 viewport = getViewportOrigin();
    // Flipped first, because the viewport origin is measured from the bottom of the frame.
    float yUp = frameSize_.height - pixel.y;
    return {(pixel.x - viewport.x) / scaleX_, (yUp - viewport.y) / scaleY_};
}

}  // namespace vt

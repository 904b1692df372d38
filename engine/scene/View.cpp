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

void View::update() {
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
    if (policy_ != ResolutionPolicy::NO_BORDER) return designSize_;
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 View::getViewportOrigin() const {
    return {(frameSize_.width - designSize_.width * scaleX_) / 2,
            (frameSize_.height - designSize_.height * scaleY_) / 2};
}

Vec2 View::frameToDesign(const Vec2& pixel) const {
    Vec2 viewport = getViewportOrigin();
    float yUp = frameSize_.height - pixel.y;
    return {(pixel.x - viewport.x) / scaleX_, (yUp - viewport.y) / scaleY_};
}

}  // namespace vt

// The frame (window or offscreen surface) in pixels and the design resolution fitted into it.
#pragma once

#include "engine/base/Geometry.h"

namespace vt {

enum class ResolutionPolicy {
    // Scale uniformly by the larger axis ratio and crop: never letter-boxed.
    NO_BORDER,
    // Scale uniformly by the smaller ratio: everything shows, with bars.
    SHOW_ALL,
    EXACT_FIT,
};

class View {
public:
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design area that is on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area's origin lands in the frame, in pixels (bottom-left).
    Vec2 getViewportOrigin() const;

    // Shows exactly this part of the design area, whole and centred, scaled uniformly to fit the frame,
    // bars where the frame's shape differs (a fullscreen of another shape than the window the game was
    // laid out in). An empty area goes back to the policy.
    void setShownArea(const Rect& area);
    bool hasShownArea() const { return shown_.size.width > 0 && shown_.size.height > 0; }
    const Rect& getShownArea() const { return shown_; }
    // The shown area in frame pixels (origin bottom-left), where the picture is; the whole frame without one.
    Rect getShownPixels() const;

    // A frame pixel (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 frameToDesign(const Vec2& pixel) const;

    void setTitle(const char* title) { title_ = title; }
    const char* getTitle() const { return title_; }

private:
    void update();

    // Both come from the platform and the application; until then the view is empty.
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::NO_BORDER;
    Rect shown_;
    float scaleX_ = 1, scaleY_ = 1;
    const char* title_ = "";
};

}  // namespace vt

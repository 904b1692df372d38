// The statistics overlay drawn over the frame when the director's statistics display is on: frames per
// second, draw calls, quads, nodes and overdraw of the last frame, in a tiny built-in 5 × 7 pixel font at the
// visible area's bottom-left corner.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace vt {

class StatsOverlay : public Node {
public:
    static StatsOverlay* create();
    bool init() override;

    // Called once a frame with the frame's real duration and the last frame's statistics.
    void record(double seconds, const FrameStats& stats);
    const std::string& getText() const { return text_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    RefPtr<Texture2D> font_;
    std::string text_;
    double window_ = 0;
    int framesInWindow_ = 0;
    double fps_ = 0;
};

}  // namespace vt

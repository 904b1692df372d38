// What nodes draw into. The GL backend batches quads into draw calls; the null backend (headless runs and
// tests) draws nothing but still counts what a frame would have drawn.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace vt {

struct FrameStats {
    uint32_t nodes = 0;      // nodes visited
    uint32_t quads = 0;      // quads submitted
    uint32_t drawCalls = 0;  // batches flushed to the GPU (0 for the null renderer)
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() { current_ = {}; }
    virtual void endFrame() { last_ = current_; }
    // A solid rectangle (colour layers) in world coordinates.
    virtual void drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color) {
        (void)transform, (void)size, (void)color;
        ++current_.quads;
    }

    void countNode() { ++current_.nodes; }
    const FrameStats& currentStats() const { return current_; }
    // The statistics of the last finished frame.
    const FrameStats& lastFrameStats() const { return last_; }

protected:
    FrameStats current_, last_;
};

// Draws nothing; the default until a platform installs a real renderer.
class NullRenderer : public Renderer {};

}  // namespace vt

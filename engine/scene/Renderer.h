// What nodes draw into. The GL backend batches quads into draw calls; the null backend (headless runs and
// tests) draws nothing but still counts what a frame would have drawn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace vt {

class Texture2D;

struct FrameStats {
    uint32_t nodes = 0;      // nodes visited
    uint32_t quads = 0;      // quads submitted
    uint32_t drawCalls = 0;  // batches flushed to the GPU (0 for the null renderer)
    uint32_t culled = 0;     // drawable nodes skipped because they lay wholly off screen
};

// Blend factors, with OpenGL's enum values so a backend can pass them straight through.
struct BlendFunc {
    static constexpr uint32_t ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301,
                              SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303, DST_ALPHA = 0x0304,
                              ONE_MINUS_DST_ALPHA = 0x0305, DST_COLOR = 0x0306, ONE_MINUS_DST_COLOR = 0x0307;
    uint32_t src = ONE, dst = ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    // Textures hold premultiplied alpha, so plain alpha blending is (ONE, ONE_MINUS_SRC_ALPHA).
    static const BlendFunc ALPHA_PREMULTIPLIED, ADDITIVE, DISABLE;
};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFunc::ONE, BlendFunc::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFunc::ONE, BlendFunc::ZERO};

// A corner of a textured quad: world position (design units), texture coordinates (0–1, v down from the
// image's top row) and a premultiplied colour that multiplies the texel.
struct QuadVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};
struct Quad {
    QuadVertex bl, br, tl, tr;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() { current_ = {}; }
    virtual void endFrame() { last_ = current_; }
    // A solid rectangle (colour layers) in world coordinates; the colour is not premultiplied.
    virtual void drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color) {
        (void)transform, (void)size, (void)color;
        ++current_.quads;
    }
    // Textured quads in world coordinates. Consecutive calls with the same texture and blend batch into
    // one draw call.
    virtual void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) {
        (void)texture, (void)blend, (void)quads;
        current_.quads += static_cast<uint32_t>(count);
    }

    // Stencil clipping, nestable: what is drawn between beginClip and beginClipContent marks the stencil
    // (texels with alpha at or below the threshold do not, unless the threshold is 1 or more); what is drawn
    // between beginClipContent and endClip shows only inside the marks (outside them when inverted).
    virtual void beginClip(float alphaThreshold, bool inverted) { (void)alphaThreshold, (void)inverted; }
    virtual void beginClipContent() {}
    virtual void endClip() {}

    // Culling: a drawable node asks before it builds its quads. Off unless a backend sets a rectangle.
    bool isOffscreen(const Rect& worldBox) {
        if (!cullEnabled_ || cullRect_.intersectsRect(worldBox)) return false;
        ++current_.culled;
        return true;
    }
    void setCullRect(const Rect& rect) { cullRect_ = rect, cullEnabled_ = true; }
    void disableCulling() { cullEnabled_ = false; }

    void countNode() { ++current_.nodes; }
    const FrameStats& currentStats() const { return current_; }
    // The statistics of the last finished frame.
    const FrameStats& lastFrameStats() const { return last_; }

protected:
    FrameStats current_, last_;
    Rect cullRect_;
    bool cullEnabled_ = false;
};

// Draws nothing; the default until a platform installs a real renderer.
class NullRenderer : public Renderer {};

}  // namespace vt

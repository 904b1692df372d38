// What nodes draw into. The GL backend batches quads into draw calls; the null backend (headless runs and
// tests) draws nothing but still counts what a frame would have drawn.
#pragma once

#include <algorithm>
#include <cmath>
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
    // Screen area the frame's quads cover (design units², on screen only, counted while the renderer
    // measures fill), and that over the screen's area: how often each pixel is written on average.
    double covered = 0;
    double overdraw = 0;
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
    virtual void endFrame() {
        double screen = cullEnabled_ ? double(cullRect_.size.width) * cullRect_.size.height : 0;
        current_.overdraw = screen > 0 ? current_.covered / screen : 0;
        last_ = current_;
    }
    // A solid rectangle (colour layers) in world coordinates; the colour is not premultiplied.
    virtual void drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color) {
        if (color.a == 0) return;  // see leavesPixelsAlone
        if (measuringFill_) {
            Quad quad;
            quad.bl.x = transform.tx, quad.bl.y = transform.ty;
            Vec2 br = transform.apply({size.width, 0}), tl = transform.apply({0, size.height});
            quad.br.x = br.x, quad.br.y = br.y, quad.tl.x = tl.x, quad.tl.y = tl.y;
            Vec2 tr = transform.apply({size.width, size.height});
            quad.tr.x = tr.x, quad.tr.y = tr.y;
            measureFill(&quad, 1);
        }
        ++current_.quads;
    }
    // Textured quads in world coordinates. Consecutive calls with the same texture and blend batch into
    // one draw call.
    virtual void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) {
        (void)texture;
        if (leavesPixelsAlone(blend, quads, count)) return;
        measureFill(quads, count);
        current_.quads += static_cast<uint32_t>(count);
    }

    // True when blending the quads changes no pixel, so they need not be drawn: every corner fully
    // transparent (a layer faded out, a picture waiting at opacity 0) under a blend that keeps the
    // destination where the source adds nothing. A stencil's marks are another matter: call it outside
    // clipping's stencil phase only.
    static bool leavesPixelsAlone(const BlendFunc& blend, const Quad* quads, size_t count) {
        if (blend.dst != BlendFunc::ONE && blend.dst != BlendFunc::ONE_MINUS_SRC_ALPHA) return false;
        const bool alphaScaled = blend.src == BlendFunc::SRC_ALPHA;
        for (size_t i = 0; i < count; ++i)
            for (const QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr})
                if (v->color.a != 0 || (!alphaScaled && (v->color.r | v->color.g | v->color.b) != 0))
                    return false;
        return count > 0;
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

    // Off by default: it costs a little arithmetic a quad.
    void setMeasuringFill(bool measuring) { measuringFill_ = measuring; }
    bool isMeasuringFill() const { return measuringFill_; }

    void countNode() { ++current_.nodes; }
    const FrameStats& currentStats() const { return current_; }
    // The statistics of the last finished frame.
    const FrameStats& lastFrameStats() const { return last_; }

protected:
    // Adds what the quads cover on screen. Quads of a 2D transform are parallelograms: their area, times
    // the share of their bounding box on screen (exact for the upright ones that fill screens).
    void measureFill(const Quad* quads, size_t count) {
        if (!measuringFill_ || !cullEnabled_) return;
        const float left = cullRect_.getMinX(), right = cullRect_.getMaxX();
        const float bottom = cullRect_.getMinY(), top = cullRect_.getMaxY();
        for (size_t i = 0; i < count; ++i) {
            const Quad& q = quads[i];
            float ax = q.br.x - q.bl.x, ay = q.br.y - q.bl.y, bx = q.tl.x - q.bl.x, by = q.tl.y - q.bl.y;
            float area = std::fabs(ax * by - ay * bx);
            if (area <= 0) continue;
            float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}),
                  x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
            float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}),
                  y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
            float w = std::min(x1, right) - std::max(x0, left), h = std::min(y1, top) - std::max(y0, bottom);
            if (w <= 0 || h <= 0) continue;
            current_.covered += double(area) * (w * h) / ((x1 - x0) * (y1 - y0));
        }
    }

    FrameStats current_, last_;
    Rect cullRect_;
    bool cullEnabled_ = false;
    bool measuringFill_ = false;
};

// Draws nothing; the default until a platform installs a real renderer.
class NullRenderer : public Renderer {};

}  // namespace vt

// The OpenGL 3.3 core renderer (runs on Mesa's llvmpipe). Quads are collected over the frame as commands;
// consecutive quads with the same texture, blend and stencil phase become one draw call, and endFrame
// uploads the frame's vertices once and replays the commands. Clipping nodes use one stencil bit a level.
// Needs a current GL context for its whole life.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLFunctions.h"
#include "engine/scene/Renderer.h"

namespace vt {

class Node;

class GLRenderer : public Renderer {
public:
    // Null, with the reason on stderr, when the context lacks a function or the shaders do not build.
    static std::unique_ptr<GLRenderer> create(GLFunctions::ProcLoader loader);
    ~GLRenderer() override;

    // Viewport and projection come from the director's view: frame size in pixels, design resolution
    // and its scale, so the picture follows a resize.
    void beginFrame() override;
    void endFrame() override;
    void drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color) override;
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) override;
    void beginClip(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;

    // Draws a node over the finished frame (the statistics overlay) without counting it in the frame's
    // statistics. Call between endFrame and the buffer swap.
    void drawOverlay(Node* node);
    // The current framebuffer as the view's frame size, rows from the top. Call before the buffer swap.
    bool readPixels(Image& out);
    // readPixels, made opaque, to a PNG file; false (reported) when it cannot be written.
    bool saveScreenshot(const std::string& path);
    // After the buffer swap where the swap does not wait (offscreen): waits until the frame before this one
    // is drawn, so at most one frame is queued in the driver and its memory stays flat.
    void throttle();
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    // Off: frames are walked, culled and counted as usual but nothing reaches GL, so a headless run pays
    // for pictures only when it reads them. Change it between frames only.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }
    const char* getRendererName() const;
    const GLFunctions& gl() const { return gl_; }

private:
    GLRenderer() = default;
    bool init(GLFunctions::ProcLoader loader);
    struct Command {
        enum class Kind { DRAW, CLIP_BEGIN, CLIP_CONTENT, CLIP_END } kind = Kind::DRAW;
        Texture2D* texture = nullptr;
        BlendFunc blend;
        float alphaThreshold = -1;  // −1: no alpha test
        bool inverted = false;
        // Takes no more quads: a flash's own command, or the last one before a flash folded away.
        bool sealed = false;
        // Drawn by the flashed program: each colour c of alpha a becomes c·keep + a·add.
        bool flashed = false;
        // Every quad puts its texels exactly on pixels: sampled nearest, the same colours filtering gives.
        bool texelExact = false;
        // Every corner white and opaque: drawn by the program that multiplies by no colour.
        bool untinted = false;
        float keep[3] = {1, 1, 1}, add[3] = {0, 0, 0};
        uint32_t first = 0, count = 0;  // quads
    };
    // A full-frame, one-colour quad (or an opaque picture covering the frame) over which only plainly
    // blended pictures have been drawn since: a full-frame flash after them folds into it.
    struct Flash {
        bool open = false;
        bool cover = false;
        bool clear = false;  // the frame's clear, from the first command on
        int command = -1;    // its command while drawing
        size_t vertex = 0;   // its first corner
    };
    void execute();
    static bool allOpaque(const Quad* quads, size_t count);
    static bool allWhite(const Quad* quads, size_t count);
    // An upright quad holding the whole frame.
    bool coversFrame(const Quad* quads, size_t count) const;
    void noteCoveredRows(const Quad* quads, size_t count);
    bool rowsCoverFrame();  // sorts the rows
    // True when the quads are a full-frame flash folded into the open one (nothing left to draw).
    bool foldIntoFlash(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count);
    static bool uniformColor(const Quad& quad);
    static bool upright(const Quad& quad);  // sides along the axes
    // Each quad upright, unscaled and on whole pixels, so every pixel's centre falls on a texel's.
    bool texelExact(const Texture2D* texture, const Quad* quads, size_t count) const;
    void bindTexture(Texture2D* texture);
    void applyStencilContent(unsigned mask);
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;  // frame pixels, origin bottom-left
        bool operator==(const PixelBox&) const = default;
    };
    // The scissor in force: off for the whole frame without a shown area.
    void applyScissor(const PixelBox& box);
    // The pixels the marks of the clip begun at commands_[clipBegin] may touch, within the given box.
    PixelBox marksBox(size_t clipBegin, const PixelBox& within) const;
    // True, with its pixels within the given box, when the clip's marks are one opaque upright quad on
    // whole pixels.
    bool rectangleMarks(size_t clipBegin, const PixelBox& within, PixelBox& box) const;
    void ensureIndices(size_t quads);

    struct Program {
        unsigned id = 0;
        int transform = -1, threshold = -1, keep = -1, add = -1;
    };
    bool link(Program& program, const char* header, const char* fragmentBody);

    GLFunctions gl_;
    Program plain_, alphaTest_, flashed_, untinted_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned nearest_ = 0;                        // the sampler of texel-exact draws
    size_t vboCapacity_ = 0, indexCapacity_ = 0;  // bytes, quads
    std::vector<QuadVertex> vertices_;
    std::vector<Command> commands_;
    // Alpha threshold of the stencil being written, or −1 outside a stencil phase.
    std::vector<float> clipStack_;
    bool writingStencil_ = false;
    Flash flash_;
    bool drawing_ = true;
    RefPtr<Texture2D> white_;
    Color4F clearColor_{0, 0, 0, 1};
    Color4F clearTo_{0, 0, 0, 1};  // the clear as the flashes folded into it leave it
    // The frame's clear waits for its first replay, which skips it under an opaque cover of the whole frame.
    bool clearPending_ = false, covered_ = false, shownArea_ = false;
    // The rows opaque quads across the frame's whole width overwrite (pictures stacked on top of each
    // other cover it as one quad would).
    std::vector<std::pair<float, float>> coveredRows_;
    float pixelScale_[2] = {1, 1}, pixelOrigin_[2] = {0, 0};  // design units to frame pixels
    PixelBox frameBox_;                                       // the shown area, or the whole frame
    std::vector<PixelBox> scissors_;                          // kept between frames for its storage
    std::vector<unsigned> stencilMasks_;
    // Textures uploaded by this renderer check it before they delete their GL name.
    std::shared_ptr<GLRenderer*> self_;
    GLsync lastFrame_ = nullptr;
};

}  // namespace vt

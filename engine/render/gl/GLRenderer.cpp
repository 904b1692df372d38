#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstring>

#include "engine/base/Report.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace vt {
namespace {
constexpr int kMaxClipLevels = 8;  // one stencil bit each

// The shaders' bodies, after a first line chosen by the context: desktop GL 3.3 core or GLES 3.0 (WebGL 2).
const char* kDesktopHeader = "#version 330 core\n";
// GLSL ES gives fragment shaders no default float precision, so the second line is needed there.
// The version must come first in the source, which is why the header is a separate string put
// before either body.
const char* kEsHeader = "#version 300 es\nprecision mediump float;\n";

// The attribute locations 0, 1 and 2 are repeated in init's VertexAttribPointer calls, so change
// them together.
const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_texCoord;
layout(location = 2) in vec4 a_color;
uniform vec4 u_transform;  // design units to clip space: scale xy, offset zw
out vec2 v_texCoord;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// With the alpha test, for marking stencils only: a shader that may discard keeps a software rasteriser
// off its fast paths, so everything else is drawn by the plain one.
const char* kAlphaTestShader = R"(
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
out vec4 o_color;
void main() {
    vec4 color = texture(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    o_color = color;
}
)";
// For what lies between two full-frame flashes that were drawn as one (see drawQuads): each colour as
// the later flash would have left it, c·keep + alpha·add.
const char* kFlashedShader = R"(
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_keep;
uniform vec4 u_add;
out vec4 o_color;
void main() {
    vec4 color = texture(u_texture, v_texCoord) * v_color;
    o_color = vec4(color.rgb * u_keep.rgb + color.a * u_add.rgb, color.a);
}
)";
// For pictures drawn untinted at full opacity: the texel as it is, without a colour to multiply by.
const char* kUntintedShader = R"(
in vec2 v_texCoord;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_texCoord);
}
)";
const char* kPlainShader = R"(
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_texCoord) * v_color;
}
)";

// A texture's GL name, deleted with the texture while the renderer that made it still exists.
class GLTextureHandle : public TextureHandle {
public:
    // The owner is a shared cell holding the renderer's address, not the renderer itself. The
    // renderer's destructor sets the cell to null, and all its handles see that at once.
    GLTextureHandle(std::shared_ptr<GLRenderer*> owner, GLuint name)
        : owner_(std::move(owner)), name_(name) {}
    ~GLTextureHandle() override {
        if (GLRenderer* renderer = *owner_) renderer->gl().DeleteTextures(1, &name_);
    }
    // False for a handle made by another renderer or by one already gone; bindTexture then uploads
    // the texture again.
    bool belongsTo(const GLRenderer* renderer) const { return *owner_ == renderer; }
    GLuint name() const { return name_; }

private:
    std::shared_ptr<GLRenderer*> owner_;
    GLuint name_;
};

// Joins header and body as two source strings. Returns 0 after reporting the log when compilation
// fails, and the failed shader is deleted here; otherwise the caller owns the name.
GLuint compile(const GLFunctions& gl, GLenum type, const char* header, const char* body) {
    GLuint shader = gl.CreateShader(type);
    const char* sources[] = {header, body};
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        report("shader does not compile: %s", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// When init fails, the half-built renderer is destroyed here. Its destructor tests each name
// first, so it makes no call through pointers that were never loaded.
std::unique_ptr<GLRenderer> GLRenderer::create(GLFunctions::ProcLoader loader) {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init(loader)) return nullptr;
    return renderer;
}

bool GLRenderer::init(GLFunctions::ProcLoader loader) {
    const char* missing = "the loader";
    if (!gl_.load(loader, &missing)) {
        report("OpenGL function %s is missing", missing);
        return false;
    }
    const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    const char* header = version && std::strstr(version, "OpenGL ES") ? kEsHeader : kDesktopHeader;
    if (!link(plain_, header, kPlainShader) || !link(alphaTest_, header, kAlphaTestShader) ||
        !link(flashed_, header, kFlashedShader) || !link(untinted_, header, kUntintedShader))
        return false;

    gl_.GenVertexArrays(1, &vao_);
    gl_.BindVertexArray(vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    ensureIndices(1024);
    gl_.GenSamplers(1, &nearest_);
    gl_.SamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.SamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.SamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.SamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    self_ = std::make_shared<GLRenderer*>(this);
    white_ = Texture2D::createWithImage(Image(2, 2, {255, 255, 255, 255}));
    if (!white_) return false;
    white_->setAliasTexParameters();
    return true;
}

bool GLRenderer::link(Program& program, const char* header, const char* fragmentBody) {
    GLuint vs = compile(gl_, GL_VERTEX_SHADER, header, kVertexShader);
    GLuint fs = compile(gl_, GL_FRAGMENT_SHADER, header, fragmentBody);
    if (!vs || !fs) {
        if (vs) gl_.DeleteShader(vs);
        if (fs) gl_.DeleteShader(fs);
        return false;
    }
    program.id = gl_.CreateProgram();
    gl_.AttachShader(program.id, vs);
    gl_.AttachShader(program.id, fs);
    gl_.LinkProgram(program.id);
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(program.id, sizeof log, nullptr, log);
        report("shader program does not link: %s", log);
        return false;
    }
    program.transform = gl_.GetUniformLocation(program.id, "u_transform");
    program.threshold = gl_.GetUniformLocation(program.id, "u_alphaThreshold");
    program.keep = gl_.GetUniformLocation(program.id, "u_keep");
    program.add = gl_.GetUniformLocation(program.id, "u_add");
    gl_.UseProgram(program.id);
    gl_.Uniform1i(gl_.GetUniformLocation(program.id, "u_texture"), 0);
    return true;
}

GLRenderer::~GLRenderer() {
    white_ = RefPtr<Texture2D>();
    if (self_) *self_ = nullptr;  // textures outliving us must not touch GL names of a dead context
    if (lastFrame_) gl_.DeleteSync(lastFrame_);
    for (const Program* program : {&plain_, &alphaTest_, &flashed_, &untinted_})
        if (program->id) gl_.DeleteProgram(program->id);
    if (nearest_) gl_.DeleteSamplers(1, &nearest_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

// Puts a fence after the commands issued so far, then waits for the fence of the previous call.
// The first call has nothing to wait for and just stores its fence.
void GLRenderer::throttle() {
    GLsync frame = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (lastFrame_) {
        constexpr GLuint64 kSecond = 1000000000;
        // The flush bit makes sure queued commands are sent, so the wait can end. The timeout is
        // in nanoseconds, and after one second the frame goes on regardless.
        gl_.ClientWaitSync(lastFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        gl_.DeleteSync(lastFrame_);
    }
    lastFrame_ = frame;
}

const char* GLRenderer::getRendererName() const {
    const GLubyte* name = gl_.GetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Grows the index buffer to hold at least this many quads, and at least doubles it so that growth
// is rare: from 1024, a need for 1500 gives 2048. The pattern never changes, so the buffer is only
// rewritten when it grows.
void GLRenderer::ensureIndices(size_t quads) {
    if (quads <= indexCapacity_) return;
    size_t capacity = std::max(quads, indexCapacity_ * 2);
    std::vector<GLuint> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        // Two triangles share the br to tl diagonal. Quad 1 has base 4 and gets 4, 5, 6 and 6, 5,
        // 7.
        auto base = static_cast<GLuint>(q * 4);  // bl, br, tl, tr
        GLuint* i = &indices[q * 6];
        i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base + 2, i[4] = base + 1, i[5] = base + 3;
    }
    // The index buffer binding belongs to the bound vertex array, so binding ibo_ under another
    // one would change that one instead.
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                   indices.data(), GL_STATIC_DRAW);
    indexCapacity_ = capacity;
}

// ---- recording ----------------------------------------------------------------------------------------

void GLRenderer::beginFrame() {
    Renderer::beginFrame();
    vertices_.clear();
    commands_.clear();
    clipStack_.clear();
    writingStencil_ = false;
    // An opaque clear is the first cover a flash may fold into.
    flash_ = {};
    flash_.open = flash_.cover = flash_.clear = clearColor_.a >= 1;
    flash_.command = 0;
    clearTo_ = clearColor_;
    covered_ = false;
    coveredRows_.clear();
    clearPending_ = drawing_;
    if (!drawing_) return;
    View* view = Director::getInstance()->getView();
    const Size& frame = view->getFrameSize();
    Vec2 origin = view->getViewportOrigin();
    float sx = view->getScaleX(), sy = view->getScaleY();
    pixelScale_[0] = sx, pixelScale_[1] = sy, pixelOrigin_[0] = origin.x, pixelOrigin_[1] = origin.y;
    // As the director sets it, for frames drawn without it.
    setCullRect({-origin.x / sx, -origin.y / sy, frame.width / sx, frame.height / sy});
    gl_.Viewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    for (const Program* program : {&alphaTest_, &flashed_, &untinted_, &plain_}) {
        gl_.UseProgram(program->id);
        gl_.Uniform4f(program->transform, 2 * sx / frame.width, 2 * sy / frame.height,
                      2 * origin.x / frame.width - 1, 2 * origin.y / frame.height - 1);
    }
    // Nothing tests depth, and each clip clears its own stencil bit: only colour is cleared (in execute).
    gl_.Disable(GL_SCISSOR_TEST);
    // A shown area keeps its bars clear: pictures that reach past it are cut at its edge.
    shownArea_ = view->hasShownArea();
    Rect shown = view->getShownPixels();
    frameBox_ = {static_cast<int>(std::lround(shown.origin.x)), static_cast<int>(std::lround(shown.origin.y)),
                 static_cast<int>(std::lround(shown.size.width)),
                 static_cast<int>(std::lround(shown.size.height))};
    if (shownArea_) applyScissor(frameBox_);
}

void GLRenderer::applyScissor(const PixelBox& box) {
    if (!shownArea_ && box == frameBox_) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(box.x, box.y, std::max(box.w, 0), std::max(box.h, 0));
}

bool GLRenderer::rectangleMarks(size_t clipBegin, const PixelBox& within, PixelBox& box) const {
    const Command* marks = nullptr;
    for (size_t i = clipBegin + 1; i < commands_.size() && commands_[i].kind != Command::Kind::CLIP_CONTENT;
         ++i) {
        const Command& c = commands_[i];
        if (c.kind != Command::Kind::DRAW || marks || c.count != 1) return false;
        marks = &c;
    }
    if (!marks || !marks->texture->isOpaque()) return false;
    const QuadVertex* v = &vertices_[static_cast<size_t>(marks->first) * 4];  // bl, br, tl, tr
    const Quad q{v[0], v[1], v[2], v[3]};
    if (!upright(q) || (q.bl.color.a & q.br.color.a & q.tl.color.a & q.tr.color.a) != 255) return false;
    int edges[2][2];
    const float pos[2][2] = {{q.bl.x, q.br.x}, {q.bl.y, q.tl.y}};
    for (int axis = 0; axis < 2; ++axis)
        for (int k = 0; k < 2; ++k) {
            // On whole pixels, the pixels whose centres the quad holds are exactly those of the box.
            float p = pos[axis][k] * pixelScale_[axis] + pixelOrigin_[axis];
            if (std::fabs(p - std::round(p)) > 1.0f / 512) return false;
            edges[axis][k] = static_cast<int>(std::lround(p));
        }
    const int start[2] = {within.x, within.y}, end[2] = {within.x + within.w, within.y + within.h};
    int from[2], to[2];
    for (int axis = 0; axis < 2; ++axis) {
        from[axis] = std::max(start[axis], std::min(edges[axis][0], edges[axis][1]));
        to[axis] = std::min(end[axis], std::max(edges[axis][0], edges[axis][1]));
    }
    box = {from[0], from[1], std::max(0, to[0] - from[0]), std::max(0, to[1] - from[1])};
    return true;
}

GLRenderer::PixelBox GLRenderer::marksBox(size_t clipBegin, const PixelBox& within) const {
    float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f};
    int depth = 0;
    for (size_t i = clipBegin + 1; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::CLIP_BEGIN) ++depth;
        if (c.kind == Command::Kind::CLIP_END) --depth;
        if (c.kind == Command::Kind::CLIP_CONTENT && depth == 0) break;
        if (c.kind != Command::Kind::DRAW) continue;
        for (size_t v = c.first * 4; v < (c.first + c.count) * 4; ++v) {
            low[0] = std::min(low[0], vertices_[v].x), high[0] = std::max(high[0], vertices_[v].x);
            low[1] = std::min(low[1], vertices_[v].y), high[1] = std::max(high[1], vertices_[v].y);
        }
    }
    if (low[0] > high[0]) return {within.x, within.y, 0, 0};
    int from[2], to[2];
    const int start[2] = {within.x, within.y}, end[2] = {within.x + within.w, within.y + within.h};
    for (int axis = 0; axis < 2; ++axis) {
        // Every pixel whose centre a mark can cover, within the box the clip is in.
        float a = low[axis] * pixelScale_[axis] + pixelOrigin_[axis];
        float b = high[axis] * pixelScale_[axis] + pixelOrigin_[axis];
        from[axis] = std::max(start[axis], static_cast<int>(std::floor(a)));
        to[axis] = std::min(end[axis], static_cast<int>(std::ceil(b)));
    }
    return {from[0], from[1], std::max(0, to[0] - from[0]), std::max(0, to[1] - from[1])};
}

void GLRenderer::endFrame() {
    if (drawing_) execute();
    Renderer::endFrame();
}

// Draws a plain colour through the same path as pictures, using the white texture, so solid quads
// with the same state can share a draw call. Quads outside the cull rectangle are dropped before
// they are recorded or counted.
void GLRenderer::drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color) {
    if (isOffscreen(transform.applyToRect({Vec2::ZERO, size}))) return;
    unsigned a = color.a;
    // The blend expects premultiplied colour: red 200 at alpha 128 becomes 200 * 128 / 255 = 100.
    Color4B c{static_cast<uint8_t>(color.r * a / 255), static_cast<uint8_t>(color.g * a / 255),
              static_cast<uint8_t>(color.b * a / 255), color.a};
    auto corner = [&](float x, float y) {
        Vec2 p = transform.apply({x, y});
        return QuadVertex{p.x, p.y, 0.5f, 0.5f, c};
    };
    Quad quad{corner(0, 0), corner(size.width, 0), corner(0, size.height), corner(size.width, size.height)};
    drawQuads(white_.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
}

void GLRenderer::drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) {
    if (!texture || count == 0) return;
    BlendFunc used = blend;
    if (!writingStencil_) {
        if (leavesPixelsAlone(blend, quads, count)) return;
        // An opaque picture at full opacity replaces what lies below: the same pixels without blending,
        // which a software rasteriser does without reading the frame back.
        if (blend == BlendFunc::ALPHA_PREMULTIPLIED && texture->isOpaque() && allOpaque(quads, count))
            used = BlendFunc::DISABLE;
        // Outside every clip, a quad that overwrites the whole frame hides everything drawn before it.
        if (clipStack_.empty() && used == BlendFunc::DISABLE && coversFrame(quads, count)) {
            commands_.clear();
            current_.covered = 0;
            covered_ = true;
            // What covers the frame opaquely takes in the flashes drawn over it, as an open flash does.
            flash_ = {};
            flash_.open = flash_.cover = true;
            flash_.command = 0;
        }
        if (clipStack_.empty() && used == BlendFunc::DISABLE && drawing_ && !covered_)
            noteCoveredRows(quads, count);
        if (foldIntoFlash(texture, used, quads, count)) {
            current_.quads += static_cast<uint32_t>(count);
            return;
        }
        measureFill(quads, count);  // a stencil's marks write no colour
    }
    current_.quads += static_cast<uint32_t>(count);
    if (!drawing_) return;
    float threshold = writingStencil_ ? clipStack_.back() : -1;
    const bool exact = texture->isAntiAlias() && texelExact(texture, quads, count);
    const bool untinted = !writingStencil_ && allWhite(quads, count);
    auto first = static_cast<uint32_t>(vertices_.size() / 4);
    const auto* corners = reinterpret_cast<const QuadVertex*>(quads);
    vertices_.insert(vertices_.end(), corners, corners + count * 4);
    if (!commands_.empty()) {
        Command& last = commands_.back();
        const bool flashOpening = flash_.open && flash_.command < 0;
        if (last.kind == Command::Kind::DRAW && !last.sealed && !flashOpening && last.texture == texture &&
            last.blend == used && last.alphaThreshold == threshold) {
            // One quad off the pixels and the whole batch is filtered: no more draw calls for it.
            last.texelExact = last.texelExact && exact;
            last.untinted = last.untinted && untinted;
            last.count += static_cast<uint32_t>(count);
            return;
        }
    }
    Command command;
    command.texture = texture;
    command.blend = used;
    command.alphaThreshold = threshold;
    command.texelExact = exact;
    command.untinted = untinted;
    command.first = first;
    command.count = static_cast<uint32_t>(count);
    commands_.push_back(command);
    if (flash_.open && flash_.command < 0) {
        // The flash just opened: a command of its own, so what follows it can be recoloured apart.
        flash_.command = static_cast<int>(commands_.size()) - 1;
        flash_.vertex = first * 4;
        commands_.back().sealed = true;
    }
}

bool GLRenderer::foldIntoFlash(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) {
    const bool isFlash = count == 1 && texture == white_.get() && blend == BlendFunc::ALPHA_PREMULTIPLIED &&
                         clipStack_.empty() && uniformColor(quads[0]) && coversFrame(quads, count);
    if (!isFlash) {
        // What lies between two flashes is recoloured by the shader, which knows these two blends only.
        if (!(blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::DISABLE)) flash_ = {};
        return false;
    }
    if (!flash_.open || (drawing_ && flash_.command < 0)) {
        flash_ = {};
        flash_.open = true;
        return false;
    }
    // A flash f over what was drawn since the open flash e (each colour c of alpha a) and e itself equals
    // one flash of f over e, with every c in between turned into c·(1 − f.a) + a·f: drawn once, not twice.
    // Over an opaque cover the cover is such a c too, and f is not drawn at all.
    const Color4B& f = quads[0].bl.color;
    const float keep = 1 - f.a / 255.0f;
    const float add[3] = {f.r / 255.0f, f.g / 255.0f, f.b / 255.0f};
    if (flash_.clear) {
        clearTo_.r = clearTo_.r * keep + add[0], clearTo_.g = clearTo_.g * keep + add[1];
        clearTo_.b = clearTo_.b * keep + add[2];
    }
    if (drawing_ && flash_.command >= 0) {
        if (!flash_.cover) {
            QuadVertex* e = &vertices_[flash_.vertex];
            auto over = [&](uint8_t top, uint8_t below) {
                return static_cast<uint8_t>(std::lround(top + keep * below));
            };
            Color4B merged{over(f.r, e->color.r), over(f.g, e->color.g), over(f.b, e->color.b),
                           over(f.a, e->color.a)};
            for (int k = 0; k < 4; ++k) e[k].color = merged;
            commands_[static_cast<size_t>(flash_.command)].untinted = false;
        }
        for (size_t i = static_cast<size_t>(flash_.command) + (flash_.cover ? 0 : 1); i < commands_.size();
             ++i) {
            Command& c = commands_[i];
            for (int k = 0; k < 3; ++k) c.keep[k] *= keep, c.add[k] = c.add[k] * keep + add[k];
            c.flashed = true;
        }
        if (!commands_.empty()) commands_.back().sealed = true;
    }
    return true;
}

bool GLRenderer::uniformColor(const Quad& q) {
    auto same = [](const Color4B& x, const Color4B& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return same(q.bl.color, q.br.color) && same(q.bl.color, q.tl.color) && same(q.bl.color, q.tr.color);
}

bool GLRenderer::upright(const Quad& q) {
    return q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y;
}

void GLRenderer::noteCoveredRows(const Quad* quads, size_t count) {
    if (!cullEnabled_) return;
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        if (upright(q) && std::min(q.bl.x, q.br.x) <= cullRect_.getMinX() &&
            std::max(q.bl.x, q.br.x) >= cullRect_.getMaxX())
            coveredRows_.emplace_back(std::min(q.bl.y, q.tl.y), std::max(q.bl.y, q.tl.y));
    }
}

bool GLRenderer::rowsCoverFrame() {
    if (coveredRows_.empty()) return false;
    std::sort(coveredRows_.begin(), coveredRows_.end());
    float reached = cullRect_.getMinY();
    for (const auto& [low, high] : coveredRows_) {
        if (low > reached) break;
        reached = std::max(reached, high);
    }
    return reached >= cullRect_.getMaxY();
}

bool GLRenderer::texelExact(const Texture2D* texture, const Quad* quads, size_t count) const {
    const float texels[2] = {static_cast<float>(texture->getPixelsWide()),
                             static_cast<float>(texture->getPixelsHigh())};
    // Off by 1/512 of a pixel, filtering would move a colour by half a level of 255 at most.
    constexpr float kSlack = 1.0f / 512;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) <= kSlack; };
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // Upright, with u along x and v along y (not an atlas's turned frame).
        if (!(upright(q) && q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v))
            return false;
        const float pos[2][2] = {{q.bl.x, q.br.x}, {q.bl.y, q.tl.y}};
        const float tex[2][2] = {{q.bl.u, q.br.u}, {q.bl.v, q.tl.v}};
        for (int axis = 0; axis < 2; ++axis) {
            float p0 = pos[axis][0] * pixelScale_[axis] + pixelOrigin_[axis];
            float p1 = pos[axis][1] * pixelScale_[axis] + pixelOrigin_[axis];
            float t0 = tex[axis][0] * texels[axis], t1 = tex[axis][1] * texels[axis];
            if (!whole(p0) || !whole(t0) || std::fabs(std::fabs(p1 - p0) - std::fabs(t1 - t0)) > kSlack)
                return false;
        }
    }
    return true;
}

bool GLRenderer::allWhite(const Quad* quads, size_t count) {
    auto white = [](const Color4B& c) { return (c.r & c.g & c.b & c.a) == 255; };
    for (size_t i = 0; i < count; ++i)
        if (!(white(quads[i].bl.color) && white(quads[i].br.color) && white(quads[i].tl.color) &&
              white(quads[i].tr.color)))
            return false;
    return true;
}

bool GLRenderer::allOpaque(const Quad* quads, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if ((quads[i].bl.color.a & quads[i].br.color.a & quads[i].tl.color.a & quads[i].tr.color.a) != 255)
            return false;
    return true;
}

bool GLRenderer::coversFrame(const Quad* quads, size_t count) const {
    if (!cullEnabled_) return false;
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        if (upright(q) && std::min(q.bl.x, q.br.x) <= cullRect_.getMinX() &&
            std::max(q.bl.x, q.br.x) >= cullRect_.getMaxX() &&
            std::min(q.bl.y, q.tl.y) <= cullRect_.getMinY() &&
            std::max(q.bl.y, q.tl.y) >= cullRect_.getMaxY())
            return true;
    }
    return false;
}

void GLRenderer::beginClip(float alphaThreshold, bool inverted) {
    clipStack_.push_back(alphaThreshold < 1 ? alphaThreshold : -1);
    flash_ = {};
    writingStencil_ = true;
    if (!drawing_) return;
    Command command;
    command.kind = Command::Kind::CLIP_BEGIN;
    command.inverted = inverted;
    commands_.push_back(command);
}

void GLRenderer::beginClipContent() {
    writingStencil_ = false;
    if (!drawing_) return;
    Command command;
    command.kind = Command::Kind::CLIP_CONTENT;
    commands_.push_back(command);
}

void GLRenderer::endClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    writingStencil_ = false;
    if (!drawing_) return;
    Command command;
    command.kind = Command::Kind::CLIP_END;
    commands_.push_back(command);
}

// ---- replay ---------------------------------------------------------------------------------------------

void GLRenderer::bindTexture(Texture2D* texture) {
    // Leaves the texture bound on both paths. A missing handle, or one from another renderer,
    // leads to a new upload.
    auto* handle = dynamic_cast<GLTextureHandle*>(texture->getHandle());
    if (!handle || !handle->belongsTo(this)) {
        GLuint name = 0;
        gl_.GenTextures(1, &name);
        gl_.BindTexture(GL_TEXTURE_2D, name);
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Released pixels come back from the file for a renderer that has not seen them yet.
        Image reloaded;
        const Image* image = &texture->getImage();
        if (image->empty()) {
            reloaded = texture->takePixelsForUpload();
            image = &reloaded;
        }
        // If there are still no pixels, the null pointer makes GL allocate the texture with
        // undefined contents.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->getPixelsWide(), texture->getPixelsHigh(), 0,
                       GL_RGBA, GL_UNSIGNED_BYTE, image->empty() ? nullptr : image->pixels().data());
        GLint filter = texture->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture->setHandle(std::make_unique<GLTextureHandle>(self_, name));
        // The driver keeps its own copy: a second one in memory for every picture is a waste.
        texture->releasePixels();
        return;
    }
    gl_.BindTexture(GL_TEXTURE_2D, handle->name());
}

void GLRenderer::applyStencilContent(unsigned mask) {
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (mask == 0) {
        gl_.Disable(GL_STENCIL_TEST);
        return;
    }
    // Inside every enclosing clip that marked a stencil: all their bits set.
    gl_.Enable(GL_STENCIL_TEST);
    gl_.StencilMask(0);
    gl_.StencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
    gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::execute() {
    if (clearPending_) {
        clearPending_ = false;
        // Flashes folded into the clear: the shown area cleared to the colour they would have left.
        const bool folded =
            !(clearTo_.r == clearColor_.r && clearTo_.g == clearColor_.g && clearTo_.b == clearColor_.b);
        // Under opaque pictures over the whole frame a clear is never seen; bars outside a shown area are,
        // as pictures are cut at its edge.
        const bool hidden = !shownArea_ && (covered_ || rowsCoverFrame());
        if (!hidden && (shownArea_ || !folded)) {
            if (shownArea_) gl_.Disable(GL_SCISSOR_TEST);  // the clear takes the bars too
            gl_.ClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
            gl_.Clear(GL_COLOR_BUFFER_BIT);
            if (shownArea_) gl_.Enable(GL_SCISSOR_TEST);
        }
        if (folded && !(covered_ || hidden)) {
            gl_.ClearColor(clearTo_.r, clearTo_.g, clearTo_.b, clearTo_.a);
            gl_.Clear(GL_COLOR_BUFFER_BIT);
        }
        clearTo_ = clearColor_;
    }
    if (commands_.empty()) return;
    ensureIndices(vertices_.size() / 4);
    gl_.UseProgram(plain_.id);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(QuadVertex);
    if (bytes > vboCapacity_) {
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Enable(GL_BLEND);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_STENCIL_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    BlendFunc blend{0xFFFFFFFF, 0xFFFFFFFF};
    const Program* program = &plain_;
    float threshold = -1;  // the alpha-test program's, as last set
    Texture2D* bound = nullptr;
    bool nearest = false;
    int level = 0;
    // The scissor each clip level draws in. A clip's content shows only inside its marks, so its stencil
    // bit is cleared, and its content drawn, only in the box around them: no full-frame clear a clip.
    // Outside an inverted clip's marks everything shows: its box is the one it is in.
    std::vector<PixelBox>& scissors = scissors_;
    scissors.assign(1, frameBox_);
    // The stencil bits each level's content tests: a clip whose marks are one opaque rectangle on whole
    // pixels is its scissor alone, with no stencil to clear, mark or test.
    std::vector<unsigned>& masks = stencilMasks_;
    masks.assign(1, 0);
    bool skippingMarks = false;
    for (size_t index = 0; index < commands_.size(); ++index) {
        const Command& command = commands_[index];
        switch (command.kind) {
            case Command::Kind::DRAW: {
                if (skippingMarks) break;
                if (!(command.blend == blend)) {
                    // Blending off rather than (ONE, ZERO): the rasteriser then never reads the frame.
                    if (command.blend == BlendFunc::DISABLE)
                        gl_.Disable(GL_BLEND);
                    else if (blend == BlendFunc::DISABLE || blend.src == 0xFFFFFFFF)
                        gl_.Enable(GL_BLEND);
                    blend = command.blend;
                    if (!(blend == BlendFunc::DISABLE)) gl_.BlendFunc(blend.src, blend.dst);
                }
                const Program* wanted = command.flashed               ? &flashed_
                                        : command.alphaThreshold >= 0 ? &alphaTest_
                                        : command.untinted            ? &untinted_
                                                                      : &plain_;
                if (wanted != program) {
                    program = wanted;
                    gl_.UseProgram(program->id);
                }
                if (command.flashed) {
                    gl_.Uniform4f(flashed_.keep, command.keep[0], command.keep[1], command.keep[2], 1);
                    gl_.Uniform4f(flashed_.add, command.add[0], command.add[1], command.add[2], 0);
                } else if (program == &alphaTest_ && command.alphaThreshold != threshold) {
                    threshold = command.alphaThreshold;
                    gl_.Uniform1f(alphaTest_.threshold, threshold);
                }
                if (command.texture != bound) {
                    bound = command.texture;
                    bindTexture(bound);
                }
                if (command.texelExact != nearest) {
                    nearest = command.texelExact;
                    gl_.BindSampler(0, nearest ? nearest_ : 0);
                }
                gl_.DrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(command.count * 6), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(command.first) * 6 * sizeof(GLuint)));
                ++current_.drawCalls;
                break;
            }
            case Command::Kind::CLIP_BEGIN: {
                ++level;
                auto bit = static_cast<GLuint>(1u << (level - 1));
                PixelBox rectangle;
                const bool plain = !command.inverted && level <= kMaxClipLevels;
                const bool scissorOnly = plain && rectangleMarks(index, scissors.back(), rectangle);
                scissors.push_back(scissorOnly ? rectangle
                                   : plain     ? marksBox(index, scissors.back())
                                               : scissors.back());
                applyScissor(scissors.back());
                masks.push_back(masks.back() | (scissorOnly || level > kMaxClipLevels ? 0 : bit));
                if (level > kMaxClipLevels) break;  // deeper clips draw unclipped rather than wrongly
                if (scissorOnly) {
                    skippingMarks = true;
                    break;
                }
                gl_.Enable(GL_STENCIL_TEST);
                gl_.StencilMask(bit);
                // Start this level's bit at "outside", then mark where the stencil draws.
                gl_.ClearStencil(command.inverted ? 0xFF : 0);
                gl_.Clear(GL_STENCIL_BUFFER_BIT);
                gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                gl_.StencilFunc(GL_NEVER, command.inverted ? 0 : static_cast<GLint>(bit), bit);
                gl_.StencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
                break;
            }
            case Command::Kind::CLIP_CONTENT:
                skippingMarks = false;
                if (level <= kMaxClipLevels) applyStencilContent(masks.back());
                break;
            case Command::Kind::CLIP_END:
                if (level > 0) --level;
                if (masks.size() > 1) masks.pop_back();
                if (level <= kMaxClipLevels) applyStencilContent(masks.back());
                if (scissors.size() > 1) {
                    scissors.pop_back();
                    applyScissor(scissors.back());
                }
                break;
        }
    }
    if (nearest) gl_.BindSampler(0, 0);
    if (scissors.size() > 1) applyScissor(frameBox_);
    gl_.Disable(GL_STENCIL_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.StencilMask(0xFF);
    commands_.clear();
    vertices_.clear();
    flash_ = {};
}

// ---- after the frame ------------------------------------------------------------------------------------

void GLRenderer::drawOverlay(Node* node) {
    if (!node) return;
    // Recording and replaying both add to current_, so the frame's numbers are put back
    // afterwards.
    FrameStats saved = current_;
    node->visit(this, AffineTransform::IDENTITY());
    execute();
    current_ = saved;
}

bool GLRenderer::readPixels(Image& out) {
    const Size& frame = Director::getInstance()->getView()->getFrameSize();
    int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    // Stops after 16 tries, so a context that keeps returning an error cannot hang the loop.
    for (int i = 0; i < 16 && gl_.GetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not ours to report
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    out = Image(w, h);
    // GL's rows start at the bottom.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.pixels().data() + static_cast<size_t>(y) * w * 4,
                    rows.data() + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4);
    out.setPremultiplied(true);
    return gl_.GetError() == GL_NO_ERROR;
}

bool GLRenderer::saveScreenshot(const std::string& path) {
    Image image;
    if (!readPixels(image)) {
        report("cannot read the frame back for %s", path.c_str());
        return false;
    }
    // Alpha is every fourth byte, starting at 3. Blending can leave it below 255, which would make
    // the PNG partly transparent.
    for (size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
    if (!image.savePng(path)) {
        report("cannot write screenshot %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace vt

// Renderer cost, our scene graph and GL renderer against a minimal raw-GL baseline drawing the same quads in
// the same process (one vertex buffer, one draw per texture), on SDL's offscreen driver unless
// SDL_VIDEODRIVER names another. Two scenes (bench/SpriteScene.h):
// - submission: 20,000 rotated, tinted 8 × 8 sprites from 4 textures. Fill is negligible, so the main
//   thread's CPU time per frame (the CPU column; llvmpipe rasterises on its own threads) measures what the
//   renderer costs to feed the GPU. Goal: ours within 1.3 times the baseline's.
// - fill: 2,000 quads of 24 × 24, about 80 % pixel fill on llvmpipe, where wall time is mostly rasterising.
// Both finish the GPU work each frame (glFinish). The sides take turns (--turns=N, default 5), iteration
// counts follow wall time (or --frames=N), and llvmpipe's thread count is fixed (LP_NUM_THREADS, 4 unless
// set) so runs on different machines compare. The last lines give the medians of the runs and, as the ratios,
// the median of each turn's ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "SpriteScene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLFunctions.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using bench::kFill;
using bench::kFrameH;
using bench::kFrameW;
using bench::kSubmission;
using bench::kTextures;
using bench::makeSpecs;
using bench::QuadSpec;
using bench::SceneSpec;

class Context {
public:
    static Context& get() {
        static Context context;
        return context;
    }
    bool ok() const { return renderer_ != nullptr; }
    vt::GLRenderer* renderer() const { return renderer_; }
    const vt::GLFunctions& gl() const { return renderer_->gl(); }
    // The scene's texture i: side × side, a tint with a white diagonal.
    vt::Texture2D* texture(const SceneSpec& scene, int i) {
        const std::string key = "bench:" + std::to_string(scene.side) + ":" + std::to_string(i);
        vt::TextureCache* cache = vt::TextureCache::getInstance();
        if (vt::Texture2D* known = cache->getTextureForKey(key)) return known;
        const bench::Rgba tint = bench::textureTint(i);
        vt::Image image(scene.side, scene.side, {tint.r, tint.g, tint.b, tint.a});
        for (int y = 0; y < scene.side; ++y) image.setPixel(y, y, {255, 255, 255, 255});
        return cache->addImage(std::move(image), key);
    }

private:
    Context() {
        // Must come before the video subsystem starts, which is when SDL picks its driver. A
        // driver already named in the environment wins.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set first. Version 3.3 core is what the baseline's "#version 330 core" shaders need.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ =
            SDL_CreateWindow("render bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // Creating the context also makes it current on this thread, which the GL loading below
        // relies on.
        if (!window_ || !SDL_GL_CreateContext(window_)) return;
        // No waiting for the display's refresh, which would otherwise hide the real frame time.
        SDL_GL_SetSwapInterval(0);
        vt::Director* director = vt::Director::getInstance();
        // Frame and design size are equal, so the view scales nothing and both sides cover the
        // same pixels.
        director->getView()->setFrameSize(kFrameW, kFrameH);
        director->getView()->setDesignResolutionSize(kFrameW, kFrameH, vt::ResolutionPolicy::NO_BORDER);
        auto renderer = vt::GLRenderer::create(&SDL_GL_GetProcAddress);
        if (!renderer) return;
        // The plain pointer is taken before the move below, after which the local one is empty.
        renderer_ = renderer.get();
        director->setRenderer(std::move(renderer));
    }
    SDL_Window* window_ = nullptr;
    // Not owned: the object was handed to the Director. It is set only once the steps that can
    // fail have succeeded, so it doubles as the success flag.
    vt::GLRenderer* renderer_ = nullptr;
};

// Builds the scene outside the timed loop; each iteration then turns the sprites, draws one frame
// and waits for the GPU.
void ours(benchmark::State& state, const SceneSpec& spec) {
    Context& context = Context::get();
    if (!context.ok()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    vt::Director* director = vt::Director::getInstance();
    director->reset();
    vt::Scene* scene = vt::Scene::create();
    std::vector<vt::Sprite*> sprites;
    for (const QuadSpec& quad : makeSpecs(spec)) {
        vt::Sprite* sprite = vt::Sprite::createWithTexture(context.texture(spec, quad.texture));
        sprite->setPosition(quad.x, quad.y);
        sprite->setRotation(quad.rotation);
        sprite->setColor({quad.color.r, quad.color.g, quad.color.b});
        sprite->setOpacity(quad.color.a);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    for (auto _ : state) {
        // Turning each sprite by one degree per frame keeps the transforms changing, and the
        // baseline does the same work in its own loop.
        for (vt::Sprite* sprite : sprites) sprite->setRotation(sprite->getRotation() + 1);
        director->drawScene();
        context.gl().Finish();
    }
    // Covers the last frame only, which is enough because each frame draws the same sprites.
    const vt::FrameStats& stats = context.renderer()->lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    director->reset();
}

// The least a GL program can do for the same picture: transform on the CPU into one vertex buffer and
// draw each texture's quads with one call.
void rawGL(benchmark::State& state, const SceneSpec& spec) {
    Context& context = Context::get();
    if (!context.ok()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const vt::GLFunctions& gl = context.gl();
    const char* vsSource = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_texCoord;
layout(location = 2) in vec4 a_color;
out vec2 v_texCoord;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position * vec2(2.0 / 640.0, 2.0 / 1136.0) - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
})";
    const char* fsSource = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_texCoord) * v_color; })";
    auto compile = [&](GLenum type, const char* source) {
        GLuint shader = gl.CreateShader(type);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        return shader;
    };
    GLuint program = gl.CreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, vsSource), fs = compile(GL_FRAGMENT_SHADER, fsSource);
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);

    // Position, texture coordinate and tint interleaved; the attribute offsets below are taken
    // from this layout.
    struct Vertex {
        float x, y, u, v;
        vt::Color4B color;
    };
    GLuint vao = 0, vbo = 0, ibo = 0, names[kTextures] = {};
    gl.GenVertexArrays(1, &vao);
    // Bound before the set-up below because the vertex array records the attribute layout and the
    // index buffer. The loop then gets both back with one bind.
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    const int quads = spec.quads, side = spec.side;
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * 4 * quads, nullptr, GL_STREAM_DRAW);
    std::vector<GLuint> indices;
    // Two triangles per quad sharing the edge between corners 1 and 2: quad 0 gives 0,1,2,2,1,3
    // and quad 1 gives 4,5,6,6,5,7.
    for (GLuint q = 0; q < GLuint(quads); ++q)
        for (GLuint i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + i);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                  indices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl.GenTextures(kTextures, names);
    for (int t = 0; t < kTextures; ++t) {
        gl.BindTexture(GL_TEXTURE_2D, names[t]);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      context.texture(spec, t)->getImage().pixels().data());
        // The default minifying filter expects mipmaps; with only level 0 uploaded the texture
        // would be incomplete and sample as black.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    // A private copy, as the loop advances the rotations in place.
    std::vector<QuadSpec> specs = makeSpecs(spec);
    std::vector<Vertex> vertices(4 * static_cast<size_t>(quads));
    int counts[kTextures] = {};
    // Quads per texture, 5000 each in the submission scene. The draw calls below take these as
    // consecutive runs, so they depend on makeSpecs grouping the list by texture.
    for (const QuadSpec& spec : specs) ++counts[spec.texture];
    for (auto _ : state) {
        for (size_t q = 0; q < specs.size(); ++q) {
            QuadSpec& s = specs[q];
            s.rotation += 1;
            // The minus sign makes positive degrees turn clockwise, as y points up here.
            float r = -s.rotation * std::numbers::pi_v<float> / 180, c = std::cos(r), n = std::sin(r);
            float h = side / 2.0f;
            unsigned a = s.color.a;
            // Premultiplied to suit the GL_ONE blend factor below: red 200 at alpha 230 becomes
            // 200 * 230 / 255 = 180. The textures are opaque, so their own colours need no such
            // step.
            vt::Color4B color{static_cast<uint8_t>(s.color.r * a / 255),
                              static_cast<uint8_t>(s.color.g * a / 255),
                              static_cast<uint8_t>(s.color.b * a / 255), static_cast<uint8_t>(a)};
            // Offset from the centre, then texture coordinate, in the corner order the index list
            // expects. v is 1 at the bottom, which puts the image's first row on top.
            const float corners[4][4] = {{-h, -h, 0, 1}, {h, -h, 1, 1}, {-h, h, 0, 0}, {h, h, 1, 0}};
            for (int k = 0; k < 4; ++k)
                vertices[q * 4 + static_cast<size_t>(k)] = {s.x + corners[k][0] * c - corners[k][1] * n,
                                                            s.y + corners[k][0] * n + corners[k][1] * c,
                                                            corners[k][2], corners[k][3], color};
        }
        gl.Viewport(0, 0, kFrameW, kFrameH);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.UseProgram(program);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.BindVertexArray(vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        // Asking for new storage before the upload lets a driver hand out a fresh block instead of
        // waiting for one still in use.
        gl.BufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * vertices.size(), nullptr, GL_STREAM_DRAW);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Vertex) * vertices.size()),
                         vertices.data());
        size_t first = 0;
        for (int t = 0; t < kTextures; ++t) {
            gl.BindTexture(GL_TEXTURE_2D, names[t]);
            // The last argument is a byte offset into the index buffer. In the submission scene
            // texture 1 starts at quad 5000, so at 5000 * 6 * 4 = 120000.
            gl.DrawElements(GL_TRIANGLES, counts[t] * 6, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * 6 * sizeof(GLuint)));
            first += static_cast<size_t>(counts[t]);
        }
        gl.Finish();
    }
    state.counters["draw_calls"] = kTextures;
    state.counters["quads"] = quads;
    // Each turn runs this function anew, so its GL objects are freed here rather than piling up in
    // the shared context.
    gl.DeleteTextures(kTextures, names);
    gl.DeleteBuffers(1, &vbo);
    gl.DeleteBuffers(1, &ibo);
    gl.DeleteVertexArrays(1, &vao);
    gl.DeleteProgram(program);
}

// Used both to register a benchmark and to look it up, so the names cannot drift apart.
std::string sideName(const char* side, const SceneSpec& scene) {
    return std::string(side) + "/" + scene.name;
}

void printRatio(const bench::Collector& collector, const SceneSpec& scene, const char* goal) {
    const bench::Figures* raw = collector.find(sideName("raw_gl", scene));
    const bench::Figures* our = collector.find(sideName("vt_renderer", scene));
    // A side that was filtered out or skipped has no figures to compare; a median of zero or less
    // is turned away too.
    if (!raw || !our || raw->medianCpu() <= 0 || raw->medianWall() <= 0) return;
    // The ratios come from pairedRatio over the runs, so they can differ from the quotient of the
    // medians printed beside them.
    std::printf(
        "%s: main-thread CPU %.0f us (runs %.0f-%.0f) vs raw GL %.0f us (runs %.0f-%.0f), ratio %.2f%s; wall "
        "%.0f us vs %.0f us, ratio %.2f; medians of %zu and %zu runs\n",
        scene.name, our->medianCpu(), our->minCpu(), our->maxCpu(), raw->medianCpu(), raw->minCpu(),
        raw->maxCpu(), bench::pairedRatio(our->cpu, raw->cpu), goal, our->medianWall(), raw->medianWall(),
        bench::pairedRatio(our->wall, raw->wall), our->cpu.size(), raw->cpu.size());
}

}  // namespace

int main(int argc, char** argv) {
    // llvmpipe sizes its rasteriser pool from the cores it sees; a fixed pool keeps runs comparable.
    setenv("LP_NUM_THREADS", "4", 0);
    int turns = bench::takeTurns(argc, argv, 5);
    // --frames=N runs each side N frames instead of for as long as Google Benchmark decides, so that a run
    // compares with another program's fixed number of frames (scripts/bench-sfml).
    int frames = bench::takeCount(argc, argv, "frames", 0);
    benchmark::Initialize(&argc, argv);
    for (const SceneSpec* scene : {&kSubmission, &kFill}) {
        bench::registerInTurns(
            turns,
            {{sideName("raw_gl", *scene), [scene](benchmark::State& s) { rawGL(s, *scene); }},
             {sideName("vt_renderer", *scene), [scene](benchmark::State& s) { ours(s, *scene); }}},
            [frames](benchmark::internal::Benchmark* b) {
                b->Unit(benchmark::kMicrosecond)->UseRealTime();
                if (frames > 0) b->Iterations(frames);
            });
    }
    bench::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("LP_NUM_THREADS=%s\n", getenv("LP_NUM_THREADS"));
    printRatio(collector, kSubmission, " (goal 1.3 or less)");
    printRatio(collector, kFill, "");
    benchmark::Shutdown();
    return 0;
}

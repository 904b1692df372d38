// Renderer cost: 2,000 textured, rotated, tinted quads from 4 textures drawn through the scene graph and our
// GL renderer, beside a minimal raw-GL baseline that draws the same quads in the same process (one vertex
// buffer, one draw per texture). Both finish the GPU work each frame (glFinish) on SDL's offscreen context.
// Prints the ratio (goal: 1.2 or less) and the draw calls per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLFunctions.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kQuads = 2000, kTextures = 4, kSide = 24;
constexpr int kFrameW = 640, kFrameH = 1136;

// One quad as plain data, the same for both sides.
struct QuadSpec {
    float x, y, rotation;
    vt::Color4B color;
    int texture;
};

std::vector<QuadSpec> makeSpecs() {
    std::vector<QuadSpec> specs;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < kQuads; ++i) {
        // Grouped by texture, as a scene that batches well is built.
        int texture = i * kTextures / kQuads;
        specs.push_back({next() * kFrameW,
                         next() * kFrameH,
                         next() * 360,
                         {static_cast<uint8_t>(128 + next() * 127), static_cast<uint8_t>(128 + next() * 127),
                          static_cast<uint8_t>(128 + next() * 127), 230},
                         texture});
    }
    return specs;
}

class Context {
public:
    static Context& get() {
        static Context context;
        return context;
    }
    bool ok() const { return renderer_ != nullptr; }
    vt::GLRenderer* renderer() const { return renderer_; }
    const vt::GLFunctions& gl() const { return renderer_->gl(); }
    vt::Texture2D* texture(int i) const { return textures_[static_cast<size_t>(i)]; }

private:
    Context() {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ =
            SDL_CreateWindow("render bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_ || !SDL_GL_CreateContext(window_)) return;
        SDL_GL_SetSwapInterval(0);
        vt::Director* director = vt::Director::getInstance();
        director->getView()->setFrameSize(kFrameW, kFrameH);
        director->getView()->setDesignResolutionSize(kFrameW, kFrameH, vt::ResolutionPolicy::NO_BORDER);
        auto renderer = vt::GLRenderer::create(&SDL_GL_GetProcAddress);
        if (!renderer) return;
        renderer_ = renderer.get();
        director->setRenderer(std::move(renderer));
        const vt::Color4B tints[kTextures] = {
            {255, 80, 80, 255}, {80, 255, 80, 255}, {80, 80, 255, 255}, {255, 255, 80, 255}};
        for (int t = 0; t < kTextures; ++t) {
            vt::Image image(kSide, kSide, tints[t]);
            for (int y = 0; y < kSide; ++y) image.setPixel(y, y, {255, 255, 255, 255});
            textures_.push_back(
                vt::TextureCache::getInstance()->addImage(std::move(image), "bench:" + std::to_string(t)));
        }
    }
    SDL_Window* window_ = nullptr;
    vt::GLRenderer* renderer_ = nullptr;
    std::vector<vt::Texture2D*> textures_;
};

void ours(benchmark::State& state) {
    Context& context = Context::get();
    if (!context.ok()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    vt::Director* director = vt::Director::getInstance();
    director->reset();
    vt::Scene* scene = vt::Scene::create();
    std::vector<vt::Sprite*> sprites;
    for (const QuadSpec& spec : makeSpecs()) {
        vt::Sprite* sprite = vt::Sprite::createWithTexture(context.texture(spec.texture));
        sprite->setPosition(spec.x, spec.y);
        sprite->setRotation(spec.rotation);
        sprite->setColor({spec.color.r, spec.color.g, spec.color.b});
        sprite->setOpacity(spec.color.a);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    for (auto _ : state) {
        for (vt::Sprite* sprite : sprites) sprite->setRotation(sprite->getRotation() + 1);
        director->drawScene();
        context.gl().Finish();
    }
    const vt::FrameStats& stats = context.renderer()->lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    director->reset();
}

// The least a GL program can do for the same picture: transform on the CPU into one vertex buffer and
// draw each texture's quads with one call.
void rawGL(benchmark::State& state) {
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
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);

    struct Vertex {
        float x, y, u, v;
        vt::Color4B color;
    };
    GLuint vao = 0, vbo = 0, ibo = 0, names[kTextures] = {};
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * 4 * kQuads, nullptr, GL_STREAM_DRAW);
    std::vector<GLuint> indices;
    for (GLuint q = 0; q < kQuads; ++q)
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
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl.GenTextures(kTextures, names);
    for (int t = 0; t < kTextures; ++t) {
        gl.BindTexture(GL_TEXTURE_2D, names[t]);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      context.texture(t)->getImage().pixels().data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    std::vector<QuadSpec> specs = makeSpecs();
    std::vector<Vertex> vertices(4 * kQuads);
    int counts[kTextures] = {};
    for (const QuadSpec& spec : specs) ++counts[spec.texture];
    for (auto _ : state) {
        for (size_t q = 0; q < specs.size(); ++q) {
            QuadSpec& s = specs[q];
            s.rotation += 1;
            float r = -s.rotation * std::numbers::pi_v<float> / 180, c = std::cos(r), n = std::sin(r);
            float h = kSide / 2.0f;
            unsigned a = s.color.a;
            vt::Color4B color{static_cast<uint8_t>(s.color.r * a / 255),
                              static_cast<uint8_t>(s.color.g * a / 255),
                              static_cast<uint8_t>(s.color.b * a / 255), static_cast<uint8_t>(a)};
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
        gl.BufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * vertices.size(), nullptr, GL_STREAM_DRAW);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Vertex) * vertices.size()),
                         vertices.data());
        size_t first = 0;
        for (int t = 0; t < kTextures; ++t) {
            gl.BindTexture(GL_TEXTURE_2D, names[t]);
            gl.DrawElements(GL_TRIANGLES, counts[t] * 6, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * 6 * sizeof(GLuint)));
            first += static_cast<size_t>(counts[t]);
        }
        gl.Finish();
    }
    state.counters["draw_calls"] = kTextures;
    state.counters["quads"] = kQuads;
    gl.DeleteTextures(kTextures, names);
    gl.DeleteBuffers(1, &vbo);
    gl.DeleteBuffers(1, &ibo);
    gl.DeleteVertexArrays(1, &vao);
    gl.DeleteProgram(program);
}

BENCHMARK(rawGL)->Name("raw_gl_2000_quads_4_textures")->Unit(benchmark::kMicrosecond);
BENCHMARK(ours)->Name("vt_renderer_2000_sprites_4_textures")->Unit(benchmark::kMicrosecond);

// Keeps each run's time per frame so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto raw = reporter.times.find("raw_gl_2000_quads_4_textures");
    auto ours = reporter.times.find("vt_renderer_2000_sprites_4_textures");
    if (raw != reporter.times.end() && ours != reporter.times.end() && raw->second > 0)
        std::printf("ratio (our renderer / raw GL): %.3f (goal: 1.2 or less)\n", ours->second / raw->second);
    benchmark::Shutdown();
    return 0;
}

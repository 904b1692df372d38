// What a frame costs before the game draws anything: a window of the game's size and framebuffer format,
// paced at 60 frames a second like the game's loop, each frame only clearing and presenting ("present"),
// or also drawing one opaque textured quad over the whole window ("quad"; "quad-blend" blends it). It
// prints the process's CPU time a frame (the driver's threads included) and the main thread's busy time a
// frame (the frame's work and its swap), the figures the game's own runs are compared by.
//
//   window_floor [present|quad|quad-blend] [--size WxH] [--frames N] [--depth BITS] [--stencil BITS]
//                [--alpha BITS] [--clear all|color|none] [--linear]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/gl/GLFunctions.h"

namespace {

// Settings for one run: parse overwrites the defaults below, then prepareQuad and main read them.
// The three bit depths are only requests, and main reads back what the context really has.
struct Options {
    std::string mode = "present";
    int width = 640, height = 1136, frames = 1800;
    int depth = 24, stencil = 8, alpha = 8;  // as the game asks
    std::string clear = "all";               // or "color", or "none" (only sensible under the quad)
    bool linear = false;
};

// Adds user and system time, which RUSAGE_SELF sums over all the process's threads. The total
// counts from process start, so main takes the difference of two readings.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The steady clock never steps back when the system time is changed. Its epoch is arbitrary, so
// only differences between two calls mean anything.
double wallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advancing i here makes the loop skip the value it just took. With no argument left it
        // gives null, the option's condition fails, and the chain falls through to the last else:
        // a trailing "--frames" is refused.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "present" || a == "quad" || a == "quad-blend") {
            o.mode = a;
        } else if (a == "--size" && (v = next())) {
            // Both numbers must be read: "800x600" gives 2 and passes, "800" gives 1 and is
            // refused.
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
                return false;
        } else if (a == "--frames" && (v = next())) {
            o.frames = std::atoi(v);
        } else if (a == "--depth" && (v = next())) {
            o.depth = std::atoi(v);
        } else if (a == "--stencil" && (v = next())) {
            o.stencil = std::atoi(v);
        } else if (a == "--alpha" && (v = next())) {
            o.alpha = std::atoi(v);
        } else if (a == "--clear" && (v = next())) {
            o.clear = v;
            if (o.clear != "all" && o.clear != "color" && o.clear != "none") return false;
        } else if (a == "--linear") {
            o.linear = true;
        } else {
            return false;
        }
    }
    // atoi turns text that is not a number into 0, which is refused here. main relies on at least
    // one frame when it divides by the count and takes the median.
    return o.frames > 0;
}

// Returns 0 when compilation fails; GL never uses 0 as a shader's name, so callers can test the
// result directly.
GLuint compile(vt::GLFunctions& gl, GLenum kind, const char* source) {
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// One quad over the whole window from a texture of the window's size, drawn 1:1 as the sky is.
bool prepareQuad(vt::GLFunctions& gl, const Options& o) {
    // Maps clip positions to texture coordinates: -1 becomes 0 and 1 becomes 1, so the texture
    // spans the window exactly.
    const char* vs =
        "#version 330 core\nlayout(location=0) in vec2 p;out vec2 uv;\n"
        "void main(){uv=p*0.5+0.5;gl_Position=vec4(p,0,1);}";
    const char* fs =
        "#version 330 core\nin vec2 uv;uniform sampler2D t;out vec4 c;void main(){c=texture(t,uv);}";
    GLuint v = compile(gl, GL_VERTEX_SHADER, vs), f = compile(gl, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return false;
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, v);
    gl.AttachShader(program, f);
    gl.LinkProgram(program);
    gl.UseProgram(program);
    GLuint vao = 0, vbo = 0;
    gl.GenVertexArrays(1, &vao);
    // The vertex array, program and texture stay bound after this function returns, which is why
    // main's loop needs nothing but the draw call.
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    // Triangle strip order: bottom left, bottom right, top left, top right. The two triangles
    // share the diagonal and cover the window with four vertices.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // A vertical gradient, like a sky.
    std::vector<uint8_t> pixels(static_cast<size_t>(o.width) * o.height * 4);
    // Row 0 lands at the bottom of the window. At the default height red runs from 40 to 159 (40 +
    // 1135 * 120 / 1136) and green from 90 to 189, so both fit a byte.
    for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * o.width + x) * 4];
            p[0] = static_cast<uint8_t>(40 + y * 120 / o.height),
            p[1] = static_cast<uint8_t>(90 + y * 100 / o.height);
            p[2] = 220, p[3] = 255;
        }
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, o.width, o.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GLint filter = o.linear ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps; without this line
    // the texture would be incomplete and not sample as the gradient.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Alpha is 255 in every texel, so the destination's factor is 0 and the picture matches the
    // opaque quad; only the blending work differs.
    if (o.mode == "quad-blend") {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Also catches a failed link, since UseProgram raises an error for a program that did not
    // link.
    return gl.GetError() == GL_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: window_floor [present|quad|quad-blend] [--size WxH] [--frames N] [--depth BITS] "
                     "[--stencil BITS] [--alpha BITS] [--clear all|color|none] [--linear]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_floor: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // These must be set before the window is created, because SDL chooses the pixel format then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, o.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("window_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.width, o.height, SDL_WINDOW_OPENGL);
    // A missing window leaves the context null, so one test below covers both failures. Creating
    // the context also makes it current, which the function loading and all later GL calls need.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    vt::GLFunctions gl;
    if (!context || !gl.load(&SDL_GL_GetProcAddress)) {
        std::fprintf(stderr, "window_floor: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        return 1;
    }
    // Asks for a swap that waits for the display; if that is refused, swaps return at once and the
    // sleep in the loop does the pacing.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    auto drawArrays = reinterpret_cast<PFNGLDRAWARRAYSPROC>(SDL_GL_GetProcAddress("glDrawArrays"));
    if (o.mode != "present" && (!drawArrays || !prepareQuad(gl, o))) {
        std::fprintf(stderr, "window_floor: cannot set up the quad\n");
        return 1;
    }
    // The driver may grant other sizes than those asked for, so the report prints these.
    int r = 0, g = 0, b = 0, a = 0, depth = 0, stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r), SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b), SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth), SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    gl.Viewport(0, 0, o.width, o.height);
    gl.ClearColor(0.2f, 0.4f, 0.8f, 1);
    const GLbitfield clearBits = o.clear == "all"
                                     ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT
                                 : o.clear == "color" ? GL_COLOR_BUFFER_BIT
                                                      : 0;
    std::vector<double> busy;
    // Reserved up front so that no frame pays for the vector growing.
    busy.reserve(static_cast<size_t>(o.frames));
    // Read after all the setup calls, so making the context, shaders and texture is not charged to
    // the frames.
    const double startCpu = cpuSeconds(), startWall = wallSeconds();
    double next = startWall;
    for (int frame = 0; frame < o.frames; ++frame) {
        SDL_Event event;
        // Events are drained and dropped, outside the busy time but inside the CPU total. A
        // request to close the window does not end the run; only the frame count does.
        while (SDL_PollEvent(&event)) {
        }
        // Wall time, so a swap that blocks counts as busy too.
        const double begin = wallSeconds();
        if (clearBits) gl.Clear(clearBits);
        if (o.mode != "present") drawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
        const double end = wallSeconds();
        busy.push_back(end - begin);
        // Paced as the game paces itself when the swap does not wait.
        next += 1.0 / 60;
        // A frame ending 5 ms in sleeps about 11.7 ms. One ending at 20 ms is late, so the
        // schedule restarts from there and the next is due near 36.7 ms, with no burst of short
        // frames to catch up.
        if (next > end)
            std::this_thread::sleep_for(std::chrono::duration<double>(next - end));
        else
            next = end;
    }
    const double cpu = cpuSeconds() - startCpu, wall = wallSeconds() - startWall;
    // Sorted for the median, which a few slow frames hardly move; with 1800 frames it is element
    // 900, the upper of the middle two.
    std::sort(busy.begin(), busy.end());
    // For example, 3.6 s of CPU time over 1800 frames prints 2.000 ms a frame, and 30 s of wall
    // time prints 60.0 fps.
    std::printf(
        "%s %dx%d rgba %d%d%d%d depth %d stencil %d clear %s%s: %d frames, %.3f ms CPU a frame, busy median "
        "%.3f "
        "ms, %.1f fps\n",
        o.mode.c_str(), o.width, o.height, r, g, b, a, depth, stencil, o.clear.c_str(),
        o.linear ? " linear" : "", o.frames, cpu * 1000 / o.frames, busy[busy.size() / 2] * 1000,
        o.frames / wall);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

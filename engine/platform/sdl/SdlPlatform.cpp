#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/RefPtr.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/StatsOverlay.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/HeadlessRunner.h"

namespace vt {

void SdlPlatform::fitDesign(int usableWidth, int usableHeight, int& width, int& height) {
    double scale = 1;
    if (usableWidth > 0 && usableHeight > 0)
        scale = std::min({1.0, usableWidth / 640.0, usableHeight / 1136.0});
    width = std::max(1, static_cast<int>(std::lround(640 * scale)));
    height = std::max(1, static_cast<int>(std::lround(1136 * scale)));
}

bool SdlPlatform::open(Application& app, const PlatformOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "vt: cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    app.initGLContextAttrs();
    const GLContextAttrs& attrs = Application::contextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = options.windowWidth, height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        width = 640, height = 1136;
        SDL_Rect usable;
        // Room for the title bar and the desktop's panels.
        if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0)
            fitDesign(usable.w - 16, usable.h - 48, width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    const char* title = Director::getInstance()->getView()->getTitle();
    window_ = SDL_CreateWindow(title && *title ? title : "Vantorra", SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        std::fprintf(stderr, "vt: cannot open a %d x %d window: %s\n", width, height, SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::fprintf(stderr, "vt: cannot create an OpenGL 3.3 core context: %s\n", SDL_GetError());
        return false;
    }
    if (!options.headless && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (options.headless) SDL_GL_SetSwapInterval(0);
    auto renderer = GLRenderer::create(&SDL_GL_GetProcAddress);
    if (!renderer) return false;
    renderer_ = renderer.get();
    Director::getInstance()->setRenderer(std::move(renderer));
    updateFrameSize();
    return true;
}

void SdlPlatform::close() {
    Director* director = Director::getInstance();
    // Scenes end while the context still exists; textures that outlive the renderer skip GL.
    director->reset();
    if (renderer_) director->setRenderer(nullptr);
    renderer_ = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlPlatform::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The view keeps the design resolution and its policy, so the picture is refitted, not changed.
    if (w > 0 && h > 0)
        Director::getInstance()->getView()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

int SdlPlatform::run(Application& app, const PlatformOptions& options) {
    if (options.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!open(app, options)) {
        close();
        if (!options.headless) return 1;
        std::fprintf(stderr, "vt: no offscreen GL; running without GL instead\n");
        return NullPlatform().run(app, options);
    }
    Director* director = Director::getInstance();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "vt: the application did not start\n");
        close();
        return 1;
    }
    const char* title = director->getView()->getTitle();
    if (title && *title) SDL_SetWindowTitle(window_, title);
    if (options.stats) director->setDisplayStats(true);

    PlatformLoop& loop = PlatformLoop::get();
    RefPtr<StatsOverlay> overlay(StatsOverlay::create());
    SdlInput input;
    bool background = false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double last = now(), nextFrame = last;
    int frames = 0;
    auto toBackground = [&] {
        if (background) return;
        background = true;
        input.cancelAll();
        app.applicationDidEnterBackground();
    };
    auto toForeground = [&] {
        if (!background) return;
        background = false;
        app.applicationWillEnterForeground();
        last = nextFrame = now();  // the time away is no frame time
    };

    while (!loop.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                loop.requestQuit(0);
            } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
                toBackground();
            } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
                toForeground();
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        toBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        toForeground();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        updateFrameSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.cancelAll();
                        break;
                    default:
                        break;
                }
            } else {
                input.handle(event, window_);
            }
        }
        if (loop.quitRequested()) break;

        double frameStart = now();
        double real = frameStart - last;
        last = frameStart;
        if (!director->isAnimating() || (background && !options.headless)) {
            // The frame loop is stopped: nothing is stepped or drawn.
            if (options.headless && options.frames > 0 && ++frames >= options.frames) break;
            SDL_Delay(10);
            continue;
        }
        float dt = options.headless ? static_cast<float>(HeadlessRunner::kFrame)
                                    : static_cast<float>(std::clamp(real, 0.0, kMaxFrameTime));
        if (options.beforeFrame) options.beforeFrame();
        director->mainLoop(dt);
        ++frames;
        if (director->isDisplayStats() && overlay) {
            overlay->record(options.headless ? dt : real, renderer_->lastFrameStats());
            renderer_->drawOverlay(overlay.get());
        }
        for (const std::string& path : loop.takeScreenshots()) renderer_->saveScreenshot(path);
        bool lastFrame = options.frames > 0 && frames >= options.frames;
        if (lastFrame && !options.screenshot.empty()) renderer_->saveScreenshot(options.screenshot);
        SDL_GL_SwapWindow(window_);
        // Offscreen, a swap waits for nothing, so frames queue up in the driver without bound (Mesa's
        // llvmpipe held over a gigabyte after a minute).
        if (options.headless) renderer_->throttle();
        if (lastFrame) break;

        if (!options.headless) {
            // Vsync may run faster than the frame interval (a 144 Hz screen) or not at all: pace to it.
            double interval = std::max(director->getAnimationInterval(), 1.0 / 240);
            nextFrame += interval;
            double wait = nextFrame - now();
            if (wait > 0.001) {
                SDL_Delay(static_cast<Uint32>(wait * 1000));
            } else if (wait < -interval) {
                nextFrame = now();  // fell behind: do not rush to catch up
            }
        }
    }
    int code = loop.exitCode();
    close();
    return code;
}

}  // namespace vt

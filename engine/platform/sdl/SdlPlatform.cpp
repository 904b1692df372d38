#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#ifdef VT_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/RefPtr.h"
#include "engine/base/Report.h"
#include "engine/platform/FrameTimes.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/StatsOverlay.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/HeadlessRunner.h"

#ifdef __EMSCRIPTEN__
// The page's history Back (a phone's back gesture) arrives as the Back key, through the same input as a key.
extern "C" EMSCRIPTEN_KEEPALIVE void vt_web_back() {
    SDL_Event event{};
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
}
#endif

namespace vt {

void SdlPlatform::fitDesign(const Size& design, int usableWidth, int usableHeight, int& width, int& height) {
    double scale = 1;
    if (usableWidth > 0 && usableHeight > 0)
        scale = std::min({1.0, usableWidth / double(design.width), usableHeight / double(design.height)});
    width = std::max(1, static_cast<int>(std::lround(design.width * scale)));
    height = std::max(1, static_cast<int>(std::lround(design.height * scale)));
}

bool SdlPlatform::open(Application& app, const PlatformOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        report("cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    app.initGLContextAttrs();
    const GLContextAttrs& attrs = Application::contextAttrs();
#ifdef __EMSCRIPTEN__
    // WebGL 2; the renderer picks its shaders' dialect from the context it gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = options.windowWidth, height = options.windowHeight;
#ifdef __EMSCRIPTEN__
    // In a page the canvas is as large as the page's style makes it; the view fits the design inside.
    if (width <= 0 || height <= 0) {
        double cssWidth = 0, cssHeight = 0;
        if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
            cssWidth >= 1 && cssHeight >= 1) {
            width = static_cast<int>(cssWidth);
            height = static_cast<int>(cssHeight);
        }
    }
#endif
    if (width <= 0 || height <= 0) {
        fitDesign(options.designSize, 0, 0, width, height);
        SDL_Rect usable;
        // Room for the title bar and the desktop's panels.
        if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0)
            fitDesign(options.designSize, usable.w - 16, usable.h - 48, width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    const char* title = Director::getInstance()->getView()->getTitle();
    window_ = SDL_CreateWindow(title && *title ? title : programName().c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        report("cannot open a %d x %d window: %s", width, height, SDL_GetError());
        return false;
    }
    // A window the player can shrink until the buttons would be too small to hit (never below its size).
    if (!options.headless) SDL_SetWindowMinimumSize(window_, std::min(width, 180), std::min(height, 320));
    setIcon(options.windowIcon);
    // Controllers are a desktop's: a headless run answers only to the events it is given.
    controllers_ = !options.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        report("cannot create an OpenGL 3.3 core context: %s", SDL_GetError());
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
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllers_ = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlPlatform::setIcon(const std::string& path) {
    if (path.empty()) return;
    Image picture;
    if (!picture.loadFile(path)) {
        report("no window icon: cannot read '%s'", path.c_str());
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels().data(), picture.width(), picture.height(), 32,
                                           picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

namespace {

#ifdef VT_HAVE_X11
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The window manager's check window, as the root window names it and as it names itself; None when no
// manager runs (or one that has quit left its mark on the root window).
Window supportingWindow(Display* display, Window of, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        found = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
}
#endif

// Without a window manager nobody answers SDL's fullscreen request on X: the window stays as it was
// while SDL takes it for the screen's size.
bool noWindowManager(SDL_Window* window) {
#ifdef VT_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Window wm = supportingWindow(display, DefaultRootWindow(display), check);
    if (wm == None) return true;
    // A stale mark names a window that is gone: X reports that as an error, which must not end the game.
    XSync(display, False);
    auto previous = XSetErrorHandler(ignoreXError);
    bool alive = supportingWindow(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    return !alive;
#else
    (void)window;
    return false;
#endif
}

}  // namespace

void SdlPlatform::toggleFullscreen() {
    if (ownFullscreen_) {
        // Back to the window as it was.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        ownFullscreen_ = false;
    } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) report("cannot leave fullscreen: %s", SDL_GetError());
    } else if (noWindowManager(window_)) {
        // The window covers the screen itself, which needs no manager.
        SDL_Rect screen;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) {
            report("cannot switch fullscreen: %s", SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        ownFullscreen_ = true;
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        report("cannot switch fullscreen: %s", SDL_GetError());
    }
    updateFrameSize();
}

void SdlPlatform::updateFrameSize() {
    View* view = Director::getInstance()->getView();
    // The application lays itself out once, for the frame it launched in; the design's no-border fit
    // would crop that layout on any other shape (a window the player resizes, a maximised one,
    // fullscreen), cutting controls off. The whole laid-out area shows instead, with bars where the
    // shapes differ. Before the launch the area is empty and the policy fits the design.
    view->setShownArea(launchArea_);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The view keeps the design resolution and its policy, so the picture is refitted, not changed.
    if (w > 0 && h > 0) view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

// The frame loop's state between frames: a desktop runs frames back to back, a browser one per animation
// frame, so nothing of it may live on run()'s stack.
class SdlPlatform::FrameLoop {
public:
    FrameLoop(SdlPlatform& platform, Application& app, const PlatformOptions& options, FrameTimes& times)
        : platform_(platform), app_(app), options_(options), times_(times), overlay_(StatsOverlay::create()) {
        input_.setGamepadKeys(options.gamepadKeys);
        last_ = nextFrame_ = now();
    }
    ~FrameLoop() { input_.closeControllers(); }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs one frame; false once the loop is over.
    bool frame() {
        PlatformLoop& loop = PlatformLoop::get();
        Director* director = Director::getInstance();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (loop.quitRequested()) return false;

        double frameStart = now();
        double real = frameStart - last_;
        last_ = frameStart;
        if (!director->isAnimating() || (background_ && !options_.headless)) {
            // The frame loop is stopped: nothing is stepped or drawn.
            if (options_.headless && options_.frames > 0 && ++frames_ >= options_.frames) return false;
#ifndef __EMSCRIPTEN__
            SDL_Delay(10);
#endif
            return true;
        }
        float dt = options_.headless || options_.fixedStep
                       ? static_cast<float>(HeadlessRunner::kFrame)
                       : static_cast<float>(std::clamp(real, 0.0, kMaxFrameTime));
        if (options_.beforeFrame) options_.beforeFrame();
        GLRenderer* renderer = platform_.renderer_;
        bool lastFrame = options_.frames > 0 && frames_ + 1 >= options_.frames;
        // Headless, nobody sees a frame whose pixels are not read: it is walked and counted, not drawn.
        bool read = loop.hasScreenshots() || (lastFrame && !options_.screenshot.empty());
        bool drawn = !options_.headless || options_.drawEveryFrame || read;
        renderer->setDrawing(drawn);
        if (options_.frameStep) dt = options_.frameStep(dt);
        director->mainLoop(dt);
        ++frames_;
        if (options_.afterFrame) options_.afterFrame();
        if (!drawn && loop.hasScreenshots()) {
            // Asked for during the frame: drawing does not change the game, so it is drawn now.
            renderer->setDrawing(drawn = true);
            director->drawScene();
        }
        renderer->setDrawing(true);
        if (director->isDisplayStats() && overlay_) {
            overlay_->record(options_.headless ? dt : real, renderer->lastFrameStats());
            if (drawn) renderer->drawOverlay(overlay_.get());
        }
        if (drawn) {
            for (const std::string& path : loop.takeScreenshots())
                if (!renderer->saveScreenshot(path)) loop.reportOutputFailure();
            if (lastFrame && !options_.screenshot.empty() && !renderer->saveScreenshot(options_.screenshot))
                loop.reportOutputFailure();
            SDL_GL_SwapWindow(platform_.window_);
            // Offscreen, a swap waits for nothing, so frames queue up in the driver without bound (Mesa's
            // llvmpipe held over a gigabyte after a minute).
            if (options_.headless) renderer->throttle();
        }
        times_.add(real, now() - frameStart, renderer->lastFrameStats().overdraw);
        if (lastFrame) return false;
#ifndef __EMSCRIPTEN__
        if (!options_.headless) pace(director);
#endif
        return true;
    }

private:
    void handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            PlatformLoop::get().requestQuit(0);
        } else if (!options_.liveInput) {
            // A replay's input, sizes and focus are the recorded ones.
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            toBackground();
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            toForeground();
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    loseFocus();
                    toBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    toForeground();
                    platform_.updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    platform_.updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    loseFocus();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
#ifdef __EMSCRIPTEN__
                // A hidden page (another app, another tab, the screen locked) is a phone's background.
                case SDL_WINDOWEVENT_HIDDEN:
                    loseFocus();
                    toBackground();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    toForeground();
                    break;
#endif
                default:
                    break;
            }
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) platform_.toggleFullscreen();
        } else {
            input_.handle(event, platform_.window_);
        }
    }
    void toBackground() {
        if (background_) return;
        background_ = true;
        input_.cancelAll();
        app_.applicationDidEnterBackground();
    }
    void loseFocus() {
        input_.cancelAll();
        if (!focused_) return;
        focused_ = false;
        app_.applicationDidLoseFocus();
    }
    void toForeground() {
        if (!background_) return;
        background_ = false;
        app_.applicationWillEnterForeground();
        last_ = nextFrame_ = now();  // the time away is no frame time
    }
    // Vsync may run faster than the frame interval (a 144 Hz screen) or not at all: pace to it.
    void pace(Director* director) {
        double interval = std::max(director->getAnimationInterval(), 1.0 / 240);
        nextFrame_ += interval;
        double wait = nextFrame_ - now();
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        } else if (wait < -interval) {
            nextFrame_ = now();  // fell behind: do not rush to catch up
        }
    }
    static double now() {
        static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    }

    SdlPlatform& platform_;
    Application& app_;
    PlatformOptions options_;
    FrameTimes& times_;
    RefPtr<StatsOverlay> overlay_;
    SdlInput input_;
    bool background_ = false, focused_ = true;
    double last_ = 0, nextFrame_ = 0;
    int frames_ = 0;
};

int SdlPlatform::run(Application& app, const PlatformOptions& options) {
    if (options.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!open(app, options)) {
        close();
        if (!options.headless) return 1;
        report("no offscreen GL; running without GL instead");
        return NullPlatform().run(app, options);
    }
    Director* director = Director::getInstance();
    if (!app.applicationDidFinishLaunching()) {
        report("the application did not start");
        close();
        return 1;
    }
    const char* title = director->getView()->getTitle();
    if (title && *title) SDL_SetWindowTitle(window_, title);
    launchArea_ = Rect(director->getView()->getVisibleOrigin(), director->getView()->getVisibleSize());
    if (options.stats) director->setDisplayStats(true);
    renderer_->setMeasuringFill(options.stats || !options.frameTimes.empty());

#ifdef __EMSCRIPTEN__
    // The browser calls us once per animation frame; the page, not a return from here, ends the game.
    static FrameTimes browserTimes;
    static FrameLoop* browserLoop = nullptr;
    browserLoop = new FrameLoop(*this, app, options, browserTimes);
    emscripten_set_main_loop([] { browserLoop->frame(); }, 0, 1);
    return 0;
#else
    FrameTimes times;
    if (!times.start(options.frameTimes, options.stats)) PlatformLoop::get().reportOutputFailure();
    PlatformLoop::get().resizer = [this](int width, int height) {
        SDL_SetWindowSize(window_, width, height);
        updateFrameSize();
    };
    {
        FrameLoop loop(*this, app, options, times);
        while (loop.frame()) {
        }
    }
    if (!times.finish()) PlatformLoop::get().reportOutputFailure();
    PlatformLoop::get().resizer = nullptr;
    int code = PlatformLoop::get().exitCode();
    close();
    return code;
#endif
}

}  // namespace vt

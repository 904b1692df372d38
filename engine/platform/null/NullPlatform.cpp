/*
 * Runs the whole application without a window or GL: it sizes the view, launches the application,
 * steps the director until a quit or the frame limit, then reports and resets. Frames run back to
 * back with a fixed step; the clock is read just for the timing samples. Failures to write output
 * gather in PlatformLoop and decide the exit code at the end.
 */
#include "engine/platform/null/NullPlatform.h"

#include <chrono>
#include <cstdio>

#include "engine/base/Report.h"
#include "engine/platform/FrameTimes.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Renderer.h"

namespace vt {

int NullPlatform::run(Application& app, const PlatformOptions& options) {
    Director* director = Director::getInstance();
    director->setRenderer(nullptr);
    float w = static_cast<float>(options.windowWidth), h = static_cast<float>(options.windowHeight);
    // One missing side replaces both, so a frame never mixes a given width with the design's
    // height.
    if (w <= 0 || h <= 0) w = options.designSize.width, h = options.designSize.height;
    director->getView()->setFrameSize(w, h);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        report("the application did not start");
        return 1;
    }
    if (options.stats) director->setDisplayStats(true);
    director->getRenderer()->setMeasuringFill(options.stats || !options.frameTimes.empty());
    PlatformLoop& loop = PlatformLoop::get();
    bool warned = false;
    // The message appears once a run, however many screenshots are asked for; a count of 0 does
    // nothing.
    auto screenshotsNeedGL = [&](size_t count) {
        if (count && !warned) report("screenshots need GL; not written in a GL-less run");
        warned = warned || count;
        // Asked for and not written: the run does not end as if it had been.
        if (count) loop.reportOutputFailure();
    };
    FrameTimes times;
    if (!times.start(options.frameTimes, options.stats)) loop.reportOutputFailure();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int frame = 0; !loop.quitRequested() && (options.frames <= 0 || frame < options.frames); ++frame) {
        Clock::time_point start = Clock::now();
        if (options.beforeFrame) options.beforeFrame();
        // beforeFrame may ask to quit; the frame is then neither stepped nor timed. A quit asked
        // for during the step lets the frame finish first.
        if (loop.quitRequested()) break;
        float dt = static_cast<float>(HeadlessRunner::kFrame);
        if (options.frameStep) dt = options.frameStep(dt);
        director->mainLoop(dt);
        if (options.afterFrame) options.afterFrame();
        // Taken every frame, so requests do not pile up over a long run.
        screenshotsNeedGL(loop.takeScreenshots().size());
        // The interval runs from start to start, so the first frame's is close to zero.
        times.add(std::chrono::duration<double>(start - last).count(),
                  std::chrono::duration<double>(Clock::now() - start).count(),
                  director->getRenderer()->lastFrameStats().overdraw);
        last = start;
    }
    screenshotsNeedGL(options.screenshot.empty() ? 0 : 1);
    if (!times.finish()) loop.reportOutputFailure();
    if (director->isDisplayStats()) {
        // Read before the director is reset below.
        const FrameStats& s = director->getRenderer()->lastFrameStats();
        std::printf("frames %llu, last frame: %u nodes, %u quads\n",
                    static_cast<unsigned long long>(director->getTotalFrames()), s.nodes, s.quads);
    }
    director->reset();
    // A code passed to requestQuit, say 3, is kept; an output failure changes just 0 to 1.
    return loop.exitCode();
}

}  // namespace vt

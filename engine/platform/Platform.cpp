/*
 * Picks the platform that runs the application and passes the game's free-function requests on to
 * the shared PlatformLoop, which the running platform's frame loop polls.
 */
#include "engine/platform/Platform.h"

#include "engine/base/Report.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Director.h"

namespace vt {

int runApplication(Application& app, const PlatformOptions& options) {
    // Before the platform starts, so a quit or screenshot requested during the application's
    // launch is kept, while one made before this call is forgotten.
    PlatformLoop::get().reset();
    // The engine has no design of its own to fall back on.
    bool sized = options.windowWidth > 0 && options.windowHeight > 0;
    // Both sides must be given to count as a size: 800 × 0 still needs the design.
    if (!sized && (options.designSize.width < 1 || options.designSize.height < 1)) {
        report("no frame size and no design size to take one from");
        return 1;
    }
    if (options.noGL) return NullPlatform().run(app, options);
    return SdlPlatform().run(app, options);
}

void requestScreenshot(const std::string& path) {
    PlatformLoop::get().requestScreenshot(path);
}

void resizeFrame(int width, int height) {
    if (width < 1 || height < 1) return;
    // The SDL desktop run sets this just for the length of its loop; a GL-less run leaves it
    // empty.
    if (PlatformLoop::get().resizer) {
        PlatformLoop::get().resizer(width, height);
        return;
    }
    Director::getInstance()->getView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void requestQuit(int exitCode) {
    PlatformLoop::get().requestQuit(exitCode);
}

void reportOutputFailure() {
    PlatformLoop::get().reportOutputFailure();
}

void quitOnSignals() {
    PlatformLoop::catchSignals();
}

int quitSignal() {
    return PlatformLoop::caughtSignal();
}

}  // namespace vt

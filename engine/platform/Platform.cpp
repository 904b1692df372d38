#include "engine/platform/Platform.h"

#include "engine/platform/PlatformLoop.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace vt {

int runApplication(Application& app, const PlatformOptions& options) {
    PlatformLoop::get().reset();
    if (options.noGL) return NullPlatform().run(app, options);
    return SdlPlatform().run(app, options);
}

void requestScreenshot(const std::string& path) {
    PlatformLoop::get().requestScreenshot(path);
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

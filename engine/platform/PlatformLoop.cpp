#include "engine/platform/PlatformLoop.h"

namespace vt {

PlatformLoop& PlatformLoop::get() {
    static PlatformLoop loop;
    return loop;
}

void PlatformLoop::reset() {
    screenshots_.clear();
    quit_ = false;
    exitCode_ = 0;
}

}  // namespace vt

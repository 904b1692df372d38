// The GL-less run: no window, no SDL video, the null renderer and exact 1/60 s frames. Layout, actions,
// input queues and statistics work as in a window; nothing is drawn.
#pragma once

#include "engine/platform/Platform.h"

namespace vt {

class NullPlatform {
public:
    int run(Application& app, const PlatformOptions& options);
};

}  // namespace vt

// The SDL2 window (or SDL's offscreen surface when headless) with a GL 3.3 core context and the frame
// loop: vsync plus pacing to the director's frame interval, the real frame time clamped so a stall does not
// teleport the game, minimise and restore as the application's background hooks, resizes that keep the
// picture, the statistics overlay and screenshots.
#pragma once

#include "engine/platform/Platform.h"

struct SDL_Window;

namespace vt {

class GLRenderer;

class SdlPlatform {
public:
    // The longest frame time the game ever sees, in seconds.
    static constexpr double kMaxFrameTime = 1.0 / 20;

    int run(Application& app, const PlatformOptions& options);

    // 640 × 1136 scaled down to fit a desktop's usable area, aspect kept.
    static void fitDesign(int usableWidth, int usableHeight, int& width, int& height);

private:
    class FrameLoop;
    bool open(Application& app, const PlatformOptions& options);
    void close();
    void updateFrameSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GLRenderer* renderer_ = nullptr;  // owned by the director
};

}  // namespace vt

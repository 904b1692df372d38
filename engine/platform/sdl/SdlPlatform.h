// The SDL2 window (or SDL's offscreen surface when headless) with a GL 3.3 core context and the frame
// loop: vsync plus pacing to the director's frame interval, the real frame time clamped so a stall does not
// teleport the game, focus loss and minimise and restore as the application's hooks, resizes and F11's
// fullscreen (with or without a window manager) that show the whole laid-out design, the window's icon,
// game controllers, the statistics overlay and screenshots.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/Platform.h"

struct SDL_Window;

namespace vt {

class GLRenderer;

class SdlPlatform {
public:
    // The longest frame time the game ever sees, in seconds.
    static constexpr double kMaxFrameTime = 1.0 / 20;

    int run(Application& app, const PlatformOptions& options);

    // The design scaled down to fit a desktop's usable area, aspect kept, never scaled up.
    static void fitDesign(const Size& design, int usableWidth, int usableHeight, int& width, int& height);

private:
    class FrameLoop;
    bool open(Application& app, const PlatformOptions& options);
    void close();
    void updateFrameSize();
    void setIcon(const std::string& path);
    void toggleFullscreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool controllers_ = false;        // the controller subsystem is ours to close
    GLRenderer* renderer_ = nullptr;  // owned by the director
    Rect launchArea_;                 // the design's visible part once the application had laid itself out
    // Fullscreen by covering the screen with the window, where no window manager would do it.
    bool ownFullscreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where that window was before
};

}  // namespace vt

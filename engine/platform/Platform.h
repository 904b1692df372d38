// Runs the application: window or headless surface, GL or null renderer, the frame loop and input. The
// game's main() parses its command line into PlatformOptions and calls runApplication.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"

namespace vt {

// The buttons of a game controller (SDL's layout: A at the bottom of the four face buttons, B right).
enum class GamepadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };

struct PlatformOptions {
    // The application's design in points. With no frame size given, the window is the design scaled down
    // to fit the desktop, and a headless frame is exactly the design.
    Size designSize;
    // Frame size in pixels; 0 × 0 takes it from the design.
    int windowWidth = 0, windowHeight = 0;
    // SDL's offscreen video driver: a real GL context and no display, exact 1/60 s frames, no pacing.
    bool headless = false;
    // Exact 1/60 s frames in a window or a page as well, however slowly they come: a test that drives the
    // game by its frames (the browser test) sees the game a headless run sees.
    bool fixedStep = false;
    // No SDL video and no GL at all: the null renderer (headless implied).
    bool noGL = false;
    // Quit after this many frames; 0 runs until the window closes or requestQuit.
    int frames = 0;
    // A PNG of the last frame, written before quitting (needs GL).
    std::string screenshot;
    // The statistics overlay (fps, draw calls, nodes), as Director::setDisplayStats(true) after launch,
    // and the frame times' percentiles on stdout at the end.
    bool stats = false;
    // Every frame's interval and busy time in milliseconds, a line a frame, to this file.
    std::string frameTimes;
    // Headless: draw every frame as a window does, not only those whose pixels are read.
    bool drawEveryFrame = false;
    // The window's icon: a picture file (PNG); none when empty or unreadable.
    std::string windowIcon;
    // What each controller button means to the application; buttons not listed do nothing.
    std::vector<std::pair<GamepadButton, KeyCode>> gamepadKeys;
    // Called before every frame that is stepped, with the input already queued (scripted runs).
    std::function<void()> beforeFrame;
    // Called after beforeFrame with the frame's time step, just before the step; returns the step to run.
    // A session recorder notes it and the queued input; a replay queues its own input and gives its step.
    std::function<float(float dt)> frameStep;
    // Called after every frame that was stepped (and drawn).
    std::function<void()> afterFrame;
    // False for a replay: the player's mouse, touches, keys, controllers and window sizes reach nothing
    // (closing the window still ends the run).
    bool liveInput = true;
};

// The process's exit code: 0, or 1 when the window, GL or the application's launch failed, or when
// some output could not be written (reportOutputFailure).
int runApplication(Application& app, const PlatformOptions& options);

// While running. A screenshot of the next frame drawn (reported and skipped without GL).
void requestScreenshot(const std::string& path);
// Resizes the window (or the offscreen frame) to this many pixels and refits the view at once, as a
// player's resize would: a replay plays the recorded resizes with it. Without GL, the view alone.
void resizeFrame(int width, int height);
// Ends the loop after the current frame; runApplication then returns the code.
void requestQuit(int exitCode = 0);
// Something the run was asked to write could not be written (said on stderr by the caller): the run
// goes on, and a run that would have ended with 0 ends with 1.
void reportOutputFailure();

// From now on SIGINT and SIGTERM end the loop like a closed window, so runApplication returns and the
// caller closes what it holds. Before runApplication. Whatever the process is doing, it ends by the
// signal a second after it came (at once on a second one), closed or not.
void quitOnSignals();
// The signal that ended the run, 0 when none did.
int quitSignal();

}  // namespace vt

// What the window and null platforms share: pending screenshot and quit requests, and the frame count.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vt {

class PlatformLoop {
public:
    static PlatformLoop& get();

    // A new run: requests and failures forgotten. A signal already caught stays, so a SIGTERM during
    // start-up still ends the run.
    void reset();
    void requestScreenshot(const std::string& path) { screenshots_.push_back(path); }
    std::vector<std::string> takeScreenshots() { return std::exchange(screenshots_, {}); }
    bool hasScreenshots() const { return !screenshots_.empty(); }
    void requestQuit(int code) {
        quit_ = true;
        exitCode_ = code;
    }
    bool quitRequested() const { return quit_ || caughtSignal_ != 0; }
    void reportOutputFailure() { outputFailed_ = true; }
    int exitCode() const { return exitCode_ == 0 && outputFailed_ ? 1 : exitCode_; }

    // Set by the running platform: resizes its frame (resizeFrame); empty, the view alone is resized.
    std::function<void(int width, int height)> resizer;

    // SIGINT and SIGTERM ask the loop to quit; the process ends by the signal kGraceSeconds after it
    // came whatever it is doing, and at once on a second one.
    static void catchSignals();
    static constexpr double kGraceSeconds = 1.0;
    static int caughtSignal() { return caughtSignal_; }

private:
    static void onSignal(int signal);

    std::vector<std::string> screenshots_;
    bool quit_ = false;
    bool outputFailed_ = false;
    int exitCode_ = 0;
    static volatile std::sig_atomic_t caughtSignal_;
};

}  // namespace vt

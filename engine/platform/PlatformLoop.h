// What the window and null platforms share: pending screenshot and quit requests, and the frame count.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vt {

class PlatformLoop {
public:
    static PlatformLoop& get();

    void reset();
    void requestScreenshot(const std::string& path) { screenshots_.push_back(path); }
    std::vector<std::string> takeScreenshots() { return std::exchange(screenshots_, {}); }
    void requestQuit(int code) {
        quit_ = true;
        exitCode_ = code;
    }
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

private:
    std::vector<std::string> screenshots_;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace vt

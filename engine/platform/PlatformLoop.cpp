#include "engine/platform/PlatformLoop.h"

namespace vt {

volatile std::sig_atomic_t PlatformLoop::caughtSignal_ = 0;

PlatformLoop& PlatformLoop::get() {
    static PlatformLoop loop;
    return loop;
}

void PlatformLoop::reset() {
    screenshots_.clear();
    quit_ = false;
    outputFailed_ = false;
    exitCode_ = 0;
}

void PlatformLoop::onSignal(int signal) {
    // Only the flag: the loop sees it after the frame and the program closes what it holds.
    caughtSignal_ = signal;
}

void PlatformLoop::catchSignals() {
    struct sigaction action {};
    action.sa_handler = &PlatformLoop::onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

}  // namespace vt

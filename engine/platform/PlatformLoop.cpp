#include "engine/platform/PlatformLoop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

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

namespace {

// The handler's line to the watchdog thread: write(2) is one of the few calls a handler may make.
int g_watchdogPipe[2] = {-1, -1};

// Ends the process by signal as its default action would.
void endBy(int signal) {
    std::signal(signal, SIG_DFL);
    kill(getpid(), signal);
}

}  // namespace

void PlatformLoop::onSignal(int signal) {
    // A second signal is someone who does not want to wait.
    if (caughtSignal_ != 0) endBy(signal);
    // Only the flag: the loop sees it after the frame and the program closes what it holds.
    caughtSignal_ = signal;
    if (g_watchdogPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(g_watchdogPipe[1], &byte, 1);
    }
}

void PlatformLoop::catchSignals() {
#ifndef __EMSCRIPTEN__
    // The frame loop may never come round to the flag (a read that blocks, a frame that hangs): the
    // watchdog ends the process by the signal once kGraceSeconds have passed. Every store commit is durable
    // already, so cutting the orderly close short loses nothing.
    if (g_watchdogPipe[0] < 0 && pipe2(g_watchdogPipe, O_CLOEXEC) == 0) {
        std::thread([] {
            char byte = 0;
            while (read(g_watchdogPipe[0], &byte, 1) < 0 && errno == EINTR) {
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(kGraceSeconds));
            endBy(caughtSignal_);
        }).detach();
    }
#endif
    struct sigaction action {};
    action.sa_handler = &PlatformLoop::onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

}  // namespace vt

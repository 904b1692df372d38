// An X server of the test's own (Xvfb on a display number it picks itself), optionally with a small window
// manager (openbox), both ended with the object. DISPLAY names the server while the object lives, and no
// session bus.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

extern char** environ;

namespace vt::testing {

class XServer {
public:
    // The programs the real-window tests run; empty when all are on PATH, else the first one missing.
    static std::string missingTool(bool windowManager) {
        std::vector<const char*> tools = {"Xvfb", "xdotool", "xprop"};
        if (windowManager) tools.push_back("openbox");
        for (const char* tool : tools)
            if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
                return tool;
        return "";
    }

    // Starting programs is the machine's time, not the game's: a first start on a new machine may spend
    // long on its caches (fonts, keymaps) and a busy one slows it more, so each waits up to kStartSeconds
    // while it lives. False with the reason in `error`.
    bool start(int width, int height, bool windowManager) {
        int fds[2];
        if (pipe(fds) != 0) return fail("no pipe");
        std::string fd = std::to_string(fds[1]),
                    screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        xvfb_ = spawn({"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp"});
        close(fds[1]);
        std::string number;
        for (int waited = 0; waited < kStartSeconds * 10 && number.find('\n') == std::string::npos;) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) == 0) {
                ++waited;
                continue;
            }
            char c;
            if (read(fds[0], &c, 1) != 1) break;
            number += c;
        }
        close(fds[0]);
        if (xvfb_ <= 0 || number.find('\n') == std::string::npos) return fail("Xvfb did not start");
        display = ":" + number.substr(0, number.find('\n'));
        env_.emplace("DISPLAY", display.c_str(), true);
        // No session bus belongs to this display: the game must not reach the desktop's (SDL would tell it
        // about the screen saver), and libdbus's search for one through the X server leaks.
        bus_.emplace("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", true);
        if (!windowManager) return true;
        // Its log and session files go to a folder of the test's, not the user's.
        home_.emplace("vt-openbox");
        cache_.emplace("XDG_CACHE_HOME", home_->path().c_str(), true);
        config_.emplace("XDG_CONFIG_HOME", home_->path().c_str(), true);
        // Ready once it has put its mark on the root window; one that ends before that is started again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            wm_ = spawn({"openbox"});
            if (wm_ <= 0) return fail("openbox did not start");
            for (int i = 0; i < kStartSeconds * 20; ++i) {
                if (run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos)
                    return true;
                if (waitpid(wm_, nullptr, WNOHANG) == wm_) break;
                usleep(50 * 1000);
            }
            if (waitpid(wm_, nullptr, WNOHANG) == 0) return fail("openbox did not take the screen");
            wm_ = 0;
        }
        return fail("openbox ended before taking the screen, three times");
    }

    ~XServer() {
        for (pid_t pid : {wm_, xvfb_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    // A command's standard output (run on this server).
    static std::string run(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        return out;
    }

    std::string display;
    std::string error;

private:
    static pid_t spawn(std::vector<const char*> argv) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        argv.push_back(nullptr);
        pid_t pid = 0;
        int failed =
            posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        return failed ? 0 : pid;
    }
    bool fail(const char* why) {
        error = why;
        return false;
    }

    static constexpr int kStartSeconds = 300;
    pid_t xvfb_ = 0, wm_ = 0;
    std::optional<TempDir> home_;
    std::optional<ScopedEnv> env_, bus_, cache_, config_;
};

}  // namespace vt::testing

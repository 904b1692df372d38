// The real vantorra program started from a test, headless (offscreen video, dummy audio), its stdout
// dropped and its stderr kept in a file; killed when the test ends first.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vt::testing {

class Program {
public:
    // Starts build/vantorra with args, its stderr kept in errPath (stdout in outPath when given), in the
    // folder cwd when one is given.
    Program(const std::vector<std::string>& args, const std::string& errPath, const std::string& cwd = "",
            const std::string& outPath = "") {
        std::vector<std::string> argv = {std::string(VT_BINARY_DIR) + "/vantorra"};
        argv.insert(argv.end(), args.begin(), args.end());
        pid = fork();
        if (pid == 0) {
            int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int null = ::open("/dev/null", O_WRONLY);
            dup2(outPath.empty() ? null : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(err, 2);
            if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
    }
    ~Program() {
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The wait status; the program is killed when it has not ended within the limit.
    int wait(double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program did not end in " << seconds << " s";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        reaped = true;
        return status;
    }
    pid_t pid = -1;

private:
    bool reaped = false;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vt::testing

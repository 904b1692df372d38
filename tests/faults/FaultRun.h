// Shared by the fault tests: how many times a long form repeats (an environment variable, else the short
// form CI runs), and the real program started as a child with its output kept in files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vt::testing {

// VT_FAULT_<name> when set to a positive number, else the short form's count.
inline int faultCount(const char* name, int shortForm) {
    std::string variable = std::string("VT_FAULT_") + name;
    const char* value = std::getenv(variable.c_str());
    int n = value ? std::atoi(value) : 0;
    return n > 0 ? n : shortForm;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// build/vantorra with its stdout and stderr in files; kill() or wait() ends it.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::string& out, const std::string& err) {
        std::vector<std::string> args{std::string(VT_BINARY_DIR) + "/vantorra"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid > 0) kill();
    }
    bool started() const { return pid > 0; }
    void signal(int number) const {
        if (pid > 0) ::kill(pid, number);
    }
    // True when it was still running (and is now killed).
    bool kill() {
        int status = 0;
        bool running = waitpid(pid, &status, WNOHANG) == 0;
        if (running) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        pid = -1;
        return running;
    }
    // The exit code, or -1 when it did not exit by itself.
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
};

}  // namespace vt::testing

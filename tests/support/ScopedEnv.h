// Sets or clears an environment variable for one scope, then puts back whatever was there before.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace vt::testing {

class ScopedEnv {
public:
    // Without overwrite, a value already in the environment wins (as with setenv), so a driver the
    // runner chose stays.
    ScopedEnv(const char* name, const char* value, bool overwrite) : name_(name) {
        save();
        setenv(name, value, overwrite);
    }
    // std::nullopt leaves the variable unset for the scope.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        save();
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void save() {
        if (const char* old = getenv(name_.c_str())) old_ = old;
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vt::testing

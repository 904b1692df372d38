/*
 * Keeps the program name, which defaults to the executable's own, and builds each message behind
 * it as one string, so that it goes to stderr in a single call.
 */
#include "engine/base/Report.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vt {

namespace {

std::string& name() {
    static std::string value =
#ifdef __ANDROID__
        getprogname();
#else
        program_invocation_short_name;
#endif
    return value;
}

}  // namespace

void setProgramName(std::string value) {
    name() = std::move(value);
}

const std::string& programName() {
    return name();
}

void report(const char* format, ...) {
    std::string line = name() + ": ";
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        size_t start = line.size();
        // One byte more for the terminator vsnprintf writes, trimmed off again below.
        line.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data() + start, static_cast<size_t>(length) + 1, format, again);
        line.resize(start + static_cast<size_t>(length));
    }
    va_end(again);
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace vt

// The program's name and its messages on stderr. Every message of the engine and of the game starts with
// the same "name: " prefix, so a player can tell our lines from the libraries' and grep them.
#pragma once

#include <string>

namespace vt {

// Set once by the program before anything reports; it also names the data folder and the window.
void setProgramName(std::string name);
// The name given, else the executable's own file name.
const std::string& programName();

// One line "name: message" on stderr, written in one piece; the newline is added.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vt

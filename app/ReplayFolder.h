// The data folder's "replays/" keeps the last few sessions' replays for a player to hand over: each
// session adds one, and the oldest go so that the folder stays within a count and a size.
#pragma once

#include <cstddef>
#include <string>

class ReplayFolder {
public:
    static constexpr int kKeep = 5;                               // sessions kept, the new one included
    static constexpr size_t kMaxBytes = size_t(64) << 20;         // all of them together
    static constexpr size_t kMaxSessionBytes = size_t(16) << 20;  // one session; past it recording stops

    // Makes <dataFolder>/replays if needed, removes the oldest replays so that the new one fits, and
    // returns the new one's path (named by the local time it starts, oldest first by name), "" when the
    // folder cannot be made. dataFolder ends with '/'.
    static std::string newSession(const std::string& dataFolder);
};

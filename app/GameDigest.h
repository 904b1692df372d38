// A session's state in a few numbers, for telling a replay from its recording.
#pragma once

#include <cstdint>
#include <string>

// The game's state in a few numbers, taken after a frame: enough to tell two sessions apart.
struct GameDigest {
    int score = 0;
    int purse = 0;
    int state = 0;
    int floors = 0;
    uint32_t poses = 0;  // the floors' positions and angles, rounded, hashed

    // The running game's: the score, the purse and the game state, and the tower's floors with their
    // poses rounded to a hundredth of a point and of a degree (Box2D's floats agree far beyond that).
    static GameDigest current();

    bool operator==(const GameDigest&) const = default;
    // "" when equal, else what differs, e.g. "score 12 (recorded 13)".
    std::string differences(const GameDigest& recorded) const;
};

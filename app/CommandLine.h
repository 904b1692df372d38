// The vantorra program's options. Parsing never exits: it says what was wrong and the caller exits 2.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

struct CommandLine {
    int windowWidth = 0, windowHeight = 0;  // 0: fit 640 × 1136 to the desktop
    std::string host = "offline";           // "offline" or "demo"
    std::string hostLog;
    std::string storeLog;
    std::string hostFriends;
    std::string dataDir;
    std::string resources;
    bool headless = false;
    bool noGL = false;
    bool fixedStep = false;
    int frames = 0;  // 0: run until quit
    std::string screenshot;
    bool mute = false;
    bool stats = false;
    std::string frameTimes;
    bool drawEveryFrame = false;
    std::string script;
    bool autoplay = false;
    unsigned autoplaySeed = 1;
    int rounds = 0;      // with --autoplay: quit after this many rounds; 0 plays on
    int floors = 0;      // with --autoplay: quit after this many floors dropped; 0 plays on
    int blunders = -1;   // with --autoplay: percent chance of a floor dropped far off; -1 keeps the player's
    std::string record;  // --record: this session's replay goes there
    bool noReplays = false;  // --no-replays: none kept in the data folder either
    std::string replay;      // --replay: plays that recording instead of a live session
    bool replayAnyVersion = false;
    bool window = false;  // a bare --window: a replay plays in a window
    bool help = false;

    // False with a message in `error` on an unknown option or a bad value.
    bool parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    // The window, headless, frames, screenshot and statistics options, for the platform.
    vt::PlatformOptions platformOptions() const;
};

// Scripted runs: timed commands read from a file ("<seconds> <command> <args>", game time since start,
// '#' starts a comment except in a callback's payload, which is the rest of its line), checked whole before
// the run starts and carried out as the game clock reaches them. Touch positions are points of the visible
// area, origin bottom-left. A `drop` taps the screen's centre on the first frame from its time on in which
// that lands the swinging floor square on the tower, as the autoplay player aims; the lines after it wait
// for it, so a played round stays a round of the same floors when the game's timing moves a little.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class ScriptRunner {
public:
    struct Command {
        double time = 0;
        int line = 0;
        std::string name;
        std::vector<double> numbers;
        std::string text;  // the file of screenshot and dump, the key name, or the callback's payload
        int type = 0;      // the callback's type
    };

    // False with "FILE:LINE: what is wrong" in `error`; false with "FILE: why" when FILE is not a readable
    // file (a folder, missing).
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& script, const std::string& name, std::string& error);
    const std::vector<Command>& getCommands() const { return commands; }

    // Carries out every command due by `now` (the game time at the start of the frame about to run).
    void tick(double now);
    bool isQuitRequested() const { return quit; }
    bool isFinished() const { return next >= commands.size() && drags.empty(); }

    std::function<void(const std::string& file)> onScreenshot;
    std::function<void(int type, const std::string& payload)> onCallback;
    std::function<void(const std::string& file)> onDump;

private:
    struct Drag {
        vt::Vec2 from, to;
        double start, duration;
    };
    void run(const Command& command, double now);
    // A drop is due: true when a tap now lands the swinging floor square on the tower.
    bool dropNow(const Command& command, double now);
    static constexpr double kDropPatience = 30;  // seconds a drop waits for its floor before giving up
    static vt::Vec2 toDesign(double x, double y);

    std::vector<Command> commands;
    std::vector<Drag> drags;
    size_t next = 0;
    bool quit = false;
};

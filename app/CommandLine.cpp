/*
 * Turns the program's arguments into option fields and hands those the platform layer needs to it
 * as one structure. Parsing walks the arguments once, checks values as they are read and stops at
 * the first error with a message. Rules between options come after that walk, so the order they
 * are typed in does not matter. A failed parse leaves the fields partly filled, so the platform
 * options are to be built only after a successful one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "ui/VisibleHelper.h"

namespace {

// The whole text must be a decimal number: from_chars skips no spaces and takes no plus sign, and
// it fails on an empty or too large number. A minus is accepted, so callers check the range. For
// 12x the result is false although out has become 12.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WxH" with both sides positive.
bool parseSize(const std::string& text, int& w, int& h) {
    // Split at the first x: 720x1280 gives 720 and 1280, while 720x1280x2 fails because 1280x2 is
    // no number.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseInt(text.substr(0, x), w) && parseInt(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

// Taken from the working folder once, here: further on a relative path would be looked up as a content
// name (in the search paths) and found nowhere.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    // Empty means the option was not given and has to stay empty.
    if (path.empty()) return path;
    // This form reports failure through ec instead of throwing; the path is then kept as typed.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Dots are resolved by text alone, without looking at the disk: out/../a.png typed in /work
    // becomes /work/a.png.
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string CommandLine::usage() {
    // Names, defaults and limits are typed by hand here and parse does not read them, so a change
    // there needs one here.
    return "Usage: vantorra [options]\n"
           "  --help                 show this text\n"
           "  --window WxH           window (or offscreen frame) size in pixels, e.g. 720x1280\n"
           "  --window               with --replay, play it in a window\n"
           "  --host offline|demo    the app half to talk to (default offline: answers nothing)\n"
           "  --host-log FILE        write every host message and callback as JSON lines\n"
           "  --host-friends FILE    friends ranking (JSON) for the demo host\n"
           "  --store-log FILE       write every store commit as JSON lines, before and once durable\n"
           "  --data-dir DIR         where progress is stored (default $XDG_DATA_HOME/vantorra)\n"
           "  --resources DIR        content tree to load from, searched first\n"
           "  --headless             no window: offscreen frames of exactly 1/60 s, drawn only when\n"
           "                         their pixels are read (a screenshot)\n"
           "  --draw-every-frame     with --headless, draw every frame as a window does\n"
           "  --no-gl                with --headless, draw nothing at all (no GL context)\n"
           "  --fixed-step           frames of exactly 1/60 s in a window or a page too, however\n"
           "                         slowly they come (for tests that drive the game by its frames)\n"
           "  --frames N             quit after N frames\n"
           "  --screenshot FILE      write the last frame as a PNG (with --frames)\n"
           "  --mute                 play no sound\n"
           "  --stats                show frame statistics (fps, draw calls, nodes, overdraw); at the\n"
           "                         end, the frame and busy times' median, 95th and 99th percentile\n"
           "  --frame-times FILE     write each frame's interval and busy time (ms), a line a frame\n"
           "  --script FILE          run a script of timed commands (tap, drag, back, key, callback,\n"
           "                         screenshot, dump, quit), one '<seconds> <command> <args>' a line\n"
           "  --autoplay[=SEED]      play by itself through taps and keys, rounds without end; the\n"
           "                         seed (default 1) sets its aim errors; figures go to stdout\n"
           "  --rounds N             with --autoplay, quit after N rounds have ended\n"
           "  --floors N             with --autoplay, quit after N floors have been dropped\n"
           "  --blunders PERCENT     with --autoplay, the chance of a floor dropped far off (default 4;\n"
           "                         0 stacks one long round)\n"
           "  --record FILE          write a replay of this session (input, host, clock, checksums)\n"
           "  --no-replays           keep no replay of this session in the data folder\n"
           "  --replay FILE          play a recorded session back and check it matches (exit 0), or\n"
           "                         say where it differs (exit 1); headless without GL unless\n"
           "                         --headless (GL offscreen), --screenshot or --window is given\n"
           "  --replay-any-version   with --replay, play one recorded by another version too\n";
}

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Anything that begins with two dashes counts as the next option; -5 gets through and is
        // left to the range checks.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = arg + " needs a value";
                return false;
            }
            // An empty file name would be taken as "none given" further on, and the option silently lost.
            if (args[i + 1].empty()) {
                error = arg + " needs a value, not ''";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // The walk goes on, so a bad option after --help still fails.
            help = true;
        } else if (arg == "--window" && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)) {
            // Taken when no size follows, as in --window --mute. It must be tested before the form
            // with a size, which would insist on a value.
            window = true;
        } else if (arg == "--window") {
            if (!value(text)) return false;
            if (!parseSize(text, windowWidth, windowHeight)) {
                error = "--window wants WIDTHxHEIGHT in pixels, e.g. 720x1280, not '" + text + "'";
                return false;
            }
        } else if (arg == "--host") {
            if (!value(host)) return false;
            if (host != "offline" && host != "demo") {
                error = "--host is 'offline' or 'demo', not '" + host + "'";
                return false;
            }
        } else if (arg == "--host-log") {
            if (!value(hostLog)) return false;
        } else if (arg == "--store-log") {
            if (!value(storeLog)) return false;
        } else if (arg == "--host-friends") {
            if (!value(hostFriends)) return false;
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (arg == "--resources") {
            if (!value(resources)) return false;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--fixed-step") {
            fixedStep = true;
        } else if (arg == "--no-gl") {
            noGL = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            // 0 is refused because the field uses it for a count not given, which the screenshot
            // rule below relies on.
            if (!parseInt(text, frames) || frames <= 0) {
                error = "--frames wants a positive whole number, not '" + text + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (arg == "--mute") {
            mute = true;
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--frame-times") {
            if (!value(frameTimes)) return false;
        } else if (arg == "--draw-every-frame") {
            drawEveryFrame = true;
        } else if (arg == "--script") {
            if (!value(script)) return false;
        } else if (arg == "--autoplay" || arg.rfind("--autoplay=", 0) == 0) {
            autoplay = true;
            if (arg != "--autoplay") {
                int seed = 0;
                // The prefix --autoplay= is 11 characters long, so --autoplay=7 leaves 7; an empty
                // seed is refused by parseInt.
                text = arg.substr(11);
                if (!parseInt(text, seed) || seed < 0) {
                    error = "--autoplay=SEED wants a whole number from 0 up, not '" + text + "'";
                    return false;
                }
                autoplaySeed = static_cast<unsigned>(seed);
            }
        } else if (arg == "--rounds" || arg == "--floors") {
            if (!value(text)) return false;
            // One branch serves both options: limit refers to the field itself, so parseInt writes
            // straight into it.
            int& limit = arg == "--rounds" ? rounds : floors;
            if (!parseInt(text, limit) || limit <= 0) {
                error = arg + " wants a positive whole number, not '" + text + "'";
                return false;
            }
        } else if (arg == "--blunders") {
            if (!value(text)) return false;
            // 0 is a real choice here, so only a negative number can stand for an option not
            // given, as the test after the loop assumes.
            if (!parseInt(text, blunders) || blunders < 0 || blunders > 100) {
                error = "--blunders wants a whole percentage from 0 to 100, not '" + text + "'";
                return false;
            }
        } else if (arg == "--record") {
            if (!value(record)) return false;
        } else if (arg == "--no-replays") {
            noReplays = true;
        } else if (arg == "--replay") {
            if (!value(replay)) return false;
        } else if (arg == "--replay-any-version") {
            replayAnyVersion = true;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    // Tested after the loop, so --rounds 5 --autoplay is as good as the other order. If several
    // are given, the message names the first of rounds, floors and blunders.
    if ((rounds > 0 || floors > 0 || blunders >= 0) && !autoplay) {
        error = std::string(rounds > 0   ? "--rounds"
                            : floors > 0 ? "--floors"
                                         : "--blunders") +
                " only goes with --autoplay";
        return false;
    }
    if (!replay.empty()) {
        // A replay's input, host, size and length are the recorded ones.
        const std::pair<bool, const char*> others[] = {
            {!script.empty(), "--script"},    {autoplay, "--autoplay"},
            {!record.empty(), "--record"},    {windowWidth > 0, "--window WxH"},
            {!hostLog.empty(), "--host-log"}, {!hostFriends.empty(), "--host-friends"},
            {host != "offline", "--host"},    {window && headless, "--headless"}};
        // The first entry that applies is reported. --host offline cannot be told from the default
        // and so passes.
        for (const auto& [given, name] : others) {
            if (given) {
                error = std::string(name) + " does not go with --replay (it plays what was recorded)";
                return false;
            }
        }
    } else if (replayAnyVersion) {
        error = "--replay-any-version only goes with --replay";
        return false;
    }
    // A replay is let through, as it needs no --headless to run without GL.
    if (noGL && !headless && replay.empty()) {
        error = "--no-gl only goes with --headless";
        return false;
    }
    // A replay ends by itself and so has a last frame without a count.
    if (!screenshot.empty() && frames == 0 && replay.empty()) {
        error = "--screenshot needs --frames N (the screenshot is of the last frame)";
        return false;
    }
    // Done after the checks, through pointers to the fields themselves; an option not given stays
    // empty, so later tests for an empty name still work.
    for (std::string* path : {&hostLog, &storeLog, &hostFriends, &dataDir, &resources, &screenshot, &script})
        *path = absolutePath(*path);
    return true;
}

// Copies the fields without checking them again. Without --window WxH the width and height are
// passed on as not given; the design size is separate and does not come from the command line.
vt::PlatformOptions CommandLine::platformOptions() const {
    vt::PlatformOptions options;
    options.designSize = {VisibleHelper::kDesignWidth, VisibleHelper::kDesignHeight};
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    options.headless = headless;
    options.fixedStep = fixedStep;
    options.noGL = noGL;
    options.frames = frames;
    options.screenshot = screenshot;
    options.stats = stats;
    options.frameTimes = frameTimes;
    options.drawEveryFrame = drawEveryFrame;
    // A controller plays as the keyboard does: A drops a floor (Space), B is Back, the pad slides the
    // mini-game's tiles.
    options.gamepadKeys = {
        {vt::GamepadButton::A, vt::KeyCode::SPACE},
        {vt::GamepadButton::B, vt::KeyCode::BACK},
        {vt::GamepadButton::DpadUp, vt::KeyCode::UP_ARROW},
        {vt::GamepadButton::DpadDown, vt::KeyCode::DOWN_ARROW},
        {vt::GamepadButton::DpadLeft, vt::KeyCode::LEFT_ARROW},
        {vt::GamepadButton::DpadRight, vt::KeyCode::RIGHT_ARROW},
    };
    return options;
}

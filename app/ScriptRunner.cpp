/*
 * Turns a text script into timed input for the running game. Loading reads the whole file and
 * hands it to the parser, which checks each line and leaves a list sorted by time; ticking then
 * walks that list with one index, first moving the drags in progress, then starting the commands
 * that are due. Touches and keys are queued on the engine's event dispatcher, while callbacks,
 * screenshots and dumps go to handlers the owner sets. A script has to be parsed successfully
 * before the first tick.
 */
#include "app/ScriptRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/Autoplay.h"
#include "engine/base/Report.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "ui/VisibleHelper.h"

using vt::EventDispatcher;

namespace {

constexpr double kMaxPoint = 1e6;

// Script drags use a finger id of their own so they never mix with taps.
constexpr int kDragTouchId = 7;

// The parser accepts only names found here, which is why run() can look a key up with at() and not
// meet a missing one.
const std::map<std::string, vt::KeyCode>& keyNames() {
    static const std::map<std::string, vt::KeyCode> names = {
        {"back", vt::KeyCode::BACK},   {"menu", vt::KeyCode::MENU},       {"space", vt::KeyCode::SPACE},
        {"enter", vt::KeyCode::ENTER}, {"left", vt::KeyCode::LEFT_ARROW}, {"right", vt::KeyCode::RIGHT_ARROW},
        {"up", vt::KeyCode::UP_ARROW}, {"down", vt::KeyCode::DOWN_ARROW},
    };
    return names;
}

// The whole word must be one finite number: "1.5" passes, while "1.5s" fails because the stream
// stops before the end of the word.
bool readNumber(const std::string& word, double& out) {
    std::istringstream in(word);
    in >> out;
    return in && in.eof() && std::isfinite(out);
}

EventDispatcher* dispatcher() {
    return vt::Director::getInstance()->getEventDispatcher();
}

}  // namespace

bool ScriptRunner::load(const std::string& path, std::string& error) {
    // A folder opens as a stream on Linux and reads as nothing: an empty script that never quits.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + (std::filesystem::exists(path, ec) ? ": not a file" : ": no such file");
        return false;
    }
    // Read by hand: a stream takes a read error (EIO from /proc/self/mem) for the end of an empty file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    bool readAll = fd >= 0;
    // A read of zero bytes is the end of the file, an interrupted read is tried again, and any
    // other failure clears readAll, which ends the loop.
    for (char buffer[4096]; readAll;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        readAll = n > 0;
        if (readAll) text.append(buffer, static_cast<size_t>(n));
    }
    // Saved before close(), which may change errno. When open() failed the loop never ran, so this
    // is still open's reason.
    const int why = errno;
    if (fd >= 0) ::close(fd);
    if (!readAll) {
        error = path + ": cannot read the script (" + std::strerror(why) + ")";
        return false;
    }
    return parse(text, path, error);
}

// Stops at the first bad line. The lines accepted before it stay in the list, unsorted, so the
// commands are meant for use only after a true return.
bool ScriptRunner::parse(const std::string& script, const std::string& name, std::string& error) {
    commands.clear();
    std::istringstream lines(script);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // A callback's payload is the rest of its line as written, so a '#' in it is the payload's own.
        std::istringstream head(raw);
        std::string firstWord, secondWord;
        head >> firstWord >> secondWord;
        // The first word is searched for '#' so that a commented-out "#2 callback 5 x" is still a
        // comment; in "2 callback 5 a#b" the '#' is kept.
        const bool isCallback = secondWord == "callback" && firstWord.find('#') == std::string::npos;
        std::string line = isCallback ? raw : raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string timeWord, command;
        if (!(words >> timeWord)) continue;  // blank or comment
        // Returns false so that a check can set the message and leave the parser in one statement,
        // giving for example "demo.txt:3: tap wants X Y".
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        Command c;
        c.line = number;
        if (!readNumber(timeWord, c.time) || c.time < 0)
            return fail("'" + timeWord + "' is not a time in seconds");
        if (!(words >> command)) return fail("a command is missing after the time");
        c.name = command;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        // Wants exactly this many arguments and fills c.numbers with them. It has to come before
        // onScreen, which indexes that vector; the || in the checks below keeps that order.
        auto numbers = [&](size_t count) {
            if (args.size() != count) return false;
            for (const std::string& a : args) {
                double v;
                if (!readNumber(a, v)) return false;
                c.numbers.push_back(v);
            }
            return true;
        };
        // Points become floats: far past any screen they would not fit one.
        const auto onScreen = [&](size_t count) {
            for (size_t i = 0; i < count; ++i)
                if (std::fabs(c.numbers[i]) > kMaxPoint) return false;
            return true;
        };
        if (command == "tap") {
            if (!numbers(2) || !onScreen(2)) return fail("tap wants X Y");
        } else if (command == "drag") {
            // Only the first four numbers are positions; the fifth is a duration, which may be
            // zero but not negative.
            if (!numbers(5) || !onScreen(4) || c.numbers[4] < 0)
                return fail("drag wants X1 Y1 X2 Y2 SECONDS");
        } else if (command == "back" || command == "quit" || command == "drop") {
            if (!args.empty()) return fail(command + " takes no arguments");
        } else if (command == "key") {
            if (args.size() != 1 || !keyNames().count(args[0]))
                return fail("key wants one of back, menu, space, enter, left, right, up, down");
            c.text = args[0];
        } else if (command == "callback") {
            if (args.empty()) return fail("callback wants TYPE and a payload");
            double type;
            // The range is checked before the cast, since converting a double that does not fit an
            // int is undefined.
            if (!readNumber(args[0], type) || type != std::floor(type) || type < INT_MIN || type > INT_MAX)
                return fail("callback TYPE must be a whole number");
            c.type = static_cast<int>(type);
            // The payload is the rest of the line as written, spaces included.
            size_t at = line.find(args[0], line.find(command) + command.size()) + args[0].size();
            // The search begins after TYPE, so "1 callback 10  hi # x" gives "hi # x". With only a
            // carriage return left after TYPE, start lands on it and end before it, which makes
            // the payload empty.
            size_t start = line.find_first_not_of(" \t", at);
            size_t end = line.find_last_not_of(" \t\r");
            c.text = start == std::string::npos || start > end ? "" : line.substr(start, end - start + 1);
        } else if (command == "screenshot" || command == "dump") {
            if (args.size() != 1) return fail(command + " wants one FILE");
            c.text = args[0];
        } else {
            return fail("unknown command '" + command + "'");
        }
        commands.push_back(std::move(c));
    }
    // Lines may be written in any order of time; the stable sort keeps those with the same time in
    // file order, so a tap written before a dump at 2.0 still comes first.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time; });
    next = 0;
    return true;
}

// Script points count from the visible area's corner, so its origin is added: with an origin of
// (0, 40), the point (10, 20) becomes (10, 60).
vt::Vec2 ScriptRunner::toDesign(double x, double y) {
    return vt::Director::getInstance()->getVisibleOrigin() + vt::Vec2(float(x), float(y));
}

void ScriptRunner::tick(double now) {
    // Half a frame of slack so a command at 1.0 s runs in the frame that starts at 1.0 s.
    const double due = now + 1.0 / 120;
    // Drags move before new commands start, so one begun in this tick gets its first move or its
    // end in a later tick.
    for (auto it = drags.begin(); it != drags.end();) {
        // The share of the way done, at most 1: a drag begun at 2.0 s lasting 0.5 s is half way at
        // 2.25 s. A zero duration counts as done, which avoids dividing by it.
        double t = it->duration > 0 ? std::min(1.0, (now - it->start) / it->duration) : 1.0;
        vt::Vec2 at = it->from + (it->to - it->from) * float(t);
        if (t >= 1) {
            dispatcher()->queueTouch(EventDispatcher::TouchPhase::ENDED, kDragTouchId, it->to);
            it = drags.erase(it);
        } else {
            dispatcher()->queueTouch(EventDispatcher::TouchPhase::MOVED, kDragTouchId, at);
            ++it;
        }
    }
    while (next < commands.size() && commands[next].time <= due && !quit) {
        const bool drop = commands[next].name == "drop";
        // False means either that the drop still waits, with the index unmoved, or that it was
        // given up and already skipped; both end this tick's commands.
        if (drop && !dropNow(commands[next], now)) break;  // the lines after it wait
        run(commands[next++], now);
        // Its tap is only queued: the next line sees it once this frame has taken it (a second drop would
        // find the same floor still swinging).
        if (drop) break;
    }
}

// Decides by the floor's present offset and step. When patience runs out it moves the index
// itself, as tick() does so only for commands it runs: a drop due at 10 s is given up from 40 s
// on.
bool ScriptRunner::dropNow(const Command& c, double now) {
    float offset = 0, step = 0;
    if (Autoplay::swingingFloor(offset, step) && Autoplay::overTarget(offset, step)) return true;
    if (now - c.time < kDropPatience) return false;
    vt::report("script line %d: no floor swung over the tower within %g s; going on", c.line, kDropPatience);
    ++next;  // given up: not tapped
    return false;
}

void ScriptRunner::run(const Command& c, double now) {
    // A drop carries no numbers, so its position must be chosen before c.numbers is read. Press
    // and release are queued together, in that order.
    if (c.name == "tap" || c.name == "drop") {
        vt::Vec2 at =
            c.name == "drop" ? VisibleHelper::getInstance()->center() : toDesign(c.numbers[0], c.numbers[1]);
        dispatcher()->queueTouch(EventDispatcher::TouchPhase::BEGAN, 0, at);
        dispatcher()->queueTouch(EventDispatcher::TouchPhase::ENDED, 0, at);
    } else if (c.name == "drag") {
        // The drag is timed from the tick that starts it, not from the time in the script, so a
        // line held up by a drop still gets its full duration.
        Drag drag{toDesign(c.numbers[0], c.numbers[1]), toDesign(c.numbers[2], c.numbers[3]), now,
                  c.numbers[4]};
        dispatcher()->queueTouch(EventDispatcher::TouchPhase::BEGAN, kDragTouchId, drag.from);
        drags.push_back(drag);
    } else if (c.name == "back") {
        dispatcher()->queueKey(vt::KeyCode::BACK, true);
        dispatcher()->queueKey(vt::KeyCode::BACK, false);
    } else if (c.name == "key") {
        vt::KeyCode key = keyNames().at(c.text);
        dispatcher()->queueKey(key, true);
        dispatcher()->queueKey(key, false);
    } else if (c.name == "callback") {
        // A command whose handler is not set does nothing and still counts as carried out.
        if (onCallback) onCallback(c.type, c.text);
    } else if (c.name == "screenshot") {
        if (onScreenshot) onScreenshot(c.text);
    } else if (c.name == "dump") {
        if (onDump) onDump(c.text);
    } else if (c.name == "quit") {
        // Only raises a flag: the loop in tick() stops at it, and the owner has to ask
        // isQuitRequested().
        quit = true;
    }
}

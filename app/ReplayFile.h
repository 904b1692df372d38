// A recorded session: what it started from and every edge the game met, frame by frame. The file is text,
// one record a line, written as the session runs (see ReplayFile::format for the layout).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/GameDigest.h"
#include "engine/base/Geometry.h"

struct ReplayEvent {
    enum class Kind : char {
        Touch = 'T',    // a: phase (EventDispatcher::TouchPhase), b: id, at: design units
        Key = 'K',      // a: KeyCode, b: 1 pressed, 0 released
        App = 'A',      // a: AppEvent
        Size = 'S',     // size: the frame in pixels, area: the shown area (empty: the policy's)
        Step = 'D',     // step: the frame's time step, when not exactly 1/60 s
        Message = 'M',  // a: code, text: argument, answer
        Post = 'P',     // a: type, b: 1 posted by the message before it, step: delay, text: payload
        Clock = 'C',    // time: a reading of the wall clock
        Check = 'X',    // digest after the frame
        End = 'E',      // the session ended here
    };
    enum AppEvent { LoseFocus = 0, Background = 1, Foreground = 2 };

    Kind kind = Kind::End;
    // Input, sizes, steps and posts outside messages: the frame they go into (frames stepped before it).
    // Messages and clock readings: the frame stepping when they came. Checks and the end: frames stepped.
    uint64_t frame = 0;
    int a = 0, b = 0;
    vt::Vec2 at;
    vt::Size size;
    vt::Rect area;
    float step = 0;
    std::string text, answer;
    int64_t time = 0;
    GameDigest digest;
    // Where the record starts in the file, for messages.
    size_t offset = 0;
};

struct ReplayFile {
    static constexpr int kFormat = 1;
    static constexpr const char* kMagic = "vantorra-replay";

    int format = kFormat;
    std::string version;  // the program's
    vt::Size design;      // points
    int frameWidth = 0;   // the frame at launch, pixels
    int frameHeight = 0;
    std::string host;  // "offline" or "demo"
    uint32_t randomSeed = 0;
    uint32_t arc4Seed = 0;
    uint64_t lrand48State = 0;  // 48 bits
    std::map<std::string, std::string> store;
    std::vector<ReplayEvent> events;

    // The layout, written by formatHeader and formatEvent and read back by parse:
    //   vantorra-replay 1                 magic and format version
    //   version <str>                     the program's version
    //   design <w> <h>                    design size in points
    //   frame <w> <h>                     the frame at launch in pixels
    //   host <str>
    //   seeds <random> <arc4random> <lrand48 state in hex>
    //   store <n>, then n lines: entry <key str> <value str>
    //   begin
    //   <frame> <kind letter> <fields…>   one a record, fields as ReplayEvent says, e.g.
    //       12 T 0 0 320 568 / 12 K 6 1 / 3 A 1 / 40 S 720 1280 0 0 0 0 / 41 D 0.0213 /
    //       0 M 1 0: 0: / 0 P 5 1 0 0: / 7 C 1798000000 / 60 X 0 1000 21 0 811c9dc5 / 900 E
    // A <str> is its byte count, a colon and the bytes (any bytes, spaces and newlines included). Numbers are
    // decimal (floats as %.9g, exact for a float). Fields are one space apart; every line ends with '\n'.
    static std::string formatHeader(const ReplayFile& file);
    static std::string formatEvent(const ReplayEvent& event);

    // Reads a whole file's text. False with "offset N: what" in error for anything it cannot read: a
    // wrong magic, a missing header line, a bad number, a string running past the end, a record cut short,
    // frames going backwards, anything after the end record. A file that simply stops after a whole record
    // (a killed session) reads.
    bool parse(const std::string& text, std::string& error);
    // Reads the file at path; false with the error (a file that cannot be read says so).
    bool load(const std::string& path, std::string& error);

    bool ended() const { return !events.empty() && events.back().kind == ReplayEvent::Kind::End; }
    // The frames to play: the end's, else up to the last record (a killed session).
    uint64_t frames() const;
};

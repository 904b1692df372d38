// Plays a recorded session back: the store's values, the seeds and the frame it started from, then the
// recorded input, sizes, focus changes and time steps before each frame, the host's recorded answers to
// the game's messages and its callbacks where they were posted, the recorded wall clock; after each frame
// it checks the recorded checksum. The live host, input and clock reach nothing.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>

#include "app/ReplayFile.h"

namespace vt {
struct PlatformOptions;
}
class SessionApplication;
struct CommandLine;

class SessionReplayer {
public:
    // Takes the recording. Installs the in-memory store and the recorded host at once.
    explicit SessionReplayer(ReplayFile file);
    ~SessionReplayer();
    SessionReplayer(const SessionReplayer&) = delete;
    SessionReplayer& operator=(const SessionReplayer&) = delete;

    // Hooks the launch and the frames; the platform runs at the recorded frame size, without live input,
    // and stops once the recording's frames are played (or at `frames` when that is fewer and not 0).
    void attach(SessionApplication& app, vt::PlatformOptions& platform, int frames = 0);

    // The program's --replay: loads the file, plays it as the options say, prints the line; the exit code
    // (2 for a file that cannot be read, is damaged, or comes from another version without
    // --replay-any-version).
    static int play(const CommandLine& options);

    // After the run: the one line that sums it up, and the exit code it calls for (0 matches, 1 differs).
    int conclude() const;

    bool diverged() const { return !divergence_.empty(); }

    // The host's side, called by the recorded host in place of a live one.
    std::string answer(int code, const std::string& argument);

private:
    void launch();
    float frameStep(float dt);
    void afterFrame();
    void post(const ReplayEvent& event);
    void resize(const vt::Size& size, const vt::Rect& area);
    void differ(uint64_t frame, const std::string& what);
    static std::time_t replayClock();

    ReplayFile file_;  // the header; its events are in the queues below
    SessionApplication* app_ = nullptr;
    std::deque<ReplayEvent> feed_;  // before frames: input, sizes, focus, steps, posts outside messages
    std::deque<ReplayEvent> host_;  // messages and the posts they made
    std::deque<ReplayEvent> checks_;
    std::deque<int64_t> clock_;
    int64_t lastClock_ = 0;
    uint64_t recorded_ = 0;
    bool ended_ = false;
    uint64_t target_ = 0;
    uint64_t played_ = 0;
    std::string divergence_;
};

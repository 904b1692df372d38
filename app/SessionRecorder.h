// Writes a replay of the running session (ReplayFile's layout) as it goes: the header at launch, then every
// edge the game meets, and every second of game time a checksum, after which what is buffered is written
// out. A fatal signal writes the buffer too (write(2) alone) and says on stderr where the file is; a
// SIGKILL loses the last second at most.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "app/GameDigest.h"
#include "host/DesktopPlat.h"

namespace vt {
struct PlatformOptions;
}
class SessionApplication;
struct ReplayEvent;

class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates (or empties) the file; false when it cannot. Past maxBytes the recording stops, the file
    // keeping the session up to there.
    bool open(const std::string& path, size_t maxBytes = kUnbounded);
    const std::string& path() const { return path_; }

    // Hooks the session's edges: the launch and the focus changes (app), the frame's input, size and time
    // step (platform), the host's answers and callbacks (host, may be null), the wall clock. One recorder
    // at a time; host says which host the session talks to.
    void attach(SessionApplication& app, vt::PlatformOptions& platform, DesktopPlat* host,
                const std::string& hostKind);
    // After the run: the last frame's checksum and the end record; closes the file. False when some write
    // failed (said on stderr once).
    bool finish();

    static constexpr size_t kUnbounded = ~size_t(0);

private:
    void launch(float designWidth, float designHeight, const std::string& hostKind);
    float frameStep(float dt);
    void afterFrame();
    void hostTurn(const DesktopPlat::Turn& turn);
    void add(const ReplayEvent& event);
    // Into the buffer a fatal signal can still write out; flushed once a second.
    void bufferText(const std::string& text);
    void flush();
    static std::time_t recordClock();
    static void onFatalSignal(int signal, siginfo_t* info, void* context);
    static void catchFatalSignals();

    int fd_ = -1;
    std::string path_;
    size_t maxBytes_ = kUnbounded;
    size_t written_ = 0;
    bool failed_ = false;
    bool stopped_ = false;  // past maxBytes or after a failed write
    bool launched_ = false;
    // The size last recorded, so a change becomes a record.
    float frameW_ = 0, frameH_ = 0;
    float areaX_ = 0, areaY_ = 0, areaW_ = 0, areaH_ = 0;
    double nextCheck_ = 1;
    uint64_t lastFrame_ = 0;
    uint64_t checkedFrame_ = ~uint64_t(0);
    GameDigest last_;
};

/*
 * Writes a session down as text so that it can be played again: a header with the starting state,
 * then events stamped with the frame they belong to. Hooks placed around the platform's frame
 * functions, the application, the host and the game's clock turn what they see into events, which
 * gather in one static buffer and go to the file at regular checks. The order is open, attach,
 * launch through the application's hook, then finish. Because the buffer and descriptor are
 * global, a fatal signal's handler can save the tail, and one recorder at a time can be attached.
 */
#include "app/SessionRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/ReplayFile.h"
#include "app/SessionApplication.h"
#include "app/Version.h"
#include "data/DataHelper.h"
#include "engine/base/Random.h"
#include "engine/base/Report.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {

// What is not yet written lives in static storage, so a fatal signal's handler can write it without
// allocating. Appends copy first and count after: a crash mid-append loses that record only.
constexpr size_t kBufferSize = 256 * 1024;
char g_buffer[kBufferSize];
// How many bytes at the front of g_buffer are complete records; the handler writes exactly that
// many.
volatile std::sig_atomic_t g_used = 0;
// The handler's copy of the open file's descriptor; -1 tells it there is nothing to save.
volatile std::sig_atomic_t g_fd = -1;
char g_crashNote[4200];
size_t g_crashNoteLength = 0;
// The attached recorder, through which the static clock function finds its object.
SessionRecorder* g_active = nullptr;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The earlier handlers, at the same index as their signal in kFatalSignals.
struct sigaction g_previous[std::size(kFatalSignals)];

// write() may take only part of the data: if it accepts 600 of 1000 bytes, the next round sends
// the other 400. The signal handler uses this too, so it must not allocate or lock.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

ReplayEvent record(ReplayEvent::Kind kind, uint64_t frame) {
    ReplayEvent e;
    e.kind = kind;
    e.frame = frame;
    return e;
}

uint64_t frameNow() {
    return vt::Director::getInstance()->getTotalFrames();
}

// lrand48's whole state: seed48 hands back the one it replaces, which is then put back.
uint64_t lrand48State() {
    unsigned short probe[3] = {0, 0, 0};
    unsigned short* previous = seed48(probe);
    // seed48 returns a pointer to storage that its next call overwrites, so the words are copied
    // before the state is put back.
    unsigned short saved[3] = {previous[0], previous[1], previous[2]};
    seed48(saved);
    // The first word is the lowest: {0x330E, 1, 0} becomes 0x1330E.
    return uint64_t(saved[0]) | uint64_t(saved[1]) << 16 | uint64_t(saved[2]) << 32;
}

}  // namespace

SessionRecorder::~SessionRecorder() {
    if (fd_ >= 0) finish();
}

// Empties an existing file but writes nothing yet; the header waits for the launch.
bool SessionRecorder::open(const std::string& path, size_t maxBytes) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    path_ = path;
    maxBytes_ = maxBytes;
    return true;
}

// Needs open() first, since the descriptor and path are copied here for the signal handler.
void SessionRecorder::attach(SessionApplication& app, vt::PlatformOptions& platform, DesktopPlat* host,
                             const std::string& hostKind) {
    g_active = this;
    g_fd = fd_;
    g_used = 0;
    g_crashNoteLength = static_cast<size_t>(
        std::snprintf(g_crashNote, sizeof g_crashNote, "%s: crashed; the replay of this session is in %s\n",
                      vt::programName().c_str(), path_.c_str()));
    // snprintf returns the length it wanted, not what it stored: a wanted 5000 is cut to 4199, the
    // text that fits before the terminator.
    g_crashNoteLength = std::min(g_crashNoteLength, sizeof g_crashNote - 1);
    catchFatalSignals();

    vt::Size design = platform.designSize;
    app.onLaunch = [this, design, hostKind] { launch(design.width, design.height, hostKind); };
    app.onAppEvent = [this](int event) {
        ReplayEvent e = record(ReplayEvent::Kind::App, frameNow());
        e.a = event;
        add(e);
    };
    auto step = platform.frameStep;
    // A step function already set runs first, and its result is what gets recorded and passed on,
    // so the recording holds the step really used.
    platform.frameStep = [this, step](float dt) { return frameStep(step ? step(dt) : dt); };
    auto after = platform.afterFrame;
    platform.afterFrame = [this, after] {
        if (after) after();
        afterFrame();
    };
    if (host) host->setObserver([this](const DesktopPlat::Turn& turn) { hostTurn(turn); });
    DataHelper::setTimeSource(&SessionRecorder::recordClock);
}

// Runs before the game's own launch, so the seeds, the random state and the stored values are
// those the game starts from.
void SessionRecorder::launch(float designWidth, float designHeight, const std::string& hostKind) {
    vt::View* view = vt::Director::getInstance()->getView();
    ReplayFile header;
    header.version = kGameVersion;
    header.design = vt::Size(designWidth, designHeight);
    header.frameWidth = static_cast<int>(view->getFrameSize().width);
    header.frameHeight = static_cast<int>(view->getFrameSize().height);
    header.host = hostKind;
    header.randomSeed = vt::randomSeed();
    header.arc4Seed = vt::arc4randomSeed();
    header.lrand48State = lrand48State();
    header.store = vt::KeyValueStore::getInstance()->allEntries();
    // Kept so that frameStep() writes a Size event only when something differs from the header or
    // the last such event.
    frameW_ = view->getFrameSize().width;
    frameH_ = view->getFrameSize().height;
    const vt::Rect& area = view->getShownArea();
    areaX_ = area.origin.x, areaY_ = area.origin.y, areaW_ = area.size.width, areaH_ = area.size.height;
    launched_ = true;
    bufferText(ReplayFile::formatHeader(header));
    // The header goes to the file at once rather than waiting for the first check.
    flush();
}

float SessionRecorder::frameStep(float dt) {
    uint64_t frame = frameNow();
    vt::View* view = vt::Director::getInstance()->getView();
    const vt::Size& size = view->getFrameSize();
    const vt::Rect& area = view->getShownArea();
    if (size.width != frameW_ || size.height != frameH_ || area.origin.x != areaX_ ||
        area.origin.y != areaY_ || area.size.width != areaW_ || area.size.height != areaH_) {
        frameW_ = size.width, frameH_ = size.height;
        areaX_ = area.origin.x, areaY_ = area.origin.y, areaW_ = area.size.width, areaH_ = area.size.height;
        ReplayEvent e = record(ReplayEvent::Kind::Size, frame);
        e.size = size;
        e.area = area;
        add(e);
    }
    // The queue is only read here; nothing is taken from it.
    for (const vt::EventDispatcher::Queued& queued :
         vt::Director::getInstance()->getEventDispatcher()->queuedEvents()) {
        ReplayEvent e;
        e.frame = frame;
        if (queued.isKey) {
            e.kind = ReplayEvent::Kind::Key;
            e.a = static_cast<int>(queued.key);
            e.b = queued.pressed ? 1 : 0;
        } else {
            e.kind = ReplayEvent::Kind::Touch;
            e.a = static_cast<int>(queued.phase);
            e.b = queued.id;
            e.at = queued.location;
        }
        add(e);
    }
    // The usual step of 1/60 s is left out to keep the file small: a frame without a Step event
    // ran at that step, while one of 0.05 s gets its own.
    if (dt != static_cast<float>(1.0 / 60)) {
        ReplayEvent e = record(ReplayEvent::Kind::Step, frame);
        e.step = dt;
        add(e);
    }
    return dt;
}

void SessionRecorder::afterFrame() {
    vt::Director* director = vt::Director::getInstance();
    lastFrame_ = director->getTotalFrames();
    // Taken after every frame, though seldom written, so that finish() can record the state the
    // session ended in.
    last_ = GameDigest::current();
    // One check per second of game time, with a little slack for rounding in the summed steps.
    // After a jump, only one is written: with the next due at 3 and the clock at 5.2, it moves on
    // to 6.
    if (director->getTotalTime() + 1e-9 < nextCheck_) return;
    while (nextCheck_ <= director->getTotalTime() + 1e-9) nextCheck_ += 1;
    ReplayEvent e = record(ReplayEvent::Kind::Check, lastFrame_);
    e.digest = last_;
    add(e);
    checkedFrame_ = lastFrame_;
    // Leaves at most about a second of play in memory between checks.
    flush();
}

void SessionRecorder::hostTurn(const DesktopPlat::Turn& turn) {
    uint64_t frame = frameNow();
    if (turn.isMessage) {
        ReplayEvent e = record(ReplayEvent::Kind::Message, frame);
        e.a = turn.code;
        e.text = turn.argument;
        e.answer = turn.answer;
        add(e);
    }
    // Posts follow the message they came with; b marks those made during a message turn, and the
    // step field carries the delay.
    for (const DesktopPlat::Posted& posted : turn.posted) {
        ReplayEvent e = record(ReplayEvent::Kind::Post, frame);
        e.a = posted.type;
        e.b = turn.isMessage ? 1 : 0;
        e.step = posted.delay;
        e.text = posted.payload;
        add(e);
    }
}

// The game gets the real time either way; the reading is recorded so that a replay can give the
// same answer.
std::time_t SessionRecorder::recordClock() {
    std::time_t now = std::time(nullptr);
    if (g_active) {
        ReplayEvent e = record(ReplayEvent::Kind::Clock, frameNow());
        e.time = static_cast<int64_t>(now);
        g_active->add(e);
    }
    return now;
}

void SessionRecorder::add(const ReplayEvent& event) {
    // Nothing is worth keeping before the header: a session that never launched has no replay.
    if (launched_) bufferText(ReplayFile::formatEvent(event));
}

// Takes a record whole or not at all. With a limit of 1000, 900 written and 80 waiting, a record
// of 30 would make 1010: the 80 are flushed and recording stops for good, so no shorter record can
// follow a gap.
void SessionRecorder::bufferText(const std::string& text) {
    if (fd_ < 0 || stopped_) return;
    if (written_ + static_cast<size_t>(g_used) + text.size() > maxBytes_) {
        flush();
        stopped_ = true;
        return;
    }
    if (static_cast<size_t>(g_used) + text.size() > kBufferSize) flush();
    // Too big for the buffer even when empty, so it goes straight to the file. The flush above has
    // already sent what came before, which keeps the order.
    if (text.size() > kBufferSize) {
        if (!writeAll(fd_, text.data(), text.size())) failed_ = stopped_ = true;
        written_ += text.size();
        return;
    }
    std::memcpy(g_buffer + g_used, text.data(), text.size());
    g_used = static_cast<std::sig_atomic_t>(static_cast<size_t>(g_used) + text.size());
}

void SessionRecorder::flush() {
    size_t used = static_cast<size_t>(g_used);
    if (fd_ < 0 || used == 0) return;
    if (!writeAll(fd_, g_buffer, used)) {
        if (!failed_) vt::report("cannot write the replay %s; recording stops", path_.c_str());
        failed_ = stopped_ = true;
    }
    written_ += used;
    // Cleared only after the write, so a signal arriving during it still finds the text.
    g_used = 0;
}

// May be called again: with the file already closed it just returns the earlier result.
bool SessionRecorder::finish() {
    if (fd_ < 0) return !failed_;
    if (launched_) {
        // Skipped when the last frame already has its check, so the same digest is not written
        // twice.
        if (checkedFrame_ != lastFrame_) {
            ReplayEvent check = record(ReplayEvent::Kind::Check, lastFrame_);
            check.digest = last_;
            add(check);
        }
        add(record(ReplayEvent::Kind::End, lastFrame_));
    }
    flush();
    // Closing can bring up a write error that was held back, so it counts as a failure too.
    if (::close(fd_) != 0 && !failed_) {
        vt::report("cannot write the replay %s", path_.c_str());
        failed_ = true;
    }
    fd_ = -1;
    g_fd = -1;
    // A recorder that was never attached must not take the clock away from one that is.
    if (g_active == this) {
        g_active = nullptr;
        DataHelper::setTimeSource(nullptr);
    }
    return !failed_;
}

void SessionRecorder::onFatalSignal(int signal, siginfo_t* info, void* /*context*/) {
    // Async-signal-safe calls only: the buffer and a note prepared beforehand.
    int fd = g_fd;
    if (fd >= 0) {
        // Cleared before writing, so a second fault inside this handler does not write the buffer
        // again.
        g_fd = -1;
        size_t used = static_cast<size_t>(g_used);
        if (used > kBufferSize) used = kBufferSize;
        // The note names the replay, so it is printed only when the rest of the replay was
        // written.
        if (writeAll(fd, g_buffer, used)) writeAll(STDERR_FILENO, g_crashNote, g_crashNoteLength);
    }
    // Whoever handled the signal before (the default, or a sanitizer's report) has it now: a fault
    // happens again as this returns, a signal that was sent is sent again.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) sigaction(signal, &g_previous[i], nullptr);
    // A code of zero or less means the signal was sent, as by kill() or abort(), and would not
    // recur on return.
    if (!info || info->si_code <= 0) std::raise(signal);
}

void SessionRecorder::catchFatalSignals() {
    struct sigaction action {};
    action.sa_sigaction = &SessionRecorder::onFatalSignal;
    // SA_SIGINFO supplies the code tested above; SA_NODEFER leaves the signal unblocked, so the
    // raise() there reaches the earlier handler at once.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &action, &g_previous[i]);
}

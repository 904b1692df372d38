/*
 * Plays a recorded session back through the running game and compares the two. The constructor
 * sorts the recording into queues and puts the in-memory store, recorded host and recorded clock
 * in place; attach then hooks the launch and both ends of a frame. Before a frame the due input is
 * fed in, during it the game's host messages are matched in order against the recorded ones, and
 * after it the state digest is checked. The first mismatch is kept as text, which asks the run to
 * quit and decides the exit code.
 */
#include "app/SessionReplayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/SessionApplication.h"
#include "app/Version.h"
#include "bridge/QuorBridge.h"
#include "data/DataHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "host/DesktopPlat.h"
#include "host/RecordedHost.h"

namespace {

// The host callback and the static clock function reach the replayer through this pointer. While
// it is null the callback answers with an empty string and the clock gives the system time.
SessionReplayer* g_replayer = nullptr;

// Keeps a report on one short line: 60 bytes pass unchanged, while 61 become the first 57 plus
// three dots, 60 again.
std::string clip(const std::string& text) {
    return text.size() <= 60 ? text : text.substr(0, 57) + "...";
}

}  // namespace

SessionReplayer::SessionReplayer(ReplayFile file) : file_(std::move(file)) {
    using Kind = ReplayEvent::Kind;
    for (ReplayEvent& e : file_.events) {
        // Moved into the queue that plays it: a long recording is held once.
        switch (e.kind) {
            case Kind::Message:
                host_.push_back(std::move(e));
                break;
            // A post with b set stays behind the message it followed, to go out with that
            // message's answer; the others wait in the feed for their frame.
            case Kind::Post:
                (e.b ? host_ : feed_).push_back(std::move(e));
                break;
            case Kind::Clock:
                clock_.push_back(e.time);
                break;
            case Kind::Check:
                checks_.push_back(std::move(e));
                break;
            case Kind::End:
                break;
            default:
                feed_.push_back(std::move(e));
                break;
        }
    }
    // Both start at the recording's length. attach may lower target_, while recorded_ keeps the
    // full count for the closing line.
    recorded_ = target_ = file_.frames();
    ended_ = file_.ended();
    file_.events.clear();
    file_.events.shrink_to_fit();
    g_replayer = this;
    vt::KeyValueStore::useInMemory(file_.store);
    // Every answer and callback of the host is the recorded one.
    QuorBridge::setInstance(new RecordedHost([](int code, const std::string& argument) {
        return g_replayer ? g_replayer->answer(code, argument) : std::string();
    }));
    DataHelper::setTimeSource(&SessionReplayer::replayClock);
}

// A replayer that is no longer the registered one leaves the pointer and time source alone, since
// they serve a newer one.
SessionReplayer::~SessionReplayer() {
    if (g_replayer != this) return;
    g_replayer = nullptr;
    DataHelper::setTimeSource(nullptr);
}

void SessionReplayer::attach(SessionApplication& app, vt::PlatformOptions& platform, int frames) {
    app_ = &app;
    // With 600 recorded frames, a limit of 100 gives a target of 100; 0, a negative number or 900
    // leaves 600.
    if (frames > 0 && static_cast<uint64_t>(frames) < target_) target_ = static_cast<uint64_t>(frames);
    platform.windowWidth = file_.frameWidth;
    platform.windowHeight = file_.frameHeight;
    platform.liveInput = false;
    // The loop's own bound, should the game stop stepping: the replay's last frame ends it first.
    platform.frames = static_cast<int>(std::clamp<uint64_t>(target_, 1, 1u << 30));
    app.onLaunch = [this] { launch(); };
    platform.frameStep = [this](float dt) { return frameStep(dt); };
    platform.afterFrame = [this] { afterFrame(); };
}

void SessionReplayer::resize(const vt::Size& size, const vt::Rect& area) {
    vt::resizeFrame(static_cast<int>(size.width), static_cast<int>(size.height));
    // A window on a high-density screen may have given other pixels than asked for: the view has the
    // recorded ones regardless, so that what the game reads of it is what it read.
    vt::View* view = vt::Director::getInstance()->getView();
    if (view->getFrameSize().width != size.width || view->getFrameSize().height != size.height)
        view->setFrameSize(size.width, size.height);
    view->setShownArea(area);
}

void SessionReplayer::launch() {
    resize(vt::Size(static_cast<float>(file_.frameWidth), static_cast<float>(file_.frameHeight)), vt::Rect());
    vt::seedRandom(file_.randomSeed);
    vt::seedArc4random(file_.arc4Seed);
    // seed48 takes its 48 bits as three 16-bit words, lowest first: 0x123456789ABC becomes 0x9ABC,
    // 0x5678, 0x1234.
    unsigned short state[3] = {static_cast<unsigned short>(file_.lrand48State & 0xFFFF),
                               static_cast<unsigned short>((file_.lrand48State >> 16) & 0xFFFF),
                               static_cast<unsigned short>((file_.lrand48State >> 32) & 0xFFFF)};
    seed48(state);
}

float SessionReplayer::frameStep(float dt) {
    using Kind = ReplayEvent::Kind;
    vt::Director* director = vt::Director::getInstance();
    uint64_t frame = director->getTotalFrames();
    // The measured step is dropped, so the machine's speed can't alter the game. A frame without a
    // Step event runs at 1/60 s.
    dt = static_cast<float>(1.0 / 60);
    vt::EventDispatcher* input = director->getEventDispatcher();
    // Events go out in recorded order, and one whose frame has already passed is still delivered
    // rather than blocking those behind it.
    while (!feed_.empty() && feed_.front().frame <= frame) {
        const ReplayEvent& e = feed_.front();
        switch (e.kind) {
            case Kind::Touch:
                input->queueTouch(static_cast<vt::EventDispatcher::TouchPhase>(e.a), e.b, e.at);
                break;
            case Kind::Key:
                input->queueKey(static_cast<vt::KeyCode>(e.a), e.b != 0);
                break;
            case Kind::App:
                if (app_) app_->deliverAppEvent(e.a);
                break;
            case Kind::Size:
                resize(e.size, e.area);
                break;
            case Kind::Step:
                dt = e.step;
                break;
            case Kind::Post:
                post(e);
                break;
            default:
                break;
        }
        // e refers to the queue's front, so the event is removed after its handling is done.
        feed_.pop_front();
    }
    return dt;
}

void SessionReplayer::afterFrame() {
    vt::Director* director = vt::Director::getInstance();
    uint64_t frame = director->getTotalFrames();
    played_ = frame;
    // Checks due by this frame are compared with the state as it is now. The loop ends at the
    // first difference, because everything after it would differ as a consequence.
    while (!diverged() && !checks_.empty() && checks_.front().frame <= frame) {
        std::string what = GameDigest::current().differences(checks_.front().digest);
        if (!what.empty()) differ(frame, what);
        checks_.pop_front();
    }
    if (frame >= target_) vt::requestQuit(diverged() ? 1 : 0);
}

// Answers a game message with the recorded reply, provided it is the next one in the recording.
// After a divergence the game gets empty answers until it quits, and the queue is left as it is.
std::string SessionReplayer::answer(int code, const std::string& argument) {
    uint64_t frame = vt::Director::getInstance()->getTotalFrames();
    if (diverged()) return "";
    if (host_.empty() || host_.front().kind != ReplayEvent::Kind::Message) {
        differ(frame, "the game sent host message " + std::to_string(code) + " after the recording's last");
        return "";
    }
    // Copied because pop_front destroys the original, while its text and answer are needed below.
    ReplayEvent message = host_.front();
    host_.pop_front();
    // Code and argument must both match exactly; the recorded frame appears in the report but
    // takes no part in the comparison.
    if (message.a != code || message.text != argument) {
        differ(frame, "the game sent host message " + std::to_string(code) + " '" + clip(argument) +
                          "' where the recording has " + std::to_string(message.a) + " '" +
                          clip(message.text) + "' (frame " + std::to_string(message.frame) + ")");
        return "";
    }
    // The posts directly behind a message are scheduled before its answer returns, up to the next
    // message.
    while (!host_.empty() && host_.front().kind == ReplayEvent::Kind::Post) {
        post(host_.front());
        host_.pop_front();
    }
    return message.answer;
}

// The callback holds its own copy of type and payload, as callers drop the event from its queue
// right afterwards.
void SessionReplayer::post(const ReplayEvent& event) {
    // Through the live host's own delivery, so the scheduler runs it exactly where it ran.
    DesktopPlat::deliverOnMainThread(event.step,
                                     [type = event.a, payload = event.text] { onInvokeGame(type, payload); });
}

// The first difference wins; later calls return without touching the text.
void SessionReplayer::differ(uint64_t frame, const std::string& what) {
    if (diverged()) return;
    char when[64];
    std::snprintf(when, sizeof when, "frame %llu (%.2f s of game time)",
                  static_cast<unsigned long long>(frame), vt::Director::getInstance()->getTotalTime());
    divergence_ = std::string("differs at ") + when + ": " + what;
    vt::requestQuit(1);
}

int SessionReplayer::conclude() const {
    if (diverged()) {
        std::printf("replay: %s\n", divergence_.c_str());
        return 1;
    }
    uint64_t recorded = recorded_;
    // With 600 recorded and a target of 100, stopping at frame 40 prints "40 of 600" as stopped,
    // and reaching 100 prints "100 of 600" as a match.
    if (played_ < target_) {
        std::printf("replay: matches until it was stopped (%llu of %llu frames)\n",
                    static_cast<unsigned long long>(played_), static_cast<unsigned long long>(recorded));
    } else if (target_ < recorded) {
        std::printf("replay: matches (%llu of %llu frames)\n", static_cast<unsigned long long>(played_),
                    static_cast<unsigned long long>(recorded));
    } else {
        std::printf("replay: matches (%llu frames%s)\n", static_cast<unsigned long long>(played_),
                    ended_ ? "" : "; the recording stops there");
    }
    return 0;
}

// Each call uses up one recorded time, so the game must ask as often as it did when recorded. Once
// the queue is empty the last time repeats, or 0 if none was recorded.
std::time_t SessionReplayer::replayClock() {
    if (!g_replayer) return std::time(nullptr);
    SessionReplayer& r = *g_replayer;
    if (!r.clock_.empty()) {
        r.lastClock_ = r.clock_.front();
        r.clock_.pop_front();
    }
    return static_cast<std::time_t>(r.lastClock_);
}

int SessionReplayer::play(const CommandLine& options) {
    ReplayFile file;
    std::string error;
    if (!file.load(options.replay, error)) {
        vt::report("%s", error.c_str());
        return 2;
    }
    if (file.version != kGameVersion && !options.replayAnyVersion) {
        vt::report(
            "the replay '%s' was recorded by version %s, this is %s (--replay-any-version plays it anyway)",
            options.replay.c_str(), file.version.c_str(), kGameVersion);
        return 2;
    }
    vt::PlatformOptions platform = options.platformOptions();
    // Fast by default: no window, and no GL unless a picture is wanted.
    platform.headless = !options.window;
    // A plain replay runs without GL. Asking for a screenshot or passing the headless option keeps
    // GL unless noGL is set too, and a window keeps it regardless.
    platform.noGL = platform.headless && (options.noGL || (!options.headless && options.screenshot.empty()));
    platform.windowIcon = vt::FileUtils::getInstance()->fullPathForFilename(AppDelegate::kIcon);
    if (options.window && !options.mute) vt::AudioEngine::setBackend(vt::SdlAudioBackend::create());

    // Built before the game objects, so that they find the recorded store, host and clock in
    // place, and destroyed after them.
    SessionReplayer replayer(std::move(file));
    AppDelegate game;
    SessionApplication session(game.application());
    replayer.attach(session, platform, options.frames);
    vt::quitOnSignals();
    int code = vt::runApplication(session, platform);
    vt::KeyValueStore::closeInstance();
    // A divergence decides the exit code over whatever the run returned; after a match, a nonzero
    // run code is passed on.
    int verdict = replayer.conclude();
    // A window that could not open, or a screenshot not written, is the run's own failure.
    return code != 0 && verdict == 0 && !replayer.diverged() ? code : verdict;
}

// The desktop host: its options, the offline answers, the callbacks' delivery and the host log.
#include "host/DesktopPlat.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "bridge/HostCodes.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "host/HostLog.h"

// ---- options and construction ---------------------------------------------------------------------

bool DesktopPlat::configure(const std::string& mode, const std::string& logPath,
                            const std::string& friendsPath) {
    // An unknown mode leaves the installed bridge as it was.
    if (mode != "offline" && mode != "demo") return false;
    QuorBridge::setInstance(new DesktopPlat(Options{mode, logPath, friendsPath}));
    return true;
}

DesktopPlat::DesktopPlat(Options opts)
    : options(std::move(opts)),
      hostLog(std::make_shared<HostLog>(options.logPath)),
      alive(std::make_shared<int>(0)) {
    deliver = &DesktopPlat::deliverOnMainThread;
    clock = [] { return vt::Director::getInstance()->getTotalTime(); };
    if (options.mode == "demo") loadState();
}

// Dropping alive expires the weak pointers in callbacks still waiting, so their bookkeeping is
// skipped; the log lives on through the copies they hold.
DesktopPlat::~DesktopPlat() = default;

void DesktopPlat::deliverOnMainThread(float delay, std::function<void()> fn) {
    vt::Scheduler* scheduler = vt::Director::getInstance()->getScheduler();
    if (delay <= 0) {
        scheduler->performFunctionInMainThread(std::move(fn));
        return;
    }
    // Timers need a target and a key; these belong to no node, so no node's pause holds them up.
    static char target;
    static unsigned sequence = 0;
    scheduler->scheduleOnce([fn = std::move(fn)](float) { fn(); }, &target, delay,
                            "DesktopPlat.callback." + std::to_string(++sequence));
}

bool DesktopPlat::isLogWritten() const {
    return hostLog->isWritten();
}

void DesktopPlat::initQuor(void* /*context*/) {}

// Applies to callbacks sent from now on; those already handed over stay with the earlier function.
void DesktopPlat::setDeliver(Deliver d) {
    deliver = std::move(d);
}

// Callbacks already sent carry a copy of the earlier clock and keep using it.
void DesktopPlat::setClock(std::function<double()> c) {
    clock = std::move(c);
}

// ---- messages -------------------------------------------------------------------------------------

std::string DesktopPlat::invokeQuor(int code, std::string argument) {
    Turn current{true, code, argument, "", {}};
    if (observer) turn = &current;
    std::string answer;
    if (code == HostMsg::kLoadingDone) {
        sendCallback(HostCallback::kLoadingDone, "", 0);
    } else if (code == HostMsg::kBack) {
        // Back that nothing in the game took leaves the app. On the desktop, once confirmed by a second
        // Back, that ends the program, which then closes the store like any other way out. A page cannot
        // close itself: it goes back in the browser's history past its own entry, as a page does, and
        // keeps running while it stays.
#ifdef __EMSCRIPTEN__
        EM_ASM({
            if (Module.vtLeave) Module.vtLeave();
        });
#else
        if (leaving.back()) vt::requestQuit(0);
#endif
    } else if (code == HostMsg::kPlayShown) {
        // The home page gave way to the mini-game or a round: a Back from there was not the second one.
        leaving.dismiss();
        if (options.mode == "demo") answer = demoAnswer(code, argument);
    } else if (code == HostMsg::kFbLogin && options.mode != "demo") {
        // No Facebook here: the login fails at once, so the screen that asked can go on without it.
        sendCallback(HostCallback::kFbLogin, "false", 0);
    } else if (options.mode == "demo") {
        answer = demoAnswer(code, argument);
    }
    hostLog->message(clock(), code, argument, answer);
    if (turn) {
        turn = nullptr;
        current.answer = answer;
        observer(current);
    }
    return answer;
}

void DesktopPlat::sendCallback(int type, const std::string& payload, float delay,
                               std::function<void()> before) {
    if (turn)
        turn->posted.push_back({delay, type, payload});
    else if (observer)
        observer(Turn{false, 0, "", "", {{delay, type, payload}}});
    std::weak_ptr<int> bridgeAlive = alive;
    deliver(delay,
            [hostLog = hostLog, clock = clock, type, payload, bridgeAlive, before = std::move(before)] {
                // The host's own bookkeeping only while it still exists; the callback is delivered
                // regardless.
                if (before && !bridgeAlive.expired()) before();
                hostLog->callback(clock(), type, payload);
                onInvokeGame(type, payload);
            });
}

// The bridge singleton and the inbound handler slot.
#include "host/QuorBridge.h"

#include "engine/jni/JniHelper.h"
#include "host/AndroidPlat.h"
#include "host/DesktopPlat.h"

// One slot for the whole program: installing a handler replaces the last one, and until then it is
// empty.
std::function<std::string(int, std::string)> gameSetFunc;

QuorBridge* QuorBridge::sInsTance = nullptr;

// The host is chosen once, on the first call: a Java VM registered later does not change it, so it
// must be there before anyone asks.
QuorBridge* QuorBridge::getInstance() {
    if (!sInsTance) {
        if (vt::JniHelper::getJavaVM()) {
            sInsTance = new AndroidPlat();
        } else {
            sInsTance = new DesktopPlat(DesktopPlat::getOptions());
        }
    }
    return sInsTance;
}

// Takes ownership of a bridge made with new. Passing the current one must do nothing, or it would
// be deleted while still installed. After null, the next getInstance() builds a default host
// again.
void QuorBridge::setInstance(QuorBridge* bridge) {
    if (bridge == sInsTance) return;
    delete sInsTance;
    sInsTance = bridge;
}

// The returned function looks the slot up at each call, so it may be taken before a handler is
// installed.
std::function<std::string(int, std::string)> QuorBridge::getOnInvokeGame() {
    return [](int type, std::string payload) { return onInvokeGame(type, std::move(payload)); };
}

void QuorBridge::setOnInvokeGame(std::function<std::string(int, std::string)> handler) {
    gameSetFunc = std::move(handler);
}

std::string onInvokeGame(int type, std::string payload) {
    if (!gameSetFunc) return "";
    // A copy, so a handler that installs another one does not destroy itself mid-call.
    auto handler = gameSetFunc;
    return handler(type, std::move(payload));
}

// The bridge slot and the inbound handler slot. Which host fills the slot is the program's choice (the
// desktop host) or the JVM entry point's (the Android one); this file knows neither.
#include "bridge/QuorBridge.h"

namespace {

// Answers "" to everything: a game without a host, as the protocol allows.
class NullBridge : public QuorBridge {
public:
    void initQuor(void* /*context*/) override {}
    std::string invokeQuor(int /*code*/, std::string /*argument*/) override { return ""; }
};

}  // namespace

std::function<std::string(int, std::string)> gameSetFunc;

QuorBridge* QuorBridge::sInsTance = nullptr;

QuorBridge* QuorBridge::getInstance() {
    if (!sInsTance) sInsTance = new NullBridge();
    return sInsTance;
}

void QuorBridge::setInstance(QuorBridge* bridge) {
    if (bridge == sInsTance) return;
    delete sInsTance;
    sInsTance = bridge;
}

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

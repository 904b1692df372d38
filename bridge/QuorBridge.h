// The one channel to the app's host half: outbound messages (a code and a string, answered at once by a
// string) and the inbound callback handler that the native entry points call into. It depends on nothing
// of the game, so every folder from data up may send through it.
#pragma once

#include <functional>
#include <string>

class QuorBridge {
public:
    virtual ~QuorBridge() = default;

    virtual void initQuor(void* context) = 0;
    // Sends one host message and returns the answer; "" means no or not available. Blocks until answered.
    virtual std::string invokeQuor(int code, std::string argument) = 0;

    // The installed host; until one is installed, a bridge that answers "" to every message.
    static QuorBridge* getInstance();
    // Replaces the bridge and takes ownership of it, deleting the previous one; null puts the silent
    // default back. The program installs the desktop host, JNI_OnLoad the Android one, tests their own.
    static void setInstance(QuorBridge* bridge);

    // A function object that forwards to onInvokeGame.
    static std::function<std::string(int, std::string)> getOnInvokeGame();
    // Installs the game's callback handler, replacing any earlier one.
    static void setOnInvokeGame(std::function<std::string(int, std::string)> handler);

protected:
    QuorBridge() = default;

private:
    static QuorBridge* sInsTance;
};

// The game's handler for host callbacks; empty until the game installs it at start-up.
extern std::function<std::string(int, std::string)> gameSetFunc;

// "" while no handler is installed, otherwise the handler's answer.
std::string onInvokeGame(int type, std::string payload);

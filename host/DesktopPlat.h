// The host bridge on the desktop, where no Java app half exists. "offline" answers "" to every message,
// sends callback 1 in reply to message 1, which is all a complete game needs, and fails a Facebook login
// (768) at once; message 10 (Back on the home page) asks for a second Back and then ends the program, in
// both. "demo" simulates the app half
// (Facebook login, friends ranking, invitations, pictures, rewarded videos, shares, likes, the rating
// prompt, a promotion icon), keeping its state in the data folder. Callbacks always arrive later, on the
// main thread through the scheduler, never from inside invokeQuor. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/QuorBridge.h"
#include "host/LeaveConfirm.h"

class HostLog;

class DesktopPlat : public QuorBridge {
public:
    struct Options {
        std::string mode = "offline";  // "offline" or "demo"
        std::string logPath;           // --host-log: one JSON object a line per message and callback
        std::string friendsPath;       // --host-friends: the friends payload (a JSON array), sent as it is
    };

    // The options of --host, --host-log and --host-friends. Replaces the current bridge with a desktop host
    // that uses them. False, changing nothing, for an unknown mode.
    static bool configure(const std::string& mode, const std::string& logPath,
                          const std::string& friendsPath);

    explicit DesktopPlat(Options options);
    ~DesktopPlat() override;

    void initQuor(void* context) override;
    std::string invokeQuor(int code, std::string argument) override;

    // Runs fn on the main thread after delay seconds. The default goes through the Director's scheduler.
    using Deliver = std::function<void(float delay, std::function<void()> fn)>;
    void setDeliver(Deliver deliver);
    // Game seconds for the host log; Director::getTotalTime by default.
    void setClock(std::function<double()> clock);

    // A callback from the host, delivered as its own are (later, on the main thread, logged): scripted runs.
    void postCallback(int type, const std::string& payload, float delay = 0) {
        sendCallback(type, payload, delay);
    }

    // What the host told the game, for a session recording: a message's answer with the callbacks that
    // message posted, or a callback posted outside any message (a script's). A replay posts them again
    // through deliverOnMainThread.
    struct Posted {
        float delay;
        int type;
        std::string payload;
    };
    struct Turn {
        bool isMessage = false;
        int code = 0;
        std::string argument, answer;
        std::vector<Posted> posted;
    };
    void setObserver(std::function<void(const Turn&)> observer) { this->observer = std::move(observer); }
    // The default delivery: at the scheduler phase of the next frame, or once after delay seconds.
    static void deliverOnMainThread(float delay, std::function<void()> fn);

    // False once the host log could not be opened or a line of it could not be written (said on stderr).
    bool isLogWritten() const;

    // The demo's player and its friends.
    static constexpr const char* kPlayerUid = "100000";

    // What the demo host remembers between runs, in host-demo.json in the data folder.
    struct State {
        bool loggedIn = false;
        int roundsOver = 0;
        int bestScore = 0;
        int invites = 0;
        int fbLikes = 0;
        int twLikes = 0;
        int shares = 0;
        int videos = 0;
    };
    // Reads the state file's text into out; false with out unchanged when it is not a state (damaged, too
    // long or too deep). Members missing or of another type keep their value.
    static bool parseState(const std::string& text, State& out);

private:
    std::string demoAnswer(int code, const std::string& argument);
    // before runs just ahead of the delivery, if this bridge still exists then: the host's own bookkeeping.
    void sendCallback(int type, const std::string& payload, float delay, std::function<void()> before = {});
    std::string friendsPayload();
    std::string picturePath(const std::string& id);
    std::string promoIconPath();
    std::string statePath() const;
    void loadState();
    void saveState();

    Options options;
    State state;
    LeaveConfirm leaving;
    // Ids whose picture was fetched (777); 778 answers only for these, as a real host would.
    std::set<std::string> fetchedPictures;
    // Shared with callbacks still waiting for delivery, which may outlive the bridge that sent them.
    std::shared_ptr<HostLog> hostLog;
    // Pending callbacks hold it weakly to tell whether this bridge still exists.
    std::shared_ptr<int> alive;
    Deliver deliver;
    std::function<double()> clock;
    std::function<void(const Turn&)> observer;
    // Set while a message is answered: the callbacks it posts join its turn.
    Turn* turn = nullptr;
};

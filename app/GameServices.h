// The game's services: the singletons that outlive every scene. start() brings them up in the order they
// lean on one another and end() takes them down in reverse, so that the next game (a test's, or the
// program's next run in the same process) finds nothing of an earlier one. The scene graph and the
// engine's frame loop are the platform's and are left alone. Main thread only.
#pragma once

#include <string>

class QuorBridge;

class GameServices {
public:
    // Ends what an earlier game left, then in order: the data folder `dataDir` ("" for the default), the
    // host `host` (taken over; null keeps the silent bridge for a caller that installs its own), the stored
    // values, the progress, the audio switchboard and the receiver of host callbacks. The store opens on
    // first use, in the new folder; the progress is read by Config::loadDate, after the host is in place.
    static void start(const std::string& dataDir = "", QuorBridge* host = nullptr);

    // In reverse, whatever of it exists: the main scene and the routes to it, the screen geometry, the
    // callback receiver, the audio switchboard with the audio engine, the progress, the stored values and
    // their clock, the host with the game's callback handler, the store (closed, its log in its main file),
    // and the file lookup's data folder, search paths and reported names.
    static void end();
};

// The vantorra program: reads the command line, sets up the data folder, content tree, audio and host,
// then hands the game's application object to the platform.
#include <fcntl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/GameServices.h"
#include "app/PageHooks.h"
#include "app/ReplayFolder.h"
#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "app/SessionApplication.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplayer.h"
#include "data/GameIds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "host/DesktopPlat.h"

namespace {

// stat follows symbolic links, so a link to a folder counts as one. A path that cannot be looked
// up gives false.
bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One JSON line a commit phase: {"written":false|true,"set":{key:text or null}}. Each line is one write(2),
// so a killed program leaves whole lines behind, up to the last phase it reached.
bool logStoreCommits(const std::string& path) {
    // Truncating starts the log afresh at each launch, appending puts each write at the end, and
    // close-on-exec keeps the descriptor out of programs started from this one.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The observer holds the descriptor by value and it stays open after this function returns,
    // since commits may come until the store is closed.
    vt::KeyValueStore::setCommitObserver([fd](bool written, const vt::KeyValueStore::Entries& entries) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        w.StartObject();
        w.Key("written");
        w.Bool(written);
        w.Key("set");
        w.StartObject();
        for (const auto& [key, value] : entries) {
            // Passing the length keeps a key or value with a zero byte in it whole.
            w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
            if (value)
                w.String(value->c_str(), static_cast<rapidjson::SizeType>(value->size()));
            else
                w.Null();
        }
        w.EndObject();
        w.EndObject();
        std::string line = std::string(buffer.GetString()) + "\n";
        // A short write counts as a failure. It is reported on stderr and the observer returns as
        // usual.
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::fprintf(stderr, "vantorra: cannot write the store log\n");
    });
    return true;
}

// --record FILE, else the data folder's replays unless --no-replays. False only when --record's file cannot
// be written; the data folder's failing costs this session's replay alone.
bool startRecording(SessionRecorder& recorder, const CommandLine& options, SessionApplication& session,
                    vt::PlatformOptions& platform) {
    std::string path = options.record;
    const std::string folder = vt::FileUtils::getInstance()->getWritablePath();
    if (path.empty() && !options.noReplays && !folder.empty()) path = ReplayFolder::newSession(folder);
    if (path.empty()) return true;
    size_t bound = options.record.empty() ? ReplayFolder::kMaxSessionBytes : SessionRecorder::kUnbounded;
    if (!recorder.open(path, bound)) {
        if (!options.record.empty()) return false;
        vt::report("cannot keep a replay of this session in %s", path.c_str());
        return true;
    }
    recorder.attach(session, platform, dynamic_cast<DesktopPlat*>(QuorBridge::getInstance()), options.host);
    return true;
}

// Returns the code it is given, so main can report and leave in one statement. main uses 2 for
// options it cannot carry out and 1 for a missing content tree or a folder in use.
int fail(const std::string& message, int code) {
    vt::report("%s", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    vt::setProgramName(kProgramName);
    CommandLine options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) return fail(error, 2);
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }

    GameServices::start(options.dataDir);
    vt::FileUtils* files = vt::FileUtils::getInstance();
    if (!options.resources.empty()) {
        if (!isDirectory(options.resources))
            return fail("--resources: '" + options.resources + "' is not a folder", 2);
        files->addSearchPath(options.resources, true);
    }
    // The logo skeleton stands for the whole tree: without it there is nothing to show.
    if (!files->isFileExist("external/common/logo5.json")) {
        std::string looked;
        for (const std::string& path : files->getSearchPaths()) looked += "\n  " + path;
        return fail("no content tree found; looked in:" + looked +
                        "\nbuild it with 'cmake --build build' or pass --resources DIR",
                    1);
    }
    if (!options.replay.empty()) {
        // A replay brings its own progress and host; nothing of the data folder is used.
        int code = SessionReplayer::play(options);
        GameServices::end();
        return code;
    }
    DataFolderLock lock;
    if (const std::string folder = files->getWritablePath(); !folder.empty()) {
        switch (lock.acquire(folder, error)) {
            case DataFolderLock::Result::Held:
                break;
            case DataFolderLock::Result::Busy:
                return fail(
                    "another copy of the game is using " + folder + "; only one can run on it at a time", 1);
            case DataFolderLock::Result::Failed:
                return fail("cannot lock the data folder (" + error + "); only one copy may use it at a time",
                            1);
        }
    }
    if (!options.storeLog.empty() && !logStoreCommits(options.storeLog))
        return fail("cannot write the store log '" + options.storeLog + "'", 2);

    if (!options.mute && !options.headless) vt::AudioEngine::setBackend(vt::SdlAudioBackend::create());
    if (!DesktopPlat::configure(options.host, options.hostLog, options.hostFriends))
        return fail("cannot start the '" + options.host + "' host", 2);

    ScriptRunner script;
    bool scripted = !options.script.empty();
    if (scripted && !script.load(options.script, error)) return fail(error, 2);
    script.onScreenshot = [](const std::string& file) { vt::requestScreenshot(file); };
    script.onDump = [](const std::string& file) {
        if (!SceneDump::write(file, vt::Director::getInstance()->getRunningScene())) {
            vt::report("cannot write the dump '%s'", file.c_str());
            vt::reportOutputFailure();
        }
    };
    script.onCallback = [](int type, const std::string& payload) {
        if (auto* host = dynamic_cast<DesktopPlat*>(QuorBridge::getInstance()))
            host->postCallback(type, payload);
    };

    Autoplay player(options.autoplaySeed);
    player.maxRounds = options.rounds;
    player.maxFloors = options.floors;
    if (options.blunders >= 0) player.blunderChance = options.blunders / 100.0;
    player.onDone = [] { vt::requestQuit(0); };

    vt::PlatformOptions platform = options.platformOptions();
    platform.windowIcon = files->fullPathForFilename(AppDelegate::kIcon);
    if (scripted || options.autoplay) {
        platform.beforeFrame = [&script, &player, scripted, &options] {
            if (scripted) {
                script.tick(vt::Director::getInstance()->getTotalTime());
                if (script.isQuitRequested()) vt::requestQuit(0);
            }
            if (options.autoplay) player.tick();
        };
    }
    AppDelegate app;
    SessionApplication session(app.application());
    SessionRecorder recorder;
    if (!startRecording(recorder, options, session, platform))
        return fail("cannot write the replay '" + options.record + "'", 1);
    vt::quitOnSignals();
    vt_page_started();
    int code = vt::runApplication(session, platform);
    if (!recorder.finish() && !options.record.empty()) code = code == 0 ? 1 : code;
    if (options.autoplay) player.log(player.summary());
    if (auto* host = dynamic_cast<DesktopPlat*>(QuorBridge::getInstance()); host && !host->isLogWritten())
        code = code == 0 ? 1 : code;
    // Every way out comes through here (quit, window closed, Back on the home page, SIGINT, SIGTERM):
    // the services end, and with them the store, whose log goes into its main file before the process ends.
    GameServices::end();
    lock.release();
    if (int signal = vt::quitSignal()) {
        // Ended as the signal asked, so whoever sent it sees it did.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return code;
}

// The vantorra program: reads the command line, sets up the data folder, content tree, audio and host,
// then hands the game's application object to the platform.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/DesktopPlat.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "vantorra: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) return fail(error, 2);
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }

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
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);

    if (!options.mute && !options.headless) vt::AudioEngine::setBackend(vt::SdlAudioBackend::create());
    if (!DesktopPlat::configure(options.host, options.hostLog, options.hostFriends))
        return fail("cannot start the '" + options.host + "' host", 2);

    ScriptRunner script;
    bool scripted = !options.script.empty();
    if (scripted && !script.load(options.script, error)) return fail(error, 2);
    script.onScreenshot = [](const std::string& file) { vt::requestScreenshot(file); };
    script.onDump = [](const std::string& file) {
        if (!SceneDump::write(file, vt::Director::getInstance()->getRunningScene()))
            std::fprintf(stderr, "vantorra: cannot write the dump '%s'\n", file.c_str());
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
    int code = vt::runApplication(app.application(), platform);
    if (options.autoplay) player.log(player.summary());
    return code;
}

// The game in a real X window (an Xvfb of the test's own): resized by a window manager, the whole
// laid-out home page stays in it; F11 without a window manager covers the screen and comes back to the
// same picture. Each run is bounded by a frame cap and by frames allowed for every step.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainScene.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameLayer.h"
#include "hud/CoinWidget.h"
#include "hud/MenuLayer.h"
#include "scenery/BackGroundLayer.h"
#include "support/MainSceneApp.h"
#include "support/RecordingBridge.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/XServer.h"
#include "ui/SmartButton.h"
#include "ui/VisibleHelper.h"

namespace {

using vt::Rect;
using vt::Size;
using vt::Vec2;
using vt::testing::XServer;

// One step of a run: once `ready` holds, `act` runs and the next step waits; a step that is not ready
// within its frames fails the run.
struct Step {
    const char* what;
    std::function<bool()> ready;
    std::function<void()> act;
    int frames = 600;
};

// The window the game launches in: a 9:16 or a 3:4 one.
struct Launch {
    int width, height;
    const char* name;
};
// Said by size, not by its bytes (a pointer's among them), so the discovered tests keep their names.
void PrintTo(const Launch& l, std::ostream* out) {
    *out << l.width << "x" << l.height;
}

class RealWindowTest : public vt::testing::MainSceneAppTest, public ::testing::WithParamInterface<Launch> {
protected:
    // Starts the X server; false (the test then skips or fails) when it cannot.
    bool startX(bool windowManager) {
        std::string missing = XServer::missingTool(windowManager);
        if (!missing.empty()) {
            skipped =
                "no " + missing + " on PATH: the real-window tests need Xvfb, openbox, xdotool and xprop";
            return false;
        }
        return x.start(kScreenWidth, kScreenHeight, windowManager);
    }

    // The game in a window of width × height on the test's X server, through the steps.
    void run(int width, int height, std::vector<Step> steps) {
        vt::testing::ScopedEnv driver("SDL_VIDEODRIVER", "x11", true);
        CommandLine line;
        std::string error;
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_TRUE(line.parse({"--window", size, "--frames", "6000"}, error)) << error;
        vt::PlatformOptions options = line.platformOptions();
        size_t at = 0;
        int waited = 0;
        options.beforeFrame = [&] {
            if (at == steps.size()) return vt::requestQuit(0);
            if (steps[at].ready()) {
                if (steps[at].act) steps[at].act();
                ++at, waited = 0;
            } else if (++waited > steps[at].frames) {
                ADD_FAILURE() << "never: " << steps[at].what;
                vt::requestQuit(0);
            }
        };
        vt::testing::MainSceneApp app;
        ASSERT_EQ(vt::runApplication(app, options), 0);
        EXPECT_EQ(at, steps.size());
    }

    static vt::View* view() { return vt::Director::getInstance()->getView(); }
    static SDL_Window* window() { return SDL_GL_GetCurrentWindow(); }
    // The game's window on the X server (SDL marks it with the process's id).
    static std::string xWindow() {
        std::string id = XServer::run("xdotool search --pid " + std::to_string(getpid()));
        return id.substr(0, id.find('\n'));
    }
    // The window's size as the X server has it (not as SDL believes it).
    static Size xSize() {
        std::string out = XServer::run("xdotool getwindowgeometry " + xWindow());
        int w = 0, h = 0;
        size_t at = out.find("Geometry: ");
        if (at != std::string::npos) std::sscanf(out.c_str() + at, "Geometry: %dx%d", &w, &h);
        return {float(w), float(h)};
    }
    static bool frameIs(const Size& size) { return view()->getFrameSize() == size; }

    // The home page once its buttons have bounced in and stand still.
    static bool homeSettled() {
        MainScene* main = MainScene::getInstance();
        BackGroundLayer* background = main->getBackGroundLayer();
        vt::Node* guest = background ? background->getGuestButton() : nullptr;
        return guest && guest->getScale() == 1 && guest->getNumberOfRunningActions() == 0 &&
               main->getMenuLayer()->getMusicButton()->getNumberOfRunningActions() == 0;
    }
    // The home page's controls (the logo's ropes hang from above the top on purpose), and the frame pixels
    // (origin bottom-left) their boxes cover.
    static std::vector<std::pair<std::string, Rect>> controls() {
        MainScene* main = MainScene::getInstance();
        MenuLayer* menu = main->getMenuLayer();
        BackGroundLayer* background = main->getBackGroundLayer();
        std::vector<std::pair<std::string, vt::Node*>> nodes = {
            {"music switch", menu->getMusicButton()},
            {"effect switch", menu->getEffectButton()},
            {"purse", menu->getCoinWidget()},
            {"play button", background->getPlayButton()},
            {"guest button", background->getGuestButton()},
            {"mini-game button", main->getGameLayer()->getMiniGameButton()}};
        std::vector<std::pair<std::string, Rect>> boxes;
        vt::View* v = view();
        for (const auto& [name, node] : nodes) {
            if (!node || !node->getParent()) {
                boxes.push_back({name + " (missing)", Rect(-1, -1, 0, 0)});
                continue;
            }
            Rect box = node->getBoundingBox();
            Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
            Vec2 high =
                node->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
            Vec2 origin = v->getViewportOrigin();
            Vec2 a(origin.x + low.x * v->getScaleX(), origin.y + low.y * v->getScaleY());
            Vec2 b(origin.x + high.x * v->getScaleX(), origin.y + high.y * v->getScaleY());
            boxes.push_back({name, Rect(a.x, a.y, b.x - a.x, b.y - a.y)});
        }
        return boxes;
    }
    static void expectControlsInside(const Size& frame, const std::string& when) {
        for (const auto& [name, box] : controls()) {
            const float slack = 0.5f;
            EXPECT_TRUE(box.origin.x >= -slack && box.origin.y >= -slack &&
                        box.getMaxX() <= frame.width + slack && box.getMaxY() <= frame.height + slack)
                << when << ": the " << name << " at (" << box.origin.x << ", " << box.origin.y << ") "
                << box.size.width << " x " << box.size.height << " is not all inside " << frame.width << " x "
                << frame.height;
        }
    }
    static void screenshot(const std::string& name) {
        vt::requestScreenshot(std::string(VT_BINARY_DIR) + "/screenshots/window-" + GetParam().name + "-" +
                              name + ".png");
    }
    static void pressF11() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_F11;
            e.key.keysym.scancode = SDL_SCANCODE_F11;
            SDL_PushEvent(&e);
        }
    }

    static constexpr int kScreenWidth = 1600, kScreenHeight = 1200;
    XServer x;
    std::string skipped;
};

TEST_P(RealWindowTest, AResizedWindowShowsEveryControlOfTheHomePage) {
    if (!startX(true)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        FAIL() << x.error;
    }
    std::filesystem::create_directories(std::string(VT_BINARY_DIR) + "/screenshots");
    std::vector<Step> steps = {{"the home page", homeSettled, {}, 1200}};
    // Squarer than the design (bars above and below would crop the top and bottom with the no-border
    // fit), and narrower (the sides).
    for (Size size : {Size(900, 1000), Size(420, 1100)}) {
        const std::string name = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        steps.push_back({"the window manager's resize", [] { return true; },
                         [size] {
                             XServer::run("xdotool windowsize " + xWindow() + " " +
                                          std::to_string(int(size.width)) + " " +
                                          std::to_string(int(size.height)));
                         }});
        steps.push_back({"the new frame size", [size] { return frameIs(size); },
                         [size, name] {
                             expectControlsInside(size, name);
                             screenshot(name);
                         }});
        steps.push_back({"the screenshot", [] { return true; }, {}});
    }
    run(GetParam().width, GetParam().height, steps);
}

TEST_P(RealWindowTest, F11WithoutAWindowManagerCoversTheScreenAndComesBack) {
    if (!startX(false)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        FAIL() << x.error;
    }
    std::filesystem::create_directories(std::string(VT_BINARY_DIR) + "/screenshots");
    const Size windowed(GetParam().width, GetParam().height), screen(kScreenWidth, kScreenHeight);
    float scale = 0;
    run(GetParam().width, GetParam().height,
        {{"the home page", homeSettled,
          [&] {
              scale = view()->getScaleX();
              pressF11();
          },
          1200},
         {"the window covering the screen", [&] { return xSize() == screen && frameIs(screen); },
          [&] {
              expectControlsInside(screen, "fullscreen");
              screenshot("fullscreen-without-manager");
          }},
         {"a frame drawn", [] { return true; }, pressF11},
         {"the window as it was", [&] { return xSize() == windowed && frameIs(windowed); },
          [&] {
              EXPECT_FLOAT_EQ(view()->getScaleX(), scale) << "the picture is not the one before fullscreen";
              expectControlsInside(windowed, "back from fullscreen");
              screenshot("back-from-fullscreen");
          }},
         {"the screenshot", [] { return true; }, {}}});
}

INSTANTIATE_TEST_SUITE_P(Launches, RealWindowTest,
                         ::testing::Values(Launch{480, 852, "9x16"}, Launch{576, 768, "3x4"}),
                         [](const auto& info) { return std::string("w") + info.param.name; });

}  // namespace

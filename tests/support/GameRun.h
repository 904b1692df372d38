// The whole game in one test, started the way the platform starts it: the application's launch hook on a
// fresh director, a desktop host (offline or demo) writing its log, progress in a scratch data folder, then
// exact 1/60 s frames with taps and keys through the input queue. Optionally with a real GL context on an
// offscreen window of a given size, for screenshots.
#pragma once

#include <SDL.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/MainScene.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "host/DesktopPlat.h"
#include "host/InvokeCallback.h"
#include "hud/MenuLayer.h"
#include "hud/TagWidget.h"
#include "scenery/BackGroundLayer.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {

// The GL renderer behind a switch: long stretches of play need no pictures, and software GL is slow.
class GatedRenderer : public Renderer {
public:
    explicit GatedRenderer(std::unique_ptr<GLRenderer> gl) : gl_(std::move(gl)) {}
    GLRenderer* gl() const { return gl_.get(); }
    bool drawing = true;  // changed between frames only

    void beginFrame() override {
        Renderer::beginFrame();
        if (drawing) gl_->beginFrame();
    }
    void endFrame() override {
        Renderer::endFrame();
        if (drawing) gl_->endFrame();
    }
    void drawSolidQuad(const AffineTransform& t, const Size& size, const Color4B& color) override {
        if (drawing) gl_->drawSolidQuad(t, size, color);
    }
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) override {
        if (drawing) gl_->drawQuads(texture, blend, quads, count);
    }
    void beginClip(float alphaThreshold, bool inverted) override {
        if (drawing) gl_->beginClip(alphaThreshold, inverted);
    }
    void beginClipContent() override {
        if (drawing) gl_->beginClipContent();
    }
    void endClip() override {
        if (drawing) gl_->endClip();
    }

private:
    std::unique_ptr<GLRenderer> gl_;
};

class GameRun : public EngineFixture {
protected:
    // One line of the host log.
    struct HostLine {
        std::string kind;  // "message" or "callback"
        int code = 0;      // the message code or callback type
        std::string text;  // the argument or payload
        std::string answer;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::start(dataDir.path().string());
    }
    void TearDown() override {
        // Its pictures go while their GL context still stands.
        MainScene::FreeInstance();
        Director::getInstance()->reset();
        if (gl) {
            Director::getInstance()->setRenderer(nullptr);
            gl = nullptr, gate = nullptr;
        }
        TextureCache::destroyInstance();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
        context = nullptr, window = nullptr;
        EngineFixture::TearDown();
        GameServices::end();
    }

    // A real GL renderer drawing every frame into an offscreen window of width × height pixels. False
    // (with the reason in `glError`) when the machine has no offscreen GL.
    bool useGL(int width, int height) {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return glFailed();
        videoStarted = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("Vantorra", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return glFailed();
        context = SDL_GL_CreateContext(window);
        if (!context) return glFailed();
        auto renderer = GLRenderer::create(&SDL_GL_GetProcAddress);
        if (!renderer) return glFailed();
        auto gated = std::make_unique<GatedRenderer>(std::move(renderer));
        gate = gated.get();
        gl = gate->gl();
        Director::getInstance()->setRenderer(std::move(gated));
        Director::getInstance()->getView()->setFrameSize(float(width), float(height));
        return true;
    }

    // The program's start: the host of `mode` with its log, then the launch hook (the loading scene).
    void launch(const std::string& mode) {
        hostLogPath = (dataDir.path() / "host.jsonl").string();
        ASSERT_TRUE(DesktopPlat::configure(mode, hostLogPath, ""));
        ASSERT_TRUE(app.application().applicationDidFinishLaunching());
    }

    // Steps frames until the condition holds (checked before each frame); false when maxFrames ran out.
    bool until(const std::function<bool()>& condition, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    // One frame, watching what the round shows on the way.
    void frame() {
        step();
        statesSeen.insert(config()->gameState);
        int tags = 0;
        if (MainScene* m = main())
            if (MenuLayer* menu = m->getMenuLayer())
                for (Node* child : menu->getChildren()) tags += dynamic_cast<TagWidget*>(child) != nullptr;
        if (tags > tagsNow) tagsShown += tags - tagsNow;
        tagsNow = tags;
    }
    // Waits for a button showing `picture` that a finger could press (under `root`, the running scene when
    // null) and that has stood still for a moment, as a hand would, then taps its centre.
    bool press(const std::string& picture, Node* root = nullptr, int maxFrames = 60 * 20) {
        Vec2 at, last;
        int still = 0;
        bool ready = until(
            [&] {
                if (!Autoplay::findButton(picture, at, root)) return (still = 0), false;
                still = still > 0 && at.distance(last) < 0.01f ? still + 1 : 1;
                last = at;
                return still >= 10;
            },
            maxFrames);
        if (!ready) return false;
        tap(at);
        statesSeen.insert(config()->gameState);
        return true;
    }
    void frameN(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Waits for the crane to swing its floor `offset` units beside the tower top, then taps the screen
    // (or presses Space). False when no floor came within the frames.
    bool dropAt(float offset, bool space = false, int maxFrames = 60 * 30) {
        bool found = until(
            [&] {
                float off = 0, step = 0;
                return Autoplay::swingingFloor(off, step) && Autoplay::overTarget(off, step, offset);
            },
            maxFrames);
        if (!found) return false;
        if (space)
            pressKey(KeyCode::SPACE);
        else
            tap(VisibleHelper::getInstance()->center());
        statesSeen.insert(config()->gameState);
        return true;
    }
    // A floor dropped square on the tower, then waits until it has settled and the crane swings again.
    bool stackOne(bool space = false) {
        int before = main()->getGameLayer()->getTowerCount();
        if (!dropAt(0, space)) return false;
        return until([&] {
            int s = config()->gameState;
            return (s == kStateSwinging || s == kStateStarting) &&
                   main()->getGameLayer()->getTowerCount() > before && main()->getGameLayer()->getCrane() &&
                   main()->getGameLayer()->getCrane()->hangingBlock;
        });
    }

    // Three floors, then one far off the tower, the continue declined: the game-over dialog.
    bool threeFloorsToGameOver() {
        for (int i = 0; i < 3; ++i)
            if (!stackOne()) return false;
        if (!dropAt(200)) return false;
        if (!until([&] { return menuChild(MenuTag::kContinue) || menuChild(MenuTag::kGameOver); }, 600))
            return false;
        if (menuChild(MenuTag::kContinue) && !press("btn_skip.png", menuChild(MenuTag::kContinue)))
            return false;
        return until([&] { return menuChild(MenuTag::kGameOver) != nullptr; }, 60 * 10);
    }

    MainScene* main() const {
        Scene* running = Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (Node* child : running->getChildren())
            if (auto* m = dynamic_cast<MainScene*>(child)) return m;
        return nullptr;
    }
    static Config* config() { return Config::getInstance(); }
    Node* menuChild(int tag) const {
        MainScene* m = main();
        return m && m->getMenuLayer() ? m->getMenuLayer()->getChildByTag(tag) : nullptr;
    }
    bool onHomePage() const {
        Vec2 at;
        return main() && config()->gameState == kStateNoGame &&
               Autoplay::findButton("play_gs_0.png", at, main()->getBackGroundLayer());
    }

    // Every line the host log holds so far.
    std::vector<HostLine> hostLog() const {
        std::vector<HostLine> lines;
        std::ifstream in(hostLogPath);
        for (std::string text; std::getline(in, text);) {
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            if (doc.HasParseError() || !doc.IsObject()) {
                ADD_FAILURE() << "host log line is not JSON: " << text;
                continue;
            }
            HostLine line;
            line.kind = doc["kind"].GetString();
            if (line.kind == "message") {
                line.code = doc["code"].GetInt();
                line.text = doc["argument"].GetString();
                line.answer = doc["answer"].GetString();
            } else {
                line.code = doc["type"].GetInt();
                line.text = doc["payload"].GetString();
            }
            lines.push_back(line);
        }
        return lines;
    }

    // Frames drawn or not (with GL): a screenshot wants a frame or two drawn before it.
    void setDrawing(bool on) {
        if (gate) gate->drawing = on;
    }
    // One node of the running scene drawn alone where it stands (with GL): what that part of the frame
    // walks, submits and draws.
    FrameStats drawAlone(Node* node) {
        if (!gl || !node) return {};
        gl->beginFrame();
        node->visit(gl, node->getParent() ? node->getParent()->getNodeToWorldTransform()
                                          : AffineTransform::IDENTITY());
        gl->endFrame();
        return gl->lastFrameStats();
    }
    // The frame drawn last, read back from GL.
    Image readFrame() {
        Image image;
        if (!gl || !gl->readPixels(image)) ADD_FAILURE() << "no frame to read";
        return image;
    }
    // The frame drawn last, read back from GL, written as a PNG under the build folder for a person to see.
    Image screenshot(const std::string& name) {
        Image image;
        if (!gl) {
            ADD_FAILURE() << "no GL renderer";
            return image;
        }
        EXPECT_TRUE(gl->readPixels(image));
        std::string folder = std::string(VT_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(gl->saveScreenshot(folder + "/" + name + ".png"));
        return image;
    }

    TempDir dataDir{"vt-game-run"};
    std::string hostLogPath;
    std::set<int> statesSeen;
    int tagsShown = 0;
    std::string glError;

private:
    bool glFailed() {
        glError = SDL_GetError();
        return false;
    }

    AppDelegate app;
    int tagsNow = 0;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    GLRenderer* gl = nullptr;
    GatedRenderer* gate = nullptr;
};

}  // namespace vt::testing

// The platform: SDL input converted to design-unit touches and key codes, the default window size, and
// whole runs of an application headless with GL (offscreen driver) and without GL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Report.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace vt::testing {
namespace {

// Exercises the platform layer at three depths. The input tests hand SDL events straight to the
// converter and compare the touches and keys that reach scene listeners. The window-size test is
// plain arithmetic. The run tests start the whole application loop with a small counting
// application, which builds its scene at launch and lets a test add to it, while a script pushes
// SDL events before chosen frames. They then judge the run by its exit code, the counters and
// hooks of the application, and the pixels of a screenshot. Since the director is shared, it is
// reset around each run test.
class InputTest : public EngineFixture {
protected:
    // The base set-up comes first because the lines below need its scene and director.
    void SetUp() override {
        EngineFixture::SetUp();
        // A driver chosen in the environment wins. The choice has to be made before the video
        // subsystem starts, as SDL reads it there; offscreen lets the test run without a display.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // A window half the design's size: one pixel is two design units.
        window_ = SDL_CreateWindow("input", 0, 0, 320, 568, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        Director::getInstance()->getView()->setFrameSize(320, 568);
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma operator records the touch first and then yields the true that the callback
        // has to return.
        touches->onTouchBegan = [this](Touch* t, Event*) { return record("began", t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, Event*) { keys_.push_back(static_cast<int>(key)); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                              scene());
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene());
    }
    // Runs even when an ASSERT in SetUp stopped it halfway, hence the test for a null window. The
    // window goes before the subsystem that owns it, and the base fixture last.
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    // Coordinates are cut to whole numbers, so a log line reads like "began 0 320,568": phase,
    // touch id, x and y.
    void record(const char* phase, Touch* touch) {
        log_.push_back(std::string(phase) + " " + std::to_string(touch->getId()) + " " +
                       std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(touch->getLocation().y)));
    }
    // SDL_Event is a union, so only the member that belongs to the type may be filled. A which of
    // 0 marks a real mouse, as opposed to SDL_TOUCH_MOUSEID.
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = 0;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = 0;
        }
        return e;
    }
    SDL_Window* window_ = nullptr;
    // One converter serves the whole test, since a press and its later move or release arrive as
    // separate events.
    SdlInput input_;
    std::vector<std::string> log_;
    std::vector<int> keys_;
};

TEST_F(InputTest, MouseAndFingersBecomeTouchesInDesignUnits) {
    for (SDL_Event e : {mouse(SDL_MOUSEBUTTONDOWN, 160, 284), mouse(SDL_MOUSEMOTION, 0, 0),
                        mouse(SDL_MOUSEBUTTONUP, 0, 568)})
        EXPECT_TRUE(input_.handle(e, window_));
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger: the finger counts, not this
    input_.handle(synthetic, window_);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f, finger.tfinger.y = 0.5f;
    input_.handle(finger, window_);
    step();
    // Only the finger is still down, as the mouse touch has ended, so one cancellation is logged.
    input_.cancelAll();
    step();
    EXPECT_EQ(log_, (std::vector<std::string>{"began 0 320,568", "moved 0 0,1136", "ended 0 0,0",
                                              "began 1 160,568", "cancelled 1 160,568"}));
}

TEST_F(InputTest, OnlyTheLeftMouseButtonTouches) {
    auto button = [&](Uint32 type, Uint8 which, int x, int y) {
        // mouse() fills in the left button; the wanted one is written over it.
        SDL_Event e = mouse(type, x, y);
        e.button.button = which;
        return e;
    };
    // A right or middle click is no tap, and lifting another button does not end a left press.
    for (SDL_Event e : {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10),
                        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10),
                        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10),
                        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 10),
                        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 284),
                        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0),
                        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 284)})
        input_.handle(e, window_);
    step();
    // The right button's release at (0,0) leaves no trace: the touch ends where the left button
    // was lifted.
    EXPECT_EQ(log_, (std::vector<std::string>{"began 0 320,568", "ended 0 320,568"}));
}

TEST_F(InputTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    struct {
        SDL_Keycode key;
        KeyCode code;
    } table[] = {{SDLK_ESCAPE, KeyCode::BACK}, {SDLK_BACKSPACE, KeyCode::BACK}, {SDLK_AC_BACK, KeyCode::BACK},
                 {SDLK_MENU, KeyCode::MENU},   {SDLK_RETURN, KeyCode::ENTER},   {SDLK_a, KeyCode::KEY_A},
                 {SDLK_w, KeyCode::KEY_W},     {SDLK_m, KeyCode::KEY_M},        {SDLK_q, KeyCode::NONE}};
    // A key without a mapping, here q, gives NONE.
    for (auto row : table) EXPECT_EQ(SdlInput::mapKey(row.key), row.code) << row.key;
    // Pins the number itself, because the key logs in these tests hold plain integers.
    EXPECT_EQ(static_cast<int>(KeyCode::BACK), 6);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_ESCAPE;
    input_.handle(press, window_);
    press.key.repeat = 1;  // auto-repeat is not another press
    input_.handle(press, window_);
    step();
    // One entry for two events: the repeated press is dropped.
    EXPECT_EQ(keys_, std::vector<int>{6});
}

// The scale is the smaller of the two ratios and never above 1. For 1904x1032 it is 1032 / 1136 =
// 0.908, so the width is 581.4, rounded to 581. For 500x2000 it is 500 / 640, and a height of
// 887.5 rounds up to 888. A larger desktop keeps the design size, and so does a usable area of 0
// by 0.
TEST(WindowSizeTest, TheDesignFitsTheDesktopWithItsAspectKept) {
    struct {
        Size design;
        int usableW, usableH, w, h;
    } table[] = {{{640, 1136}, 1904, 1032, 581, 1032}, {{640, 1136}, 3840, 2112, 640, 1136},
                 {{640, 1136}, 800, 600, 338, 600},    {{640, 1136}, 500, 2000, 500, 888},
                 {{1000, 500}, 800, 600, 800, 400},    {{1000, 500}, 0, 0, 1000, 500}};
    for (auto row : table) {
        int w = 0, h = 0;
        SdlPlatform::fitDesign(row.design, row.usableW, row.usableH, w, h);
        EXPECT_EQ(w, row.w) << row.usableW << "x" << row.usableH;
        EXPECT_EQ(h, row.h) << row.usableW << "x" << row.usableH;
    }
}

// An application that counts its frames and can quit itself.
class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        Director* director = Director::getInstance();
        director->getView()->setTitle("Vantorra");
        director->setViewCreated();
        director->getView()->setDesignResolutionSize(100, 100, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}, 100, 100));
        // An interval of 0 runs the callback every frame, so frames counts steps of the scene and
        // time adds up the step lengths it was given.
        scene->schedule([this](float dt) { ++frames, time += dt; }, 0, "count");
        // Called before the scene runs but after the design size is set, so a test can add
        // listeners and timers or change the view's shown area.
        if (onScene) onScene(scene);
        director->runWithScene(scene);
        // A failing launch is reported only after the scene has been handed over, so a test can
        // tell that no frame ran in spite of it.
        return succeed;
    }
    void applicationDidLoseFocus() override { hooks.push_back("focus lost"); }
    // The background and foreground hooks also stop and restart the director's animation, as a
    // game would, so the loop is tested with the animation halted.
    void applicationDidEnterBackground() override {
        hooks.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        hooks.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    std::vector<std::string> hooks;
    // The counters are not cleared at launch: an object used for several runs adds them up.
    int launches = 0, frames = 0;
    double time = 0;
    bool succeed = true;
    std::function<void(Scene*)> onScene;
};

class RunTest : public ::testing::Test {
protected:
    // The director is a singleton, so what an earlier test left in it would reach this one.
    // Resetting again afterwards protects the tests that follow.
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
    // Files go to a temporary folder of this test; a name with a missing subfolder gives a path
    // that cannot be written.
    std::string path(const char* name) const { return (dir_.path() / name).string(); }
    vt::testing::TempDir dir_{"vt-platform"};
};

TEST_F(RunTest, HeadlessRunsExactFramesAndWritesTheLastOne) {
    CountingApp app;
    PlatformOptions options;
    options.headless = true;
    options.windowWidth = 90, options.windowHeight = 160;
    options.frames = 12;
    options.screenshot = path("last.png");
    options.stats = true;
    EXPECT_EQ(runApplication(app, options), 0);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.frames, 12);
    // Twelve frames of 1/60 s make 0.2 s whatever the clock says; the small tolerance rules out
    // measured time.
    EXPECT_NEAR(app.time, 12.0 / 60, 1e-6);
    Image shot;
    ASSERT_TRUE(shot.loadFile(options.screenshot));
    EXPECT_EQ(shot.width(), 90);
    EXPECT_EQ(shot.height(), 160);
    // The red layer fills the frame (the 100 × 100 design cropped to 9:16); the overlay sits bottom-left.
    Color4B top = shot.pixel(45, 5);
    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.g, 0);
}

// A window (or a page) whose frames come slowly still steps exactly 1/60 s a frame when asked to: the
// frames here take 40 ms each, which the clock would make 1/20 s steps.
TEST_F(RunTest, AFixedStepWindowStepsExactFramesHoweverSlowlyTheyCome) {
    CountingApp app;
    app.onScene = [](Scene* scene) {
        scene->schedule([](float) { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }, 0, "slow");
    };
    PlatformOptions options;
    options.fixedStep = true;
    options.windowWidth = 90, options.windowHeight = 160;
    options.frames = 6;
    EXPECT_EQ(runApplication(app, options), 0);
    EXPECT_EQ(app.frames, 6);
    // The total is 0.1 s. Steps of 1/20 s would add up to 0.3, far outside the tolerance.
    EXPECT_NEAR(app.time, 6.0 / 60, 1e-6);
}

TEST_F(RunTest, WithoutGLTheGameStillRunsAndARequestedQuitEndsIt) {
    CountingApp app;
    app.onScene = [](Scene* scene) {
        // No frame limit is set below, so this request is what ends the run. Its argument becomes
        // the exit code.
        scene->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] { requestQuit(3); })));
    };
    PlatformOptions options;
    options.headless = true;
    options.noGL = true;
    options.designSize = {90, 160};  // with no frame size the frame is the design
    options.screenshot = path("none.png");
    EXPECT_EQ(runApplication(app, options), 3);
    EXPECT_EQ(Director::getInstance()->getView()->getFrameSize(), Size(90, 160));
    // Half a second at 1/60 s a frame is 30 frames, so the delay is counted in steps without GL
    // too.
    EXPECT_EQ(app.frames, 30);
    // With no GL there is no picture to save; the request is passed over and the exit code stays
    // the one asked for.
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

// Pushes SDL events from inside a run, as the desktop would deliver them, at given frames.
class EventScript {
public:
    // Several actions may share a frame; they run in the order they were added.
    void at(int frame, std::function<void()> what) { steps_.push_back({frame, std::move(what)}); }
    // The returned function points back to this object, which therefore has to outlive the run.
    // Frames count from 0, and the count rises after the actions, so at(3) acts before the fourth
    // frame.
    std::function<void()> beforeFrame() {
        return [this] {
            for (auto& step : steps_)
                if (step.frame == frame_) step.what();
            ++frame_;
        };
    }
    // SDL_PushEvent copies the event into its queue, so a local variable is enough.
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // The repeat field stays 0 from the initialiser, so a key pushed here counts as a fresh press
    // and not as auto-repeat.
    static void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    static void button(Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = which;
        SDL_PushEvent(&e);
    }

private:
    struct Step {
        int frame;
        std::function<void()> what;
    };
    std::vector<Step> steps_;
    int frame_ = 0;
};

TEST_F(RunTest, FocusLossMinimisingAndRestoringCallTheHooks) {
    CountingApp app;
    EventScript events;
    events.at(3, [] { EventScript::window(SDL_WINDOWEVENT_FOCUS_LOST); });
    // A minimised window has lost the focus already: the hook is not called twice.
    events.at(5, [] {
        EventScript::window(SDL_WINDOWEVENT_MINIMIZED);
        EventScript::window(SDL_WINDOWEVENT_RESTORED);
        EventScript::window(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // By now the focus is back, so minimising reports both its loss and the background.
    events.at(8, [] { EventScript::window(SDL_WINDOWEVENT_MINIMIZED); });
    PlatformOptions options;
    options.headless = true;
    options.designSize = {90, 160};
    // The last minimise is never undone, yet the run still ends: the limit holds with the
    // animation stopped.
    options.frames = 12;
    options.beforeFrame = events.beforeFrame();
    EXPECT_EQ(runApplication(app, options), 0);
    // The first minimise adds only "background", since the focus had gone at frame 3. Regaining
    // the focus calls no hook.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"focus lost", "background", "foreground", "focus lost",
                                                   "background"}));
}

TEST_F(RunTest, F11TogglesFullscreenAndEverySizeShowsTheLaunchedAreaWhole) {
    CountingApp app;
    EventScript events;
    struct Seen {
        bool fullscreen, shown;
        Size frame, visible;
    };
    std::vector<Seen> seen;
    // Takes a snapshot before a frame. Events pushed at the same frame have not been handled yet,
    // so the effect of an action shows in a later look.
    auto look = [&] {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        View* view = Director::getInstance()->getView();
        seen.push_back({(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0, view->hasShownArea(),
                        view->getFrameSize(), view->getVisibleSize()});
    };
    // Added before the key press of the same frame, so it records the window as launched.
    events.at(1, look);
    events.at(1, [] { EventScript::key(SDLK_F11, true); });
    // The key is released before it is pressed again, as a real keyboard would do.
    events.at(2, [] { EventScript::key(SDLK_F11, false); });
    events.at(3, look);
    events.at(4, [] { EventScript::key(SDLK_F11, true); });
    events.at(5, look);
    events.at(5, [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 150); });
    events.at(7, look);
    // Only the event is pushed here; the window itself is not asked to maximise.
    events.at(7, [] { EventScript::window(SDL_WINDOWEVENT_MAXIMIZED); });
    events.at(9, look);
    events.at(9, [] { EventScript::window(SDL_WINDOWEVENT_RESTORED); });
    events.at(11, look);
    int keys = 0;
    app.onScene = [&](Scene* scene) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene);
    };
    PlatformOptions options;
    options.headless = true;
    options.windowWidth = 90, options.windowHeight = 160;
    // Frames 0 to 12, so the last look at frame 11 is reached.
    options.frames = 13;
    options.beforeFrame = events.beforeFrame();
    EXPECT_EQ(runApplication(app, options), 0);
    // An assertion that stops the test, because the lines below index up to seen[5].
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FALSE(seen[0].fullscreen);
    // At launch the crop comes from the no-border fit alone; no shown area is set yet.
    EXPECT_FALSE(seen[0].shown);
    EXPECT_EQ(seen[0].frame, Size(90, 160));
    // Fullscreen shows the area the window showed, whole: the 100 × 100 design cropped to 9:16.
    EXPECT_TRUE(seen[1].fullscreen);
    EXPECT_TRUE(seen[1].shown);
    // The 90x160 frame shows the full height of 100, and 100 * 90 / 160 is 56.25.
    EXPECT_FLOAT_EQ(seen[1].visible.width, 56.25f);
    EXPECT_FLOAT_EQ(seen[1].visible.height, 100);
    EXPECT_FALSE(seen[2].fullscreen);
    EXPECT_FLOAT_EQ(seen[2].visible.width, 56.25f);
    EXPECT_FLOAT_EQ(seen[2].visible.height, 100);
    // Every other size shows the same area whole too, with bars: the wide frame at the sides, where the
    // design's no-border fit cropped the top and bottom and the controls there.
    EXPECT_EQ(seen[3].frame, Size(300, 150));
    EXPECT_TRUE(seen[3].shown);
    // At 300x150 the no-border scale would be 3, leaving 50 units of height. Showing the area
    // whole takes the scale 150 / 100 = 1.5 and keeps all 100.
    EXPECT_FLOAT_EQ(seen[3].visible.width, 56.25f);
    EXPECT_FLOAT_EQ(seen[3].visible.height, 100);
    for (int i : {4, 5}) {
        EXPECT_TRUE(seen[i].shown) << i;
        EXPECT_FLOAT_EQ(seen[i].visible.width, 56.25f) << i;
    }
    EXPECT_EQ(keys, 0);  // F11 is the window's, not the game's
}

TEST_F(RunTest, AShownAreaShowsWholeWithBarsAndTouchesLandInIt) {
    CountingApp app;
    std::vector<Vec2> touches;
    app.onScene = [&](Scene* scene) {
        // A 9:16 part of the design on a 2:1 frame: 84 pixels wide at a scale of 1.5, centred.
        Director::getInstance()->getView()->setShownArea({21.875f, 0, 56.25f, 100});
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](Touch* t, Event*) { return touches.push_back(t->getLocation()), true; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene);
    };
    EventScript events;
    events.at(1, [] {
        // Press and release in the same spot make one complete touch, so the listener is called
        // once.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 150 - 42, e.button.y = 0;  // the area's top-left corner
            SDL_PushEvent(&e);
        }
    });
    PlatformOptions options;
    options.headless = true;
    options.windowWidth = 300, options.windowHeight = 150;
    options.frames = 3;
    options.screenshot = path("shown.png");
    options.beforeFrame = events.beforeFrame();
    EXPECT_EQ(runApplication(app, options), 0);
    Image shot;
    ASSERT_TRUE(shot.loadFile(options.screenshot));
    // The centre and a point just inside either edge are red. The area runs from about pixel 108
    // to 192, so columns 110 and 189 are in it and 105 is not.
    EXPECT_EQ(shot.pixel(150, 75).r, 255);
    EXPECT_EQ(shot.pixel(150 - 42 + 2, 75).r, 255);
    EXPECT_EQ(shot.pixel(150 + 42 - 3, 75).r, 255);
    // The red layer is wider than the area: cut at its edge, the bars keep the clear colour.
    EXPECT_EQ(shot.pixel(150 - 42 - 3, 75).r, 0);
    EXPECT_EQ(shot.pixel(5, 75).r, 0);
    EXPECT_EQ(shot.pixel(294, 75).r, 0);
    ASSERT_EQ(touches.size(), 1u);
    // The area starts at (100 - 56.25) / 2 = 21.875. One pixel is 1 / 1.5 = 0.67 design units,
    // which is the tolerance; the top of the frame is y 100.
    EXPECT_NEAR(touches[0].x, 21.875f, 0.67f);  // within a pixel
    EXPECT_NEAR(touches[0].y, 100, 0.67f);
}

TEST_F(RunTest, ControllerButtonsBecomeTheKeysTheApplicationGave) {
    CountingApp app;
    std::vector<std::string> keys;
    app.onScene = [&](Scene* scene) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [&](KeyCode k, Event*) { keys.push_back("down " + std::to_string(int(k))); };
        listener->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back("up " + std::to_string(int(k))); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene);
    };
    EventScript events;
    events.at(2, [] {
        EventScript::button(SDL_CONTROLLER_BUTTON_A, true);
        EventScript::button(SDL_CONTROLLER_BUTTON_A, false);
        // Leaves no entry in the log: a button missing from gamepadKeys is dropped and not passed
        // on as some default key.
        EventScript::button(SDL_CONTROLLER_BUTTON_X, true);  // given no key
        EventScript::button(SDL_CONTROLLER_BUTTON_B, true);
        EventScript::button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    });
    PlatformOptions options;
    options.headless = true;
    options.designSize = {90, 160};
    options.frames = 4;
    options.gamepadKeys = {{GamepadButton::A, KeyCode::SPACE},
                           {GamepadButton::B, KeyCode::BACK},
                           {GamepadButton::DpadLeft, KeyCode::LEFT_ARROW}};
    options.windowIcon = path("missing.png");  // no icon, and the run goes on
    options.beforeFrame = events.beforeFrame();
    EXPECT_EQ(runApplication(app, options), 0);
    // Only A was released, so only A has an "up". The end of the run adds none for the buttons
    // still held.
    EXPECT_EQ(keys, (std::vector<std::string>{"down 59", "up 59", "down 6", "down 26"}));
}

TEST_F(RunTest, ClosingTheWindowEndsTheRunSoTheCallerCanClose) {
    CountingApp app;
    app.onScene = [](Scene* scene) {
        // After 0.1 s, about six frames, the event a closed window would send is pushed from
        // inside the scene.
        scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                                              SDL_Event e{};
                                              e.type = SDL_QUIT;
                                              SDL_PushEvent(&e);
                                          })));
    };
    PlatformOptions options;
    options.headless = true;
    options.designSize = {90, 160};
    // Only a backstop, far above the frames expected, so that the test ends even if the quit is
    // missed.
    options.frames = 600;
    EXPECT_EQ(runApplication(app, options), 0);
    // Leaves some slack over the six frames for the event to be read, yet shows that the limit did
    // not end the run.
    EXPECT_LT(app.frames, 20);
}

TEST_F(RunTest, AScreenshotThatCannotBeWrittenEndsTheRunWithOne) {
    CountingApp app;
    // Asked for during launch, so it fails while the run is under way.
    app.onScene = [this](Scene*) { requestScreenshot(path("no-such-folder/mid.png")); };
    PlatformOptions options;
    options.headless = true;
    options.windowWidth = 90, options.windowHeight = 160;
    options.frames = 3;
    EXPECT_EQ(runApplication(app, options), 1);
    // The failed picture does not cut the run short: all three frames are played, and only the
    // exit code tells of it.
    EXPECT_EQ(app.frames, 3);
    // The next run starts clean.
    app.onScene = nullptr;
    EXPECT_EQ(runApplication(app, options), 0);
    options.screenshot = path("no-such-folder/last.png");
    // The picture of the last frame, set in the options, follows the same rule as one asked for
    // during the run.
    EXPECT_EQ(runApplication(app, options), 1);
}

TEST_F(RunTest, AFailedLaunchExitsWithOne) {
    CountingApp app;
    app.succeed = false;
    PlatformOptions options;
    options.headless = true;
    options.designSize = {90, 160};
    options.frames = 5;
    EXPECT_EQ(runApplication(app, options), 1);
    // The run without GL has to report a failed launch in the same way.
    options.noGL = true;
    EXPECT_EQ(runApplication(app, options), 1);
    // Covers both runs: the scene was given to the director each time, but it was never stepped.
    EXPECT_EQ(app.frames, 0);
}

TEST_F(RunTest, WithNeitherFrameNorDesignSizeNothingStarts) {
    for (bool noGL : {false, true}) {
        CountingApp app;
        PlatformOptions options;
        options.headless = true;
        options.noGL = noGL;
        options.frames = 5;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApplication(app, options), 1) << noGL;
        // The message begins with the program's name. Fetching the text also ends the capture, so
        // the next pass can start its own.
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(programName() + ": no "), std::string::npos);
        // The size is checked before the application is launched, with GL and without.
        EXPECT_EQ(app.launches, 0);
    }
}

}  // namespace
}  // namespace vt::testing

// The game's desktop habits through the platform's own event path (SDL events pushed into a headless GL
// run): losing the focus pauses a running round, a controller's A drops a floor and B is Back, and M
// mutes and unmutes through the stored sound switches.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/MainScene.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "hud/MenuLayer.h"
#include "hud/PauseWidget.h"
#include "minigame/NumberLayer.h"
#include "support/MainSceneApp.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/SmartButton.h"
#include "ui/VisibleHelper.h"

namespace {

using vt::testing::MainSceneApp;

// Runs the game headless with the command line's platform options; `frame` is called before every frame
// with its number and may push SDL events or quit.
class DesktopHabitsTest : public vt::testing::MainSceneAppTest {
protected:
    // Both switches start on, so the first M in a test is a mute, and no round is running until a
    // test starts one.
    void SetUp() override {
        MainSceneAppTest::SetUp();
        Config* config = Config::getInstance();
        config->gameState = kStateNoGame;
        config->setMusicSwitch(true);
        config->setEffectSwitch(true);
    }

    // Returns once the frames are used up or the callback asks to quit. A failed assertion in here
    // leaves only this function, so the calling test still goes on to its own checks.
    void run(int frames, std::function<void(int)> frame) {
        CommandLine line;
        std::string error;
        // A small frame: the GL work is the run's cost.
        ASSERT_TRUE(
            line.parse({"--headless", "--window", "180x320", "--frames", std::to_string(frames)}, error))
            << error;
        vt::PlatformOptions options = line.platformOptions();
        // The hook holds n and frame by reference; both outlive it, as runApplication returns
        // before they go out of scope. The first call gets 0.
        int n = 0;
        options.beforeFrame = [&] { frame(n++); };
        MainSceneApp app;
        ASSERT_EQ(vt::runApplication(app, options), 0);
    }

    static void push(Uint32 type, std::function<void(SDL_Event&)> fill = {}) {
        // Zeroed first, so a field that fill leaves alone reads as 0 and not as stack garbage. SDL
        // copies the event into its queue, so a local is enough. It is handled only when the
        // platform next polls, which is why the tests look at the result some frames later.
        SDL_Event e{};
        e.type = type;
        if (fill) fill(e);
        SDL_PushEvent(&e);
    }
    static void window(Uint8 what) {
        push(SDL_WINDOWEVENT, [what](SDL_Event& e) { e.window.event = what; });
    }
    // Queues the press and the release together, so no button is left held down for a later step.
    static void button(Uint8 which) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP})
            push(type, [which](SDL_Event& e) { e.cbutton.button = which; });
    }
    // Only the key symbol is filled in; the scan code and the modifiers stay 0.
    static void key(SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
            push(type, [sym](SDL_Event& e) { e.key.keysym.sym = sym; });
    }
    // Counts only the menu layer's direct children. It returns a number and not a yes or no, so
    // that a second dialog stacked on the first shows up.
    static int pauseDialogs() {
        int count = 0;
        for (vt::Node* child : MainScene::getInstance()->getMenuLayer()->getChildren())
            count += dynamic_cast<PauseWidget*>(child) != nullptr;
        return count;
    }
    // The file name of the button's normal picture, without its folder: a key ending in
    // "/music_0.png" gives "music_0.png", and a key without a slash comes back whole. Anything
    // that is no button, or has no texture yet, gives an empty string, so the comparison fails
    // instead of crashing.
    static std::string imageOf(vt::Node* node) {
        auto* button = dynamic_cast<vt::ui::Button*>(node);
        if (!button || !button->getRendererNormal() || !button->getRendererNormal()->getTexture()) return "";
        std::string key = button->getRendererNormal()->getTexture()->getKey();
        return key.substr(key.rfind('/') + 1);
    }
};

TEST_F(DesktopHabitsTest, ARoundPlayedWithAControllerPausesWhenTheWindowLosesTheFocus) {
    Config* config = Config::getInstance();
    // What the callback saw, checked after the run. homePauses starts at -1 because 0 is the
    // expected answer: a look that never took place cannot pass for one that found no dialog.
    struct Seen {
        int stateAfterA = 0, pausesOnFocus = 0, pausesAfterMinimise = 0, stateAfterB = 0, pausesAfterB = 0;
        int homePauses = -1;
    } seen;
    // The frame each step was taken at, -1 until then. Later steps are timed from these and not
    // from fixed frames, since how long a floor takes to fall and settle is not known beforehand.
    int pressedA = -1, focusLost = -1, closed = -1;
    run(600, [&](int frame) {
        int state = config->gameState;
        if (frame == 70) {
            window(SDL_WINDOWEVENT_FOCUS_LOST);  // on the home page: nothing to pause
        } else if (frame == 72) {
            seen.homePauses = pauseDialogs();
            window(SDL_WINDOWEVENT_FOCUS_GAINED);
            MainScene::getInstance()->cb_gameBegin();
        } else if (frame == 74) {
            // The options panel's start, as its button does.
            MainScene::getInstance()->getMenuLayer()->removeChildByTag(MenuTag::kOptions);
            MainScene::getInstance()->cb_gameStart();
        } else if (pressedA < 0 && frame == 75 && state == kStateStarting) {
            // The crane is bringing its first floor in.
            button(SDL_CONTROLLER_BUTTON_A);
            // Only frame 75 is tried. If the round is in another state then, this stays -1, no
            // later step runs and the assertion after the run reports it.
            pressedA = frame;
        } else if (pressedA > 0 && frame == pressedA + 2) {
            seen.stateAfterA = state;
        } else if (pressedA > 0 && focusLost < 0 && frame > pressedA + 2 && state == kStateSwinging) {
            // At pressedA + 2 the floor should be falling, so the first swinging state after that
            // means it has settled and the next one hangs. With A at frame 75, the fall is checked
            // at 77 and the wait starts at 78.
            window(SDL_WINDOWEVENT_FOCUS_LOST);
            focusLost = frame;
        } else if (focusLost > 0 && frame == focusLost + 2) {
            seen.pausesOnFocus = pauseDialogs();
            // Minimised and restored while paused: still one dialog, and the round still waits.
            window(SDL_WINDOWEVENT_MINIMIZED);
            window(SDL_WINDOWEVENT_RESTORED);
            window(SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (focusLost > 0 && frame == focusLost + 4) {
            seen.pausesAfterMinimise = pauseDialogs();
            button(SDL_CONTROLLER_BUTTON_B);  // Back closes the pause dialog
            closed = frame;
        } else if (closed > 0 && frame == closed + 90) {
            // The 90 frames leave the round time to resume after the dialog has closed. Quitting
            // here ends the run early; the 600 frames are only the limit for a run that gets
            // stuck.
            seen.stateAfterB = state;
            seen.pausesAfterB = pauseDialogs();
            vt::requestQuit(0);
        }
    });
    EXPECT_EQ(seen.homePauses, 0);
    // These assertions come before the values that depend on them, so a step that never happened
    // is reported as such and not as a wrong state.
    ASSERT_GT(pressedA, 0) << "the crane never swung";
    EXPECT_EQ(seen.stateAfterA, kStateFalling);
    ASSERT_GT(focusLost, 0) << "the floor never settled";
    EXPECT_EQ(seen.pausesOnFocus, 1);
    EXPECT_EQ(seen.pausesAfterMinimise, 1);
    ASSERT_GT(closed, 0);
    EXPECT_EQ(seen.pausesAfterB, 0);
    EXPECT_EQ(seen.stateAfterB, kStateSwinging);
}

TEST_F(DesktopHabitsTest, MMutesAndUnmutesEverySwitchAndStoresThem) {
    Config* config = Config::getInstance();
    struct Seen {
        bool music, effect;
        std::string musicImage, effectImage, pauseMusicImage;
    };
    std::vector<Seen> seen;
    // Takes one snapshot of the stored switches and the pictures on the buttons, as both must
    // change together. The pause dialog's picture stays empty while no dialog is open.
    auto look = [&] {
        MenuLayer* menu = MainScene::getInstance()->getMenuLayer();
        vt::Node* pause = menu->getChildByTag(MenuTag::kPause);
        seen.push_back({config->getMusicSwitch(), config->getEffectSwitch(), imageOf(menu->getMusicButton()),
                        imageOf(menu->getEffectButton()),
                        pause ? imageOf(pause->getChildByTag(PauseWidget::kMusicTag)) : ""});
    };
    // Each M is pushed on one even frame and its effect read on the next: off at 4, on at 6, off
    // at 8 from one switch on and one off, on again at 10.
    run(14, [&](int frame) {
        if (frame == 2) key(SDLK_m);
        if (frame == 4) look();
        if (frame == 4) key(SDLK_m);
        if (frame == 6) {
            look();
            // One switch off: M turns the other off too; then both come back, the pause dialog's as well.
            config->setMusicSwitch(false);
            // The state is set by hand, so the pause dialog comes up as in a round without one
            // being played.
            config->gameState = kStateSwinging;
            MainScene::getInstance()->cb_gamePuase(true);
            key(SDLK_m);
        }
        if (frame == 8) look();
        if (frame == 8) key(SDLK_m);
        if (frame == 10) look();
    });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].music);
    EXPECT_FALSE(seen[0].effect);
    EXPECT_EQ(seen[0].musicImage, "music_0.png");
    EXPECT_EQ(seen[0].effectImage, "effect_0.png");
    EXPECT_TRUE(seen[1].music);
    EXPECT_TRUE(seen[1].effect);
    EXPECT_EQ(seen[1].musicImage, "music_1.png");
    EXPECT_FALSE(seen[2].music);
    EXPECT_FALSE(seen[2].effect);
    EXPECT_EQ(seen[2].effectImage, "effect_0.png");
    EXPECT_EQ(seen[2].pauseMusicImage, "music_0.png");
    EXPECT_TRUE(seen[3].music);
    EXPECT_TRUE(seen[3].effect);
    EXPECT_EQ(seen[3].pauseMusicImage, "music_1.png");
    // Stored as the switches are: the next start reads them back.
    Config::FreeInstance();
    // Both instances are dropped, so the values checked below are loaded again and not left over
    // from the run.
    DataHelper::FreeInstance();
    Config::getInstance()->loadDate();
    EXPECT_TRUE(Config::getInstance()->getMusicSwitch());
    EXPECT_TRUE(Config::getInstance()->getEffectSwitch());
}

TEST_F(DesktopHabitsTest, TheMiniGameTakesThePadAndLeavesOnB) {
    int opened = -1;
    bool movedByPad = false, leftOnB = false;
    run(200, [&](int frame) {
        MainScene* main = MainScene::getInstance();
        if (frame == 70) {
            // Stored before the page opens, so that the board starts from a known position; the
            // move to the left should bring its 2 to at(1, 0).
            vt::KeyValueStore::getInstance()->setStringForKey(NumberLayer::kStoreKey,
                                                              "0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,64");
            main->toBuildPage();
            opened = frame;
        } else if (opened > 0 && frame == opened + 40) {
            button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        } else if (opened > 0 && frame == opened + 42) {
            // The layer is tested first, so a page that never opened gives false and not a crash.
            movedByPad = main->getNumberLayer() && main->getNumberLayer()->getBoard().at(1, 0) == 2;
            button(SDL_CONTROLLER_BUTTON_B);
        } else if (opened > 0 && frame == opened + 44) {
            leftOnB = main->getNumberLayer() == nullptr;
            vt::requestQuit(0);
        }
    });
    EXPECT_TRUE(movedByPad);
    EXPECT_TRUE(leftOnB);
}

TEST_F(DesktopHabitsTest, TheWindowIsTitledWithTheGamesName) {
    std::string title;
    CommandLine line;
    std::string error;
    ASSERT_TRUE(line.parse({"--headless", "--window", "90x160", "--frames", "3"}, error)) << error;
    vt::PlatformOptions options = line.platformOptions();
    // Read during the run, while the window and its GL context are current. The string copies
    // SDL's text, which belongs to the window and is gone with it.
    options.beforeFrame = [&] { title = SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()); };
    // The real application and not the stand-alone main scene that run() uses, since the title is
    // expected from the game's own start.
    AppDelegate app;
    ASSERT_EQ(vt::runApplication(app.application(), options), 0);
    EXPECT_EQ(title, "Vantorra");
    // The icon is a content file the program finds.
    EXPECT_TRUE(vt::FileUtils::getInstance()->isFileExist(AppDelegate::kIcon));
}

}  // namespace

// The pause dialog in a running round: its buttons act once, Back twice resumes once, and its own switches.
#include "hud/DialogFixture.h"
#include "hud/PauseWidget.h"

namespace {

using vt::testing::DialogFixture;

class PauseWidgetTest : public DialogFixture {
protected:
    // The round's pause button, as the player presses it.
    PauseWidget* pause() {
        tapOn(menu->getPauseButton());
        // The wait lets the dialog finish opening: a tap on a switch 0.23 s after the press is
        // still ignored, so tests that use the buttons need this pause first.
        advance(0.7);
        return dialog<PauseWidget>(MenuTag::kPause);
    }
};

TEST_F(PauseWidgetTest, BackTwiceQuicklyResumesOnceAndTheDialogGoesAfterItsFade) {
    startRound();
    // Kept to compare with later, because resuming must bring back the state the round was in,
    // which may be any from kStateStarting up.
    const int running = config->gameState;
    ASSERT_GE(running, kStateStarting);
    PauseWidget* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(config->gameState, kStatePaused);
    // Drops what opening the dialog recorded, so the counts below cover the two Back presses
    // alone.
    clearLogs();
    pressBack();
    pressBack();
    EXPECT_EQ(routes.count("cb_gameResume"), 1);
    EXPECT_EQ(config->gameState, running);
    // Compares the whole list, so a repeated message or an extra one of another kind fails too.
    EXPECT_EQ(host->messages, (decltype(host->messages){{HostMsg::kLocation, "QSLocationPauseOver"}}));
    // At 60 frames a second, 26 frames are about 0.43 s and the dialog must still be there; 4 more
    // make 0.5 s and it must be gone.
    step(26);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kPause), dialog);
    step(4);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kPause), nullptr);
    // The second Back went to nobody else: no second pause, no exit prompt.
    EXPECT_EQ(routes.count("cb_gamePuase"), 0);
    EXPECT_EQ(heard(HostMsg::kBack), 0);
}

TEST_F(PauseWidgetTest, EachButtonActsOnceThenResumesTheGame) {
    struct Case {
        int tag;
        std::vector<std::string> routes;
    };
    // The routes are compared in order: replay and home must resume the game first and then call
    // their own route.
    for (const Case& c : {Case{PauseWidget::kResumeTag, {"cb_gameResume"}},
                          Case{PauseWidget::kReplayTag, {"cb_gameResume", "cb_gameReplay"}},
                          Case{PauseWidget::kHomeTag, {"cb_gameResume", "cb_gameGoHome"}}}) {
        startRound();
        PauseWidget* dialog = pause();
        ASSERT_NE(dialog, nullptr) << c.tag;
        clearLogs();
        vt::ui::Button* b = button(dialog, c.tag);
        tapOn(b);
        tapOn(b);  // disabled: nothing more
        pressBack();
        EXPECT_EQ(routes.calls, c.routes) << c.tag;
        EXPECT_EQ(played("effect_button.mp3"), 1) << c.tag;
        // Read before the dialog goes, since the button must not be touched after the advance
        // below removes it.
        EXPECT_FALSE(b->isEnabled());
        advance(1.0);
        EXPECT_EQ(menu->getChildByTag(MenuTag::kPause), nullptr);
        // Leaves the round, so the next case can start its own in the same fixture.
        main->cb_gameGoHome();
        advance(1.0);
    }
}

TEST_F(PauseWidgetTest, BackThenAQuickTapOnReplayOrHomeOnlyResumes) {
    for (int tag : {PauseWidget::kReplayTag, PauseWidget::kHomeTag}) {
        startRound();
        const int running = config->gameState;
        PauseWidget* dialog = pause();
        ASSERT_NE(dialog, nullptr) << tag;
        clearLogs();
        pressBack();
        tapOn(button(dialog, tag));  // still on screen while the dialog fades
        EXPECT_EQ(routes.calls, std::vector<std::string>{"cb_gameResume"}) << tag;
        advance(1.0);
        EXPECT_EQ(config->gameState, running) << tag;
        main->cb_gameGoHome();
        advance(1.0);
    }
}

TEST_F(PauseWidgetTest, ADoubleTapOnPauseLeavesTheSwitchUnderItAlone) {
    config->setMusicSwitch(true);
    startRound();
    vt::Node* pauseButton = menu->getPauseButton();
    // A fixed point in world coordinates, so later taps land on the same spot whatever now covers
    // the pause button.
    const vt::Vec2 at = pauseButton->convertToWorldSpace(
        vt::Vec2(pauseButton->getContentSize().width / 2, pauseButton->getContentSize().height / 2));
    // Tapped directly, since pause() would wait 0.7 s and miss the moments under test.
    tap(at);
    PauseWidget* opened = dialog<PauseWidget>(MenuTag::kPause);
    ASSERT_NE(opened, nullptr);
    auto* music = button(opened, PauseWidget::kMusicTag);
    for (int frames : {8, 6}) {  // the second tap 0.13 s after the first, then another at 0.23 s
        step(frames);
        // Without this check a tap that missed the switch would pass the test as well.
        ASSERT_TRUE(music->hitTest(at));  // the switch has popped in under the finger
        tap(at);
        EXPECT_TRUE(config->getMusicSwitch()) << frames;
        EXPECT_EQ(imageOf(music), "music_1.png") << frames;
    }
    // Once the dialog has settled, the same tap is the switch's.
    advance(0.2);
    // About 0.43 s after the opening tap (14 frames plus 0.2 s). The switch now flips, which shows
    // that timing, not position, held back the earlier taps.
    tap(at);
    EXPECT_FALSE(config->getMusicSwitch());
}

TEST_F(PauseWidgetTest, SwitchesToggleTheStoredSwitchesAndStayUsable) {
    // The two switches start opposite, so one tap on each covers both directions and all four
    // images.
    config->setMusicSwitch(true);
    config->setEffectSwitch(false);
    startRound();
    PauseWidget* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    clearLogs();
    EXPECT_EQ(imageOf(dialog->getChildByTag(PauseWidget::kMusicTag)), "music_1.png");
    EXPECT_EQ(imageOf(dialog->getChildByTag(PauseWidget::kEffectTag)), "effect_0.png");
    tapOn(dialog->getChildByTag(PauseWidget::kMusicTag));
    tapOn(dialog->getChildByTag(PauseWidget::kEffectTag));
    EXPECT_FALSE(config->getMusicSwitch());
    EXPECT_TRUE(config->getEffectSwitch());
    EXPECT_EQ(imageOf(dialog->getChildByTag(PauseWidget::kMusicTag)), "music_0.png");
    EXPECT_EQ(imageOf(dialog->getChildByTag(PauseWidget::kEffectTag)), "effect_1.png");
    // Unlike resume, replay and home, a switch must answer a second tap.
    tapOn(dialog->getChildByTag(PauseWidget::kMusicTag));
    EXPECT_TRUE(config->getMusicSwitch());
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_EQ(config->gameState, kStatePaused);
}

}  // namespace

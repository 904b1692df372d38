// The pause dialog: its buttons act once, Back twice resumes once, and its own sound switches.
#include "hud/DialogFixture.h"
#include "hud/PauseWidget.h"

namespace {

using vt::testing::DialogFixture;

class PauseWidgetTest : public DialogFixture {};

TEST_F(PauseWidgetTest, BackTwiceQuicklyResumesOnceAndTheDialogGoesAfterItsFade) {
    PauseWidget* pause = open<PauseWidget>();
    ASSERT_EQ(menu->getChildByTag(MenuTag::kPause), pause);
    pressBack();
    pressBack();
    EXPECT_EQ(routes.count("resume"), 1);
    EXPECT_EQ(host->messages, (decltype(host->messages){{6, "QSLocationPauseOver"}}));
    step(27);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kPause), pause);
    step(3);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kPause), nullptr);
    EXPECT_EQ(backNotTaken, 0);
}

TEST_F(PauseWidgetTest, EachButtonActsOnceThenResumesTheGame) {
    struct Case {
        int tag;
        std::vector<std::string> routes;
    };
    for (const Case& c : {Case{PauseWidget::kResumeTag, {"resume"}},
                          Case{PauseWidget::kReplayTag, {"resume", "replay"}},
                          Case{PauseWidget::kHomeTag, {"resume", "goHome"}}}) {
        routes.calls.clear();
        vt::AudioEngine::getInstance()->clearLog();
        PauseWidget* pause = open<PauseWidget>();
        vt::ui::Button* b = button(pause, c.tag);
        tapOn(b);
        tapOn(b);  // disabled: nothing more
        pressBack();
        EXPECT_EQ(routes.calls, c.routes) << c.tag;
        EXPECT_EQ(played("effect_button.mp3"), 1) << c.tag;
        EXPECT_FALSE(b->isEnabled());
        step(60);
        EXPECT_EQ(menu->getChildByTag(MenuTag::kPause), nullptr);
    }
}

TEST_F(PauseWidgetTest, SwitchesToggleTheStoredSwitchesAndStayUsable) {
    Config* config = Config::getInstance();
    config->setMusicSwitch(true);
    config->setEffectSwitch(false);
    PauseWidget* pause = open<PauseWidget>();
    EXPECT_EQ(imageOf(pause->getChildByTag(PauseWidget::kMusicTag)), "music_1.png");
    EXPECT_EQ(imageOf(pause->getChildByTag(PauseWidget::kEffectTag)), "effect_0.png");
    tapOn(pause->getChildByTag(PauseWidget::kMusicTag));
    tapOn(pause->getChildByTag(PauseWidget::kEffectTag));
    EXPECT_FALSE(config->getMusicSwitch());
    EXPECT_TRUE(config->getEffectSwitch());
    EXPECT_EQ(imageOf(pause->getChildByTag(PauseWidget::kMusicTag)), "music_0.png");
    EXPECT_EQ(imageOf(pause->getChildByTag(PauseWidget::kEffectTag)), "effect_1.png");
    tapOn(pause->getChildByTag(PauseWidget::kMusicTag));
    EXPECT_TRUE(config->getMusicSwitch());
    EXPECT_TRUE(routes.calls.empty());
}

}  // namespace

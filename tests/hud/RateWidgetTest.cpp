// The rating prompt: opened on the main scene by the host's "QSTypeRate" at a round's end, the votes of
// three and five stars, the close button, and the Back key that closes it through its one-second exit.
#include "hud/DialogFixture.h"
#include "hud/OverWidget.h"
#include "hud/RateWidget.h"

namespace {

using vt::testing::DialogFixture;

class RateWidgetTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        host->argAnswers[{HostMsg::kLocation, "QSLocationOverBefore"}] = "QSTypeRate";
    }
    // A round ends; the host asks for the prompt.
    RateWidget* roundOver() {
        startRound();
        routes.cb_gameOver();
        advance(1.5);
        clearLogs();
        return prompt();
    }
    RateWidget* prompt() const {
        return dynamic_cast<RateWidget*>(main->getChildByTag(MainTag::kRateDialog));
    }
    // Stars 1 to 5, then the close button.
    static std::vector<vt::ui::Button*> buttons(RateWidget* rate) {
        std::vector<vt::ui::Button*> found;
        for (vt::Node* child : rate->getChildren())
            if (auto* b = dynamic_cast<vt::ui::Button*>(child)) found.push_back(b);
        return found;
    }
};

TEST_F(RateWidgetTest, TheDemoHostAsksEveryThirdRoundAndThePromptSitsOverTheGameOverDialog) {
    useDemoHost();
    for (int round = 1; round <= 3; ++round) {
        startRound();
        routes.cb_gameOver();
        advance(1.5);
        ASSERT_NE(dialog<OverWidget>(MenuTag::kGameOver), nullptr) << round;
        EXPECT_EQ(prompt() != nullptr, round == 3) << round;
        if (round < 3) {
            pressBack();
            advance(1.5);
        }
    }
    EXPECT_EQ(prompt()->getLocalZOrder(), MainZ::kRateDialog);
    EXPECT_GT(prompt()->getLocalZOrder(), menu->getLocalZOrder());
}

TEST_F(RateWidgetTest, ThreeStarsLightThreeAndGoAfterASecondWithoutTheHost) {
    RateWidget* rate = roundOver();
    ASSERT_NE(rate, nullptr);
    auto b = buttons(rate);
    ASSERT_EQ(b.size(), 6u);
    tapOn(b[2]);
    tapOn(b[4]);  // only the first vote counts
    EXPECT_EQ(countShowing(rate, "rate/rate_starOn.png"), 3);
    EXPECT_EQ(countShowing(rate, "rate/rate_text2.png"), 1);
    EXPECT_EQ(countShowing(rate, "rate/rate_text.png", true), 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b[k]->isVisible(), k >= 3) << k;
    advance(0.9);
    EXPECT_EQ(prompt(), rate);
    advance(0.2);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(RateWidgetTest, FiveStarsOpenTheRatingPageAndGoAtOnce) {
    RateWidget* rate = roundOver();
    ASSERT_NE(rate, nullptr);
    tapOn(buttons(rate)[4]);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(host->messages, (decltype(host->messages){{HostMsg::kRate, ""}}));
}

TEST_F(RateWidgetTest, TheCloseButtonRemovesThePromptAtOnce) {
    RateWidget* rate = roundOver();
    ASSERT_NE(rate, nullptr);
    tapOn(buttons(rate)[5]);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(host->messages.empty());
    EXPECT_NE(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
}

TEST_F(RateWidgetTest, BackClosesThePromptAfterASecondAndNothingBelowHearsASecondBack) {
    RateWidget* rate = roundOver();
    ASSERT_NE(rate, nullptr);
    OverWidget* over = dialog<OverWidget>(MenuTag::kGameOver);
    ASSERT_NE(over, nullptr);
    pressBack();
    EXPECT_EQ(prompt(), rate);
    advance(0.5);
    pressBack();              // still the prompt's
    tapOn(buttons(rate)[4]);  // a vote during the exit counts for nothing
    advance(0.45);
    EXPECT_EQ(prompt(), rate);
    advance(0.1);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(dialog<OverWidget>(MenuTag::kGameOver), over);
    EXPECT_TRUE(host->messages.empty());  // no rating, no round-over-over, no exit prompt
    EXPECT_EQ(routes.count("cb_gameHome"), 0);

    pressBack();  // now the game-over dialog's
    advance(1.0);
    EXPECT_EQ(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
    EXPECT_EQ(routes.count("cb_gameHome"), 1);
}

}  // namespace

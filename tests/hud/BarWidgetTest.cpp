// The power bar: 10 to fill, then 8 more each time; the surplus is dropped; a fill is celebrated and
// gives the gift.
#include "engine/render/ProgressTimer.h"
#include "hud/BarWidget.h"
#include "hud/HudFixture.h"

namespace vt::testing {
namespace {

// Drives the menu layer's power bar with restart and addPower, and judges it by its getters and by
// the "gift" and "gift full" entries that the fixture's routes log. Adding power acts at once,
// while the celebration plays out only as step and advance move the clock. The tests therefore add
// power, advance to a chosen moment and look again. Each one restarts the bar first, so the gauge
// needs 10 again.
class BarWidgetTest : public HudFixture {};

TEST_F(BarWidgetTest, FillsAtTenThenEighteenThenTwentySixAndDropsTheSurplus) {
    struct Case {
        std::vector<int> powers;
        int fullAt;  // index of the add that fills, -1 for none
        float maxAfter;
    };
    const Case cases[] = {
        {{4, 4, 1, 1}, 3, 18},
        {{4, 4, 1}, -1, 10},
        {{4, 4, 4}, 2, 18},
        {{7, 7}, 1, 18},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 18},
    };
    BarWidget* bar = menu->getBarWidget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powers.size());
        bar->restart();
        routes.calls.clear();
        for (size_t i = 0; i < c.powers.size(); ++i) {
            bar->addPower(c.powers[i]);
            step(40);  // the filling swing is over
            const bool full = static_cast<int>(i) == c.fullAt;
            // An add logs "gift" unless it fills the bar, so one is taken off from the fill
            // onwards. For {4, 4, 4} with fullAt 2 the counts run 1, 2, 2.
            EXPECT_EQ(routes.count("gift"),
                      static_cast<int>(i + 1) - (c.fullAt >= 0 && static_cast<int>(i) >= c.fullAt));
            if (full) {
                EXPECT_EQ(bar->getPower(), 0) << "the surplus is dropped";
                EXPECT_FLOAT_EQ(bar->getProgress()->getPercentage(), 100);
            }
        }
        EXPECT_EQ(bar->getMaxPower(), c.maxAfter);
        advance(2.0);
        EXPECT_EQ(routes.count("gift full"), c.fullAt >= 0 ? 1 : 0);
        // Lets the celebration run out, sparkles included, before the next case restarts the bar.
        advance(3.0);
    }

    // The later fills: 18, then 26.
    bar->restart();
    for (int p : {7, 3}) bar->addPower(p);
    advance(5.0);
    routes.calls.clear();
    for (int p : {7, 7, 4}) bar->addPower(p);
    EXPECT_EQ(routes.count("gift"), 2);
    EXPECT_EQ(bar->getMaxPower(), 26);
    // No time has passed since the fill at 18, so power already counts towards 26 while that
    // celebration is still pending.
    for (int p : {7, 7, 7}) bar->addPower(p);
    EXPECT_EQ(routes.count("gift"), 5) << "21 of 26";
    bar->addPower(5);
    EXPECT_EQ(bar->getMaxPower(), 34);
    EXPECT_EQ(routes.count("gift"), 5);
}

TEST_F(BarWidgetTest, CelebrationSparklesThenGivesTheGiftAndEmpties) {
    BarWidget* bar = menu->getBarWidget();
    bar->restart();
    bar->addPower(10);
    // The two short advances bracket the start of the sparkles: none at 1.1 s, present at 1.2 s.
    advance(1.1);
    EXPECT_EQ(bar->getChildByTag(BarWidget::kParticleTag), nullptr);
    advance(0.1);  // 1.2 s: the throbs are over
    EXPECT_NE(bar->getChildByTag(BarWidget::kParticleTag), nullptr);
    EXPECT_EQ(played("effect_power"), 1);
    EXPECT_EQ(routes.count("gift full"), 0);
    advance(0.3);
    EXPECT_EQ(routes.count("gift full"), 1);
    advance(1.0);
    EXPECT_FLOAT_EQ(bar->getProgress()->getPercentage(), 0) << "emptied after its fade";
    EXPECT_EQ(bar->getProgress()->getOpacity(), 255);
    advance(2.5);
    EXPECT_EQ(bar->getChildByTag(BarWidget::kParticleTag), nullptr);
    EXPECT_EQ(routes.count("gift full"), 1);
}

TEST_F(BarWidgetTest, ANewRoundEndsTheLastRoundsCelebration) {
    BarWidget* bar = menu->getBarWidget();
    bar->restart();
    bar->addPower(10);
    advance(1.3);  // sparkling, the gift not yet given
    ASSERT_NE(bar->getChildByTag(BarWidget::kParticleTag), nullptr);
    bar->restart();
    bar->addPower(4);
    // Long enough for the old celebration's gift and fade to have come due, had the restart left
    // them running.
    advance(4.0);
    EXPECT_EQ(routes.count("gift full"), 0) << "no gift into the new round";
    EXPECT_EQ(bar->getChildByTag(BarWidget::kParticleTag), nullptr);
    EXPECT_FLOAT_EQ(bar->getScale(), 1);
    // 4 of the first 10 is 40 percent.
    EXPECT_NEAR(bar->getProgress()->getPercentage(), 40, 0.01f)
        << "the old fade does not empty the new gauge";
    EXPECT_EQ(bar->getProgress()->getOpacity(), 255);
}

}  // namespace
}  // namespace vt::testing

// The floor-skip meter: its number along the indicator's run, and the single tap that asks for floors.
#include "engine/render/Label.h"
#include "hud/HudFixture.h"
#include "hud/SoonWidget.h"

namespace vt::testing {
namespace {

class SoonWidgetTest : public HudFixture {
protected:
    SoonWidget* openMeter() {
        SoonWidget* meter = SoonWidget::create(menu, [this] { ++built; });
        EXPECT_NE(meter, nullptr);
        if (meter) menu->addChild(meter);
        return meter;
    }
    static std::string number(SoonWidget* meter) {
        return static_cast<Label*>(meter->getChildByTag(SoonWidget::kNumberTag))->getString();
    }
    std::vector<int> asked;
    int built = 0;
};

TEST_F(SoonWidgetTest, NumberRunsFromFiveAtTheBottomToFifteenAtTheTop) {
    SoonWidget* meter = openMeter();
    ASSERT_NE(meter, nullptr);
    advance(1.05);  // dropped in, the indicator runs
    Node* scale = meter->getChildByTag(SoonWidget::kScaleTag);
    Node* indicator = meter->getChildByTag(SoonWidget::kIndicatorTag);
    const float run = scale->getContentSize().height - 14;
    const float bottom = scale->getPositionY() - run / 2;
    struct Case {
        float at;  // fraction of the run
        const char* shown;
    };
    const Case cases[] = {{0, "5"},  {0.5f, "10"}, {0.999f, "14"}, {0.95f, "14"},
                          {1, "15"}, {0.1f, "6"},  {0.0999f, "5"}};
    indicator->stopAllActions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        indicator->setPositionY(bottom + c.at * run);
        step(1);
        EXPECT_EQ(number(meter), c.shown);
    }

    // On the real run the number climbs as the indicator does: 15 at its top a second after the drop-in.
    SoonWidget* running = openMeter();
    advance(1.0 + 1.0);
    EXPECT_EQ(number(running), "15");
    advance(1.0);
    EXPECT_EQ(number(running), "5");
}

TEST_F(SoonWidgetTest, OnlyTheFirstTapAsksForFloorsAndTheMeterLeaves) {
    menu->propsSoonFunc = [this](int floors, std::function<void()> then) {
        asked.push_back(floors);
        then();
    };
    SoonWidget* meter = openMeter();
    ASSERT_NE(meter, nullptr);
    advance(1.5);  // the indicator has climbed a quarter of its run or more
    tap({100, 100});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GT(asked[0], 5);
    EXPECT_EQ(std::to_string(asked[0]), number(meter));
    EXPECT_EQ(built, 1);
    const std::string frozen = number(meter);
    advance(0.5);
    EXPECT_EQ(number(meter), frozen) << "stopped";
    tap({300, 600});
    EXPECT_EQ(asked.size(), 1u) << "a second tap does nothing";
    advance(1.6);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kSoonMeter), nullptr) << "gone to the left after 2 s";

    // A tap while it drops in stops it at 5 before the indicator moves.
    openMeter();
    advance(0.3);
    tap({100, 100});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], 5);
}

}  // namespace
}  // namespace vt::testing

// The score counter: which digits change, which hop, and where they hang.
#include "hud/HudFixture.h"
#include "hud/NumWidget.h"

namespace vt::testing {
namespace {

// Reads the counter through its child nodes, where the digit for 10^k carries the tag kUnitsTag +
// k and a missing place has no node. The helpers turn these nodes into short strings, one for the
// digits and one for the running hops. A hop is seen as a running action, so earlier hops must be
// over before a change is judged.
class NumWidgetTest : public HudFixture {
protected:
    // The digits shown, thousands first ("" when empty).
    std::string shown(NumWidget* counter) const {
        std::string digits;
        for (int k = NumWidget::kDigits - 1; k >= 0; --k)
            if (Node* digit = counter->getChildByTag(NumWidget::kUnitsTag + k))
                digits += imageOf(digit).substr(0, 1);
        return digits;
    }
    // The positions that hop, thousands first: "-h" for units and hundreds hopping out of three digits.
    std::string hopping(NumWidget* counter) const {
        std::string hops;
        for (int k = NumWidget::kDigits - 1; k >= 0; --k) {
            Node* digit = counter->getChildByTag(NumWidget::kUnitsTag + k);
            // Places without a node add nothing, so the string is as long as the number: 110 to
            // 120 gives "-h-".
            if (digit) hops += digit->getNumberOfRunningActions() > 0 ? "h" : "-";
        }
        return hops;
    }
};

TEST_F(NumWidgetTest, ChangedDigitsChangeAndHop) {
    struct Case {
        int from, to;
        const char* digits;
        const char* hops;
    };
    // A place hops when its digit changes or is new: 9 to 10 moves both, 10 to 11 just the units.
    // Zero shows no digits at all, and 123 to 5 drops two places.
    const Case cases[] = {
        {0, 0, "", ""},
        {0, 1, "1", "h"},
        {1, 10, "10", "hh"},
        {9, 10, "10", "hh"},
        {10, 11, "11", "-h"},
        {19, 20, "20", "hh"},
        {99, 100, "100", "hhh"},
        {100, 101, "101", "--h"},
        {999, 1000, "1000", "hhhh"},
        {1000, 1001, "1001", "---h"},
        {110, 120, "120", "-h-"},
        {10, 0, "", ""},
        {123, 5, "5", "h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        NumWidget* counter = NumWidget::create();
        ASSERT_NE(counter, nullptr);
        menu->addChild(counter);
        counter->setNum(c.from);
        // A hop lasts 12 frames, so 15 are enough; a hop still running would be counted as one
        // caused by c.to.
        step(15);  // the first hops are over
        counter->setNum(c.to);
        EXPECT_EQ(shown(counter), c.digits);
        EXPECT_EQ(hopping(counter), c.hops);
        EXPECT_EQ(counter->getLastNum(), c.to);
        counter->removeFromParent();
    }
}

TEST_F(NumWidgetTest, DigitsHangRightAlignedBelowTheOriginAndHopTenPoints) {
    NumWidget* counter = menu->getNumWidget();
    counter->setNum(123);
    Node* units = counter->getChildByTag(NumWidget::kUnitsTag);
    ASSERT_NE(units, nullptr);
    const Size d = units->getContentSize();
    step(6);  // halfway: at the top of the hop
    EXPECT_NEAR(units->getPositionY(), -d.height / 2 + 10, 0.01f);
    step(6);
    for (int k = 0; k < 3; ++k) {
        Node* digit = counter->getChildByTag(NumWidget::kUnitsTag + k);
        ASSERT_NE(digit, nullptr);
        // The origin is the number's top right corner. With digits 40 wide the centres lie at -20,
        // -60 and -100.
        EXPECT_NEAR(digit->getPositionX(), -(2 * k + 1) * d.width / 2, 0.01f);
        EXPECT_NEAR(digit->getPositionY(), -d.height / 2, 0.01f);
    }
    counter->setNum(0);
    EXPECT_EQ(counter->getChildrenCount(), 0u);
    // Counting must also start again from a counter that has been emptied.
    counter->setNum(1);
    EXPECT_EQ(shown(counter), "1");
}

}  // namespace
}  // namespace vt::testing

// A flying coin: its flight time by index, its curved path, and its pay at the purse.
#include "hud/Coins.h"
#include "hud/HudFixture.h"

namespace vt::testing {
namespace {

class CoinsTest : public HudFixture {};

TEST_F(CoinsTest, ACoinOfIndexFourFliesOnePointFourSecondsAndPaysItsValue) {
    startWithCoins(10);
    const Vec2 from(100, 300);
    menu->cb_addFlySoins(4, from, 5);
    auto coins = childrenOf<Coins>(menu);
    ASSERT_EQ(coins.size(), 1u);
    Coins* coin = coins[0];
    const Vec2 target = menu->getCoinWidget()->getPosition() - Vec2(28, 0);
    EXPECT_EQ(coin->getPosition(), from);

    advance(0.7);  // halfway: the sideways move eases out faster than the climb eases in
    const Vec2 half = coin->getPosition();
    EXPECT_GT((half.x - from.x) / (target.x - from.x), (half.y - from.y) / (target.y - from.y));

    advance(1.4 - 0.7 - 2 * HeadlessRunner::kFrame);
    ASSERT_EQ(childrenOf<Coins>(menu).size(), 1u) << "still flying just before 1.4 s";
    EXPECT_EQ(Config::getInstance()->coinCount, 10);
    advance(3 * HeadlessRunner::kFrame);
    EXPECT_TRUE(childrenOf<Coins>(menu).empty());
    EXPECT_EQ(Config::getInstance()->coinCount, 15);
    EXPECT_EQ(purseText(), "15");
    EXPECT_EQ(played("effect_coin"), 1);
    EXPECT_EQ(storedCoins(), 15);
}

}  // namespace
}  // namespace vt::testing

// The purse: its stretch chosen once, the spend rule, the "+" button and the badge of a free offer.
#include "hud/HudFixture.h"
#include "hud/StuffWidget.h"
#include "ui/SmartButton.h"

namespace vt::testing {
namespace {

// Checks the coin purse on screen, in Config and in the store. The fixture's startWithCoins
// replaces the whole menu layer, so a purse pointer must be fetched again after each call. Its
// storedCoins frees Config and reloads it, so a Config pointer taken earlier must not be used
// afterwards. The badge test changes the host's answers and then goes through the menu's
// callbacks, as the purse looks at its offers again on those.
class CoinWidgetTest : public HudFixture {};

TEST_F(CoinWidgetTest, StretchIsChosenOnceByTheStartingCount) {
    struct Case {
        int coins;
        float stretch;
    };
    // The counts sit on both sides of each threshold: 99 still gives 0.45 and 100 already gives
    // 0.6.
    const Case cases[] = {{0, 0.45f},   {99, 0.45f},   {100, 0.6f},   {999, 0.6f},   {1000, 0.8f},
                          {9999, 0.8f}, {10000, 0.9f}, {99999, 0.9f}, {100000, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        startWithCoins(c.coins);
        CoinWidget* purse = menu->getCoinWidget();
        // Two caps and the stretched middle, measured on screen: twice the content width.
        float w0 = 0, w1 = 0, w2 = 0;
        for (Node* child : purse->getChildren()) {
            const std::string image = imageOf(child);
            if (image == "coinFrame_0.png") w0 = child->getContentSize().width;
            if (image == "coinFrame_1.png") {
                w1 = child->getContentSize().width;
                EXPECT_FLOAT_EQ(child->getScaleX(), c.stretch);
            }
            if (image == "coinFrame_2.png") w2 = child->getContentSize().width;
        }
        // The content size leaves out a child's own scale, so only the middle piece is multiplied
        // by the stretch.
        EXPECT_FLOAT_EQ(purse->getContentSize().width, (w0 + c.stretch * w1 + w2) / 2);
    }
    startWithCoins(99);
    const float narrow = menu->getCoinWidget()->getContentSize().width;
    // A positive delta adds coins: 99 becomes 100, a count that would have chosen 0.6 at creation.
    menu->getCoinWidget()->useCoin(1);
    EXPECT_EQ(purseText(), "100");
    EXPECT_FLOAT_EQ(menu->getCoinWidget()->getContentSize().width, narrow)
        << "reaching 100 later does not widen it";
}

TEST_F(CoinWidgetTest, SpendingAllCoinsIsAllowedAndOneMoreIsRefused) {
    struct Case {
        int coins, delta, result, after;
    };
    // A delta is refused only when it would take the count below zero: 999 - 1000 returns 0 and
    // leaves 999, while 1000 - 1000 returns 1 and leaves 0.
    const Case cases[] = {
        {1000, -1000, 1, 0}, {999, -1000, 0, 999}, {1000, -1001, 0, 1000}, {0, 0, 1, 0}, {0, 7, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, delta " + std::to_string(c.delta));
        startWithCoins(c.coins);
        EXPECT_EQ(menu->getCoinWidget()->useCoin(c.delta), c.result);
        EXPECT_EQ(Config::getInstance()->coinCount, c.after);
        EXPECT_EQ(purseText(), std::to_string(c.after));
        // Comes last because it drops the Config that the checks above read.
        EXPECT_EQ(storedCoins(), c.after);
    }
}

TEST_F(CoinWidgetTest, PlusOpensTheGetCoinsDialogAndPausesWithoutPanel) {
    // The tap aims at the button's present place on screen, so the slide has to be over.
    advance(1.1);  // slid in
    tapOn(menu->getCoinWidget()->getAddButton());
    Node* stuff = menu->getChildByTag(MenuTag::kStuff);
    ASSERT_NE(dynamic_cast<StuffWidget*>(stuff), nullptr);
    EXPECT_EQ(stuff->getLocalZOrder(), 1);
    // The count matches whole entries, so a "pause panel" would not pass here.
    EXPECT_EQ(routes.count("pause"), 1);
    EXPECT_EQ(played("effect_button"), 1);
}

TEST_F(CoinWidgetTest, BadgeFollowsTheFreeOffers) {
    CoinWidget* purse = menu->getCoinWidget();
    Config* config = Config::getInstance();
    // With both likes used up, the video is the one offer left to light the badge.
    config->setFbLike();
    config->setTwLike();
    purse->adRefresh();
    EXPECT_EQ(purse->getChildByTag(CoinWidget::kBadgeTag), nullptr);

    host->answers[HostMsg::kVideoReady] = "true";
    menu->cb_gamePlay();
    Node* badge = purse->getChildByTag(CoinWidget::kBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(imageOf(badge), "dot.png");
    EXPECT_EQ(badge->getPosition(),
              Vec2(8 - purse->getContentSize().width, purse->getContentSize().height / 2 + 13));
    menu->cb_usingCoins(-5);
    // Compares pointers, so a badge removed and made anew would fail too.
    EXPECT_EQ(purse->getChildByTag(CoinWidget::kBadgeTag), badge) << "one badge, kept while on offer";

    host->answers[HostMsg::kVideoReady] = "";
    menu->cb_usingCoins(5);
    EXPECT_EQ(purse->getChildByTag(CoinWidget::kBadgeTag), nullptr);
}

}  // namespace
}  // namespace vt::testing

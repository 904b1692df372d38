// The menu layer: the reward of a settled floor, spends and grants, the phases of its controls and the
// Back key while the floor-skip meter is up.
#include <algorithm>

#include "hud/BarWidget.h"
#include "hud/Coins.h"
#include "hud/ContinueWidget.h"
#include "hud/HudFixture.h"
#include "hud/NumWidget.h"
#include "hud/OptionalWidget.h"
#include "hud/OverWidget.h"
#include "hud/PauseWidget.h"
#include "hud/SoonWidget.h"
#include "hud/StuffWidget.h"
#include "hud/TagWidget.h"
#include "ui/SmartButton.h"

namespace vt::testing {
namespace {

// Drives a real menu layer through its callbacks and reads the outcome from what a player would
// notice: child nodes, positions, logged sounds and the purse. Calls that leave the layer land in
// the fixture's routes, which record them and pass a slow-down back in, so a badge appears only
// after that round trip. The table tests rebuild the layer for each case with startWithCoins,
// which also points the routes at the new layer. Time moves only when a test advances it, so the
// checks between advances see exact moments of the animations.
class MenuLayerTest : public HudFixture {};

TEST_F(MenuLayerTest, RewardTableGivesTagsBadgeCoinsAndPower) {
    struct Case {
        bool perfect, speed;
        int coinRate;
        const char* tags;  // top to bottom: p point, s speed
        int slowLevel;     // 0: no badge
        int coins, power;
    };
    // Zero, one or two tags give 3, 6 or 12 coins, multiplied by the rate, and a power of 1, 4 or
    // 7 that the rate leaves alone. Both tags at rate 2 make 24 coins; at 2 each the purse goes
    // from 100 to 148.
    const Case cases[] = {
        {true, false, 1, "p", 1, 6, 4},  {true, true, 1, "ps", 2, 12, 7}, {false, true, 1, "s", 1, 6, 4},
        {false, false, 1, "", 0, 3, 1},  {true, true, 2, "ps", 2, 24, 7}, {false, false, 2, "", 0, 6, 1},
        {true, false, 2, "p", 1, 12, 4},
    };
    // Indexed by slow level; level 0 has no badge, so its entry is only a filler.
    const char* const badges[] = {"", "slowx1.png", "slowx2.png", "slowx3.png"};
    const Size size = menu->getContentSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("perfect ") + (c.perfect ? "yes" : "no") + ", speed " +
                     (c.speed ? "yes" : "no") + ", rate " + std::to_string(c.coinRate));
        startWithCoins(100);
        routes.calls.clear();
        AudioEngine::getInstance()->clearLog();
        Config* config = Config::getInstance();
        config->speedBonus = c.speed;
        config->coinRate = c.coinRate;
        // The power checked below must come from this one floor.
        menu->getBarWidget()->restart();

        menu->cb_addTag(c.perfect, {320, 400});

        std::string tags;
        auto shown = childrenOf<TagWidget>(menu);
        // Sorted by height, highest first, so that the letters read top to bottom whatever order
        // the children were added in.
        std::sort(shown.begin(), shown.end(),
                  [](TagWidget* a, TagWidget* b) { return a->getPositionY() > b->getPositionY(); });
        for (TagWidget* tag : shown) {
            bool point = countShowing(tag, "tagbg_point.png") == 1;
            tags += point ? "p" : "s";
        }
        EXPECT_EQ(tags, c.tags);
        if (!shown.empty()) {
            Size first = shown[0]->getContentSize();
            // For a tag anchored at its middle this puts the left edge 25 from the layer's left
            // side.
            EXPECT_EQ(shown[0]->getPosition(), Vec2(first.width / 2 + 25, size.height - first.height - 100));
        }
        if (shown.size() == 2) {
            EXPECT_EQ(shown[1]->getPosition(),
                      shown[0]->getPosition() - Vec2(0, shown[1]->getContentSize().height + 50));
        }

        // The sum rules out a second call at the other level; the check below then pins which
        // level it was.
        EXPECT_EQ(routes.count("slow 1") + routes.count("slow 2"), c.slowLevel ? 1 : 0);
        if (c.slowLevel) {
            EXPECT_EQ(routes.count("slow " + std::to_string(c.slowLevel)), 1);
            EXPECT_EQ(countShowing(menu, badges[c.slowLevel]), 1);
        }
        // Two tags at once still make a single sound.
        EXPECT_EQ(played("effect_tag"), c.slowLevel ? 1 : 0);
        EXPECT_EQ(static_cast<int>(childrenOf<Coins>(menu).size()), c.coins);
        EXPECT_EQ(menu->getBarWidget()->getPower(), c.power);

        // Every coin is worth 2 and the last lands 0.1 s after the one before it.
        advance(1.0 + 0.1 * (c.coins - 1) + 0.05);
        // With 24 coins the wait above is 1.0 + 2.3 + 0.05 = 3.35 s, just past the last landing.
        EXPECT_TRUE(childrenOf<Coins>(menu).empty());
        EXPECT_EQ(Config::getInstance()->coinCount, 100 + 2 * c.coins);
        EXPECT_EQ(purseText(), std::to_string(100 + 2 * c.coins));
        EXPECT_EQ(played("effect_coin"), c.coins);
        advance(1.0);
        EXPECT_TRUE(childrenOf<TagWidget>(menu).empty()) << "tags and badges go by themselves";
        // Without a badge this looks for the level 1 picture. The empty name would not do: imageOf
        // returns an empty string for a child without a picture, so such children would be
        // counted.
        EXPECT_EQ(countShowing(menu, badges[c.slowLevel ? c.slowLevel : 1]), 0);
    }
    // Each pass starts again from 100, so the store holds only the last case: 12 coins worth 2
    // each, 124 in all.
    EXPECT_EQ(storedCoins(), 100 + 2 * 12) << "the rewards are in the stored purse";
}

// A positive amount spends and a negative one grants. 900 from 899 returns 0 and leaves the purse
// as it was, 900 from 900 empties it, and -500 on 10 makes 510.
TEST_F(MenuLayerTest, SpendsAreRefusedBeyondThePurseAndGrantsNever) {
    struct Case {
        int coins, amount, result, after;
    };
    const Case cases[] = {{899, 900, 0, 899}, {900, 900, 1, 0},   {1000, 1000, 1, 0},
                          {0, -500, 1, 500},  {10, -500, 1, 510}, {5, 1, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, amount " + std::to_string(c.amount));
        startWithCoins(c.coins);
        EXPECT_EQ(menu->cb_usingCoins(c.amount), c.result);
        EXPECT_EQ(Config::getInstance()->coinCount, c.after);
        // No time is advanced after the call, so the shown count has to follow at once, without an
        // animation.
        EXPECT_EQ(menu->getCoinWidget()->getShownCoins(), c.after);
        EXPECT_EQ(purseText(), std::to_string(c.after));
        // Comes last because storedCoins frees the Config and loads a new one; a Config pointer
        // kept from before it must not be used afterwards.
        EXPECT_EQ(storedCoins(), c.after);
    }
}

TEST_F(MenuLayerTest, AFallOffersAContinueForAThousandCoinsOrAVideo) {
    struct Case {
        int coins;
        bool video;
        bool offer;
    };
    // Either 1000 coins or a ready video is enough for the offer; with neither, the round is over.
    const Case cases[] = {
        {999, false, false}, {1000, false, true}, {999, true, true}, {1000, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, video " + (c.video ? "yes" : "no"));
        startWithCoins(c.coins);
        Config::getInstance()->resetGameDate();
        host->answers[HostMsg::kVideoReady] = c.video ? "true" : "";
        host->messages.clear();
        routes.calls.clear();
        AudioEngine::getInstance()->clearLog();

        menu->cb_gameFailed();
        EXPECT_EQ(host->sent(HostMsg::kVideoReady), c.coins < 1000)
            << "the video is asked about only when coins cannot pay";
        EXPECT_EQ(played("effect_collapse"), 1);
        // Stops two frames short of the half second, when neither outcome may have happened; the
        // three frames after the checks end one frame past it. The margin keeps the test clear of
        // rounding in the frame times.
        advance(0.5 - 2 * HeadlessRunner::kFrame);
        EXPECT_EQ(menu->getChildByTag(MenuTag::kContinue), nullptr);
        EXPECT_EQ(routes.count("over"), 0);
        advance(3 * HeadlessRunner::kFrame);
        EXPECT_EQ(menu->getChildByTag(MenuTag::kContinue) != nullptr, c.offer);
        EXPECT_EQ(routes.count("over"), c.offer ? 0 : 1);
        EXPECT_EQ(played("effect_gamefail"), c.offer ? 0 : 1);
        menu->removeChildByTag(MenuTag::kContinue);
    }
}

TEST_F(MenuLayerTest, ControlsSlideByPhase) {
    const Size size = menu->getContentSize();
    SmartButton* musicButton = menu->getMusicButton();
    advance(1.1);
    const float wm = musicButton->getContentSize().width;
    // Counted from a middle anchor, the left edge is at wm + 30, which leaves one switch's width
    // and 30 more beside it.
    EXPECT_NEAR(musicButton->getPositionX(), 1.5f * wm + 30, 0.01f)
        << "the switches come in on the home page";

    menu->cb_gameBegin();
    advance(1.1);
    EXPECT_LT(musicButton->getPositionX(), 0);
    EXPECT_LT(menu->getEffectButton()->getPositionX(), 0);

    menu->cb_gamePlay();
    advance(0.6);
    const float wp = menu->getPauseButton()->getContentSize().width;
    const float wb = menu->getBarWidget()->getContentSize().width;
    const float wa = menu->getAimButton()->getContentSize().width;
    EXPECT_NEAR(menu->getPauseButton()->getPositionX(), wp / 2 + 15, 0.01f);
    // The pause button ends at wp + 15 and the bar starts at wp + 30, a gap of 15.
    EXPECT_NEAR(menu->getBarWidget()->getPositionX(), wp + 30 + wb / 2, 0.01f);
    for (SmartButton* prop :
         {menu->getAimButton(), menu->getWingButton(), menu->getFirmButton(), menu->getSlowButton()})
        EXPECT_NEAR(prop->getPositionX(), size.width - wa / 2 - 20, 0.01f);
    EXPECT_GT(menu->getAimButton()->getPositionY(), menu->getSlowButton()->getPositionY());

    // Gives the score digits to show, so that the empty widget after going home proves they were
    // cleared.
    menu->getNumWidget()->setNum(7);
    menu->cb_gameGoHome();
    advance(0.9);
    // Checks the button's right edge, not its middle, so no part of it is left on screen.
    EXPECT_LT(menu->getPauseButton()->getPositionX() + wp / 2, 0);
    EXPECT_NEAR(menu->getAimButton()->getPositionX(), size.width + wa / 2, 0.01f)
        << "just outside the right edge";
    EXPECT_EQ(menu->getNumWidget()->getChildrenCount(), 0u) << "the score is cleared";
    EXPECT_EQ(routes.count("home"), 1);
    // cb_gameGoHome alone does not bring them in; Back on the game-over dialog does, as
    // OverWidgetTest checks.
    EXPECT_LT(musicButton->getPositionX(), 0) << "the switches stay hidden after a round";
}

TEST_F(MenuLayerTest, BackClosesTheDialogsOneAtATimeInItsOrder) {
    // Opened in an order unlike the one Back closes them in.
    menu->addChild(OverWidget::create());
    menu->addChild(ContinueWidget::create(menu));
    menu->addChild(PauseWidget::create(menu));
    menu->addChild(OptionalWidget::create(menu));
    menu->addChild(StuffWidget::create(menu), 1);
    advance(1.0);  // every pop-in over
    // The order Back must follow, whatever order the dialogs were added in.
    const int order[] = {MenuTag::kStuff, MenuTag::kOptions, MenuTag::kPause, MenuTag::kContinue,
                         MenuTag::kGameOver};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_NE(menu->getChildByTag(order[i]), nullptr);
        EXPECT_EQ(menu->cb_onKeyBack(), 1);
        advance(1.5);
        // Looks at all five after each press: after the second, the first two are gone and the
        // other three still up, so a press that closes two dialogs or skips one fails.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(menu->getChildByTag(order[j]) == nullptr, j <= i) << order[j];
    }
    EXPECT_EQ(menu->cb_onKeyBack(), 0);
}

TEST_F(MenuLayerTest, BackIsSwallowedWhileTheMeterIsUp) {
    int asked = 0;
    // Counts requests for the floor skip, to show that Back neither closes the meter nor sets off
    // another request.
    menu->propsSoonFunc = [&](int, std::function<void()>) { ++asked; };
    SoonWidget* meter = SoonWidget::create(menu, [] {});
    ASSERT_NE(meter, nullptr);
    menu->addChild(meter);
    EXPECT_EQ(menu->cb_onKeyBack(), 1);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kSoonMeter), meter);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(menu->cb_onKeyBack(), 1);
    meter->removeFromParent();
    EXPECT_EQ(menu->cb_onKeyBack(), 0) << "nothing up: the key goes on to the game layer";
}

}  // namespace
}  // namespace vt::testing

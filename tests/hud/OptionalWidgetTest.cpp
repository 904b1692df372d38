// The options panel before a round: close, double coins and head start in every order, and Back; each
// path ends with one start of play.
#include <functional>

#include "hud/DialogFixture.h"
#include "hud/OptionalWidget.h"
#include "hud/SoonWidget.h"

namespace {

using vt::testing::DialogFixture;

// Plays the options panel with taps and the Back key, from cb_gameBegin until cb_gameStart shows
// up in the routes. begin opens the panel and empties the logs, act makes one move and waits for
// its effects, and the tests then compare coins, rate, score and routes. The panel is looked up
// afresh by its tag, because a move may have closed it. Closing it starts play, and so does buying
// the second of the two offers.
class OptionalWidgetTest : public DialogFixture {
protected:
    OptionalWidget* begin() {
        main->cb_gameBegin();
        advance(1.2);  // the panel has bounced in
        // Cleared last, so that sounds and routes from opening the panel are not counted as the
        // player's.
        clearLogs();
        return panel();
    }
    OptionalWidget* panel() const { return dialog<OptionalWidget>(MenuTag::kOptions); }
    vt::Node* closeButton() const { return panel() ? findShowing(panel(), "x.png") : nullptr; }

    // The player's moves; a head start is played through: the meter is stopped by a tap and the floors
    // are built.
    void act(const std::string& move) {
        if (move == "x") tapOn(closeButton());
        if (move == "back") pressBack();
        if (move == "double") tapOn(button(panel(), OptionalWidget::kDoubleTag));
        if (move == "soon") {
            tapOn(button(panel(), OptionalWidget::kSoonTag));
            advance(2.0);
            // A failed ASSERT returns from act alone; the calling test goes on and runs into its
            // own checks.
            ASSERT_NE(menu->getChildByTag(MenuTag::kSoonMeter), nullptr);
            tap(vt::Vec2(320, 568));
            advance(12.0);
            EXPECT_EQ(menu->getChildByTag(MenuTag::kSoonMeter), nullptr);
        }
        advance(0.5);
    }
};

TEST_F(OptionalWidgetTest, EveryPathStartsPlayOnceWithWhatWasBought) {
    struct Path {
        std::vector<std::string> moves;
        int spent;
        int coinRate;
        bool headStart;
    };
    // Double coins cost 200 and the head start 500. Once both are bought, 700 in total, there is
    // nothing left to offer and play starts without a closing move; after one purchase the panel
    // stays until it is closed.
    const std::vector<Path> paths = {
        {{"x"}, 0, 1, false},
        {{"back"}, 0, 1, false},
        {{"double", "x"}, 200, 2, false},
        {{"soon", "double"}, 700, 2, true},
        {{"double", "soon"}, 700, 2, true},
        {{"soon", "x"}, 500, 1, true},
    };
    for (const Path& p : paths) {
        std::string name;
        for (const auto& m : p.moves) name += m + " ";
        setCoins(1000);
        ASSERT_NE(begin(), nullptr) << name;
        for (size_t i = 0; i < p.moves.size(); ++i) {
            act(p.moves[i]);
            // Play starts with the last move only.
            if (i + 1 < p.moves.size()) {
                EXPECT_EQ(routes.count("cb_gameStart"), 0) << name << i;
                EXPECT_NE(panel(), nullptr) << name << i;
            }
        }
        // Waits on after the last move, so that a late second start would be counted as well.
        advance(0.5);
        EXPECT_EQ(routes.count("cb_gameStart"), 1) << name;
        EXPECT_EQ(panel(), nullptr) << name;
        EXPECT_EQ(config->coinCount, 1000 - p.spent) << name;
        EXPECT_EQ(config->coinRate, p.coinRate) << name;
        EXPECT_EQ(routes.count("hide_list"), p.headStart ? 1 : 0) << name;
        EXPECT_EQ(config->score > 0, p.headStart) << name;
        EXPECT_GE(config->gameState, kStateStarting) << name;
        // Ends the round, so that the next path can open a new panel from the home page.
        main->cb_gameGoHome();
        advance(1.5);
    }
}

TEST_F(OptionalWidgetTest, DoubleCoinsFirstLeavesTheHeadStartInTheMiddle) {
    OptionalWidget* options = begin();
    ASSERT_NE(options, nullptr);
    act("double");
    EXPECT_EQ(options->getChildByTag(OptionalWidget::kDoubleTag), nullptr);
    vt::Node* soon = options->getChildByTag(OptionalWidget::kSoonTag);
    ASSERT_NE(soon, nullptr);
    // With its neighbour gone, the remaining button moves to the middle of the panel.
    EXPECT_FLOAT_EQ(soon->getPositionX(), options->getContentSize().width / 2);
    EXPECT_EQ(played("effect_button.mp3"), 1);
    EXPECT_EQ(played("effect_pop.mp3"), 0);
}

TEST_F(OptionalWidgetTest, TooFewCoinsChangeNothing) {
    OptionalWidget* options = begin();
    ASSERT_NE(options, nullptr);
    // One coin short of the 500 for the head start, and below one short of the 200 for double
    // coins.
    setCoins(499);
    tapOn(button(options, OptionalWidget::kSoonTag));
    setCoins(199);
    tapOn(button(options, OptionalWidget::kDoubleTag));
    advance(1.0);
    // The purse was set anew before the second tap, so this speaks for double coins; for the head
    // start it is the missing meter and the absent hide_list that show the refusal.
    EXPECT_EQ(config->coinCount, 199);
    EXPECT_EQ(config->coinRate, 1);
    EXPECT_NE(options->getChildByTag(OptionalWidget::kDoubleTag), nullptr);
    EXPECT_NE(options->getChildByTag(OptionalWidget::kSoonTag), nullptr);
    EXPECT_EQ(menu->getChildByTag(MenuTag::kSoonMeter), nullptr);
    EXPECT_EQ(routes.count("hide_list"), 0);
    EXPECT_EQ(routes.count("cb_gameStart"), 0);
    EXPECT_EQ(panel(), options);
}

TEST_F(OptionalWidgetTest, BackWhileTheHeadStartIsSetUpDoesNotDropIt) {
    OptionalWidget* options = begin();
    ASSERT_NE(options, nullptr);
    tapOn(button(options, OptionalWidget::kSoonTag));
    // Both ways of closing are tried before the meter has appeared. Neither may start play, or the
    // head start already paid for would be lost.
    pressBack();
    tapOn(closeButton());
    advance(2.0);
    EXPECT_EQ(routes.count("cb_gameStart"), 0);
    ASSERT_NE(menu->getChildByTag(MenuTag::kSoonMeter), nullptr);
    pressBack();  // the meter swallows it
    EXPECT_EQ(heard(HostMsg::kBack), 0);
    tap(vt::Vec2(320, 568));
    advance(12.0);
    // The same panel object must return, not a new one, and at full scale.
    ASSERT_EQ(panel(), options);  // back with the double-coins offer alone
    EXPECT_EQ(options->getScale(), 1.0f);
    EXPECT_GT(config->score, 0);
    // With the head start done, Back closes the panel again and gives the one start of play.
    pressBack();
    advance(0.5);
    EXPECT_EQ(routes.count("cb_gameStart"), 1);
    EXPECT_EQ(panel(), nullptr);
}

}  // namespace

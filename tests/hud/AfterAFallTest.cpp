// A real fall in a round on the real main scene, and what the player's pause button and Back do from it
// to the round's end: nothing pauses a failed or rewinding round, no dialog is left under another, and
// Back never reaches the host (which would leave the game) while the round is still on screen.
#include "hud/ContinueWidget.h"
#include "hud/DialogFixture.h"
#include "hud/OverWidget.h"
#include "hud/PauseWidget.h"

namespace {

using vt::testing::DialogFixture;

class AfterAFallTest : public DialogFixture {
protected:
    // A round of one floor whose next floor misses the tower; returns once the fall has been seen.
    bool fallOff() {
        return dropOffTower() && stepUntil([&] { return state() == kStateFailed; }, 600);
    }
    int state() const { return config->gameState; }
    ContinueWidget* offer() const { return dialog<ContinueWidget>(MenuTag::kContinue); }
};

TEST_F(AfterAFallTest, ThePauseButtonDoesNothingAfterAFallAndTheContinuedRoundPlaysOn) {
    startRound();
    setCoins(1000);
    ASSERT_TRUE(fallOff());
    // The button is still on screen in the half-second before the offer.
    tapOn(menu->getPauseButton());
    EXPECT_EQ(dialog<PauseWidget>(MenuTag::kPause), nullptr);
    EXPECT_EQ(state(), kStateFailed);
    ASSERT_TRUE(stepUntil([&] { return offer() != nullptr; }, 60));
    advance(0.7);
    tapOn(button(offer(), ContinueWidget::kCoinTag));
    EXPECT_EQ(config->coinCount, 0);
    ASSERT_TRUE(stepUntil([&] { return state() == kStateRelive; }, 120));
    tapOn(menu->getPauseButton());
    ASSERT_TRUE(stepUntil([&] { return state() == kStateSwinging; }, 60 * 10));
    EXPECT_EQ(dialog<PauseWidget>(MenuTag::kPause), nullptr);
    EXPECT_EQ(offer(), nullptr);
    // The round goes on: a tap drops the next floor.
    dropFloor();
    EXPECT_EQ(state(), kStateFalling);
}

TEST_F(AfterAFallTest, BackFromTheFallToTheGameOverDialogNeverReachesTheHost) {
    startRound();
    setCoins(1000);
    ASSERT_TRUE(fallOff());
    pressBack();  // the half-second before the offer
    EXPECT_EQ(state(), kStateFailed);
    ASSERT_TRUE(stepUntil([&] { return offer() != nullptr; }, 60));
    advance(0.7);
    tapOn(button(offer(), ContinueWidget::kCoinTag));
    ASSERT_TRUE(stepUntil([&] { return state() == kStateRelive; }, 120));
    pressBack();  // the rewind
    EXPECT_EQ(state(), kStateRelive);
    ASSERT_TRUE(stepUntil([&] { return state() == kStateSwinging; }, 60 * 10));

    advance(1.0);  // the rewind's picture, which takes every tap, has gone

    // A second fall with nothing to pay a continue: the round's end slides its controls off first.
    ASSERT_TRUE(fallOff());
    pressBack();
    EXPECT_EQ(state(), kStateFailed);
    ASSERT_TRUE(stepUntil([&] { return routes.count("cb_gameOver") == 1; }, 60));
    pressBack();
    ASSERT_TRUE(stepUntil([&] { return dialog<OverWidget>(MenuTag::kGameOver) != nullptr; }, 60));
    EXPECT_EQ(heard(HostMsg::kBack), 0);
    EXPECT_EQ(routes.count("cb_gameHome"), 0);
}

// A rewarded video has the screen while it plays (on a phone it takes the Back key itself): Back then must
// not decline the offer the player is watching it for.
TEST_F(AfterAFallTest, BackWhileTheContinueVideoPlaysKeepsTheOfferForItsAnswer) {
    host->answers[HostMsg::kVideoReady] = "true";
    startRound();
    ASSERT_TRUE(fallOff());
    ASSERT_TRUE(stepUntil([&] { return offer() != nullptr; }, 60));
    advance(0.7);
    tapOn(button(offer(), ContinueWidget::kVideoTag));
    ASSERT_EQ(heard(HostMsg::kVideoPlay), 1);
    pressBack();
    advance(1.0);
    EXPECT_NE(offer(), nullptr);
    EXPECT_EQ(routes.count("cb_gameOver"), 0);
    callback(HostCallback::kVideo, "true");
    ASSERT_TRUE(stepUntil([&] { return state() == kStateRelive; }, 120));
    ASSERT_TRUE(stepUntil([&] { return state() == kStateSwinging; }, 60 * 10));
    EXPECT_EQ(routes.count("cb_gameOver"), 0);
}

}  // namespace

// The crane: its speed-up pass by pass, the slow-down floor, its motion and its passes in a round.
#include <algorithm>
#include <cmath>

#include "GameFixture.h"

namespace {

using vt::testing::GameFixture;

// speedUp is static and works on plain numbers, so no layer or engine is needed here. From 8, 3% a
// pass gives 12.10 at pass 14, 1.8% then gives 15.26 at pass 27, and 1.05% gives 17.66 at pass 41,
// where growth stops.
TEST(ClipWidgetSpeed, EightPassesTwelveFifteenAndSeventeenAndAHalfAtTheirPasses) {
    float speed = ClipWidget::kStartSpeed;
    // Zero means not reached yet, so each of these keeps the first pass that met its threshold.
    int passTwelve = 0, passFifteen = 0, passTop = 0;
    for (int pass = 1; pass <= 80; ++pass) {
        speed = ClipWidget::speedUp(speed);
        if (!passTwelve && speed >= 12) passTwelve = pass;
        if (!passFifteen && speed >= 15) passFifteen = pass;
        if (!passTop && speed >= 17.5f) {
            passTop = pass;
            EXPECT_NEAR(speed, 17.66f, 0.01f);
        }
    }
    EXPECT_EQ(passTwelve, 14);
    EXPECT_EQ(passFifteen, 27);
    EXPECT_EQ(passTop, 41);
    EXPECT_NEAR(speed, 17.66f, 0.01f);  // and it stays there
    // The factor goes by the speed before the pass, in either direction.
    struct Case {
        float before, after;
    };
    // The thresholds 12, 15 and 17.5 belong to the slower band that begins there, and they compare
    // the magnitude. 11.9 still gets the full 3% although the result, 12.257, is past 12.
    const Case cases[] = {
        {-8, -8.24f},       {11.9f, 11.9f * 1.03f},   {12, 12 * 1.018f}, {-14.9f, -14.9f * 1.018f},
        {15, 15 * 1.0105f}, {17.4f, 17.4f * 1.0105f}, {17.5f, 17.5f},    {-20, -20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ClipWidget::speedUp(c.before), c.after) << c.before;
}

class ClipWidgetTest : public GameFixture {};

TEST_F(ClipWidgetTest, SlowingDownNeverGoesBelowEight) {
    makeLayer();
    struct Case {
        float speedX, speedY;
        int level;
        float afterX, afterY;
    };
    // Levels 1, 2 and 3 multiply both speeds by 0.98, 0.92 and 0.82; levels 0 and 7 leave them
    // alone. A horizontal result below 8 is raised to 8 with its sign kept, and the vertical speed
    // is then zeroed: -9 * 0.82 = -7.38 becomes -8, 0. A crane standing still is sent leftwards.
    const Case cases[] = {
        {-9, 2, 3, -8, 0},         {12, 2, 3, 12 * 0.82f, 2 * 0.82f},
        {-10, 1, 1, -9.8f, 0.98f}, {10, 1, 2, 9.2f, 0.92f},
        {-10, 1, 7, -10, 1},       {0, 1, 7, -8, 0},
        {8.1f, 1, 1, 8, 0},        {-5, 3, 0, -8, 0},
    };
    for (const Case& c : cases) {
        crane()->speedX = c.speedX;
        crane()->speedY = c.speedY;
        crane()->gameSlow(c.level);
        EXPECT_FLOAT_EQ(crane()->speedX, c.afterX) << c.speedX << " level " << c.level;
        EXPECT_FLOAT_EQ(crane()->speedY, c.afterY) << c.speedX << " level " << c.level;
    }
}

TEST_F(ClipWidgetTest, TheCraneDropsInCentredAndSwingsEightUnitsAFrame) {
    makeLayer();
    float w = width(), h = VisibleHelper::getInstance()->getHeight(), W = crane()->getContentSize().width;
    EXPECT_FLOAT_EQ(W, 300);
    layer->cb_gameStart();
    EXPECT_EQ(config->gameState, kStateStarting);
    // The crane's x is its right edge, so half its width is added to put its centre at the middle
    // of the screen.
    EXPECT_FLOAT_EQ(crane()->getPositionX(), w / 2 + W / 2);
    // It starts 500 above its resting height, h + 98, and drops from there.
    EXPECT_NEAR(crane()->getPositionY(), h + 98 + 500, 1e-3);
    ASSERT_NE(crane()->hangingBlock, nullptr);
    EXPECT_EQ(crane()->hangingBlock->getPosition(), vt::Vec2(W / 2, 10));
    float gear = crane()->gear->getRotation();
    step();
    EXPECT_FLOAT_EQ(crane()->getPositionX(), w / 2 + W / 2 - 8);
    EXPECT_FLOAT_EQ(crane()->gear->getRotation(), gear + 4);
    // The first pass runs from the centre while the crane still bounces in; by its end it has settled.
    step(57);
    EXPECT_EQ(crane()->passCount, 0);
    EXPECT_NEAR(crane()->getPositionY(), h + 98, 5);
}

TEST_F(ClipWidgetTest, APassEndsOffScreenRestsHalfASecondAndComesBackFaster) {
    makeLayer();
    layer->cb_gameStart();
    int frames = 0;
    while (crane()->passCount == 0 && frames < 200) step(), ++frames;
    EXPECT_EQ(frames, 60);  // 470 units at 8 a frame, and the frame that sees it gone starts the pass
    EXPECT_FLOAT_EQ(crane()->speedX, 8.24f);
    EXPECT_FLOAT_EQ(crane()->getPositionX(), 0);
    // One frame short of the half-second rest; the two frames after it cross the end, so the crane
    // must have moved by then.
    step(29);
    EXPECT_FLOAT_EQ(crane()->getPositionX(), 0);
    step(2);
    EXPECT_GT(crane()->getPositionX(), 0);
    EXPECT_EQ(crane()->passCount, 1);
}

// Open claws reach past the crane's box; a released crane rolls on until they have left the screen too,
// whichever way it goes, and after a game over it stops there (so the home page shows none of it).
TEST_F(ClipWidgetTest, AnOpenedCraneStopsOnlyOnceItsClawsHaveLeftTheScreen) {
    for (bool leftwards : {true, false}) {
        SCOPED_TRACE(leftwards ? "leftwards" : "rightwards");
        startRound();
        // The first pass takes 60 frames and startRound advances 1.4 seconds, so the crane has
        // already turned right here. The leftwards case has to wait for another turn.
        for (int frames = 0; (crane()->speedX < 0) != leftwards && frames < 600; ++frames) step();
        ASSERT_EQ(crane()->speedX < 0, leftwards);
        ASSERT_NE(dropAt(centre()), nullptr);
        config->gameState = kStateNoGame;
        layer->cb_gameOver();
        float last = crane()->getPositionX();
        // Stopped means 30 frames in a row at exactly the same x; a single move starts the count
        // again.
        for (int still = 0, frames = 0; still < 30 && frames < 600; ++frames) {
            step();
            still = crane()->getPositionX() == last ? still + 1 : 0;
            last = crane()->getPositionX();
        }
        for (int tag : {ClipWidget::kLeftClawTag, ClipWidget::kRightClawTag}) {
            vt::Node* claw = crane()->getChildByTag(tag);
            EXPECT_FLOAT_EQ(std::fabs(claw->getRotation()), 20) << tag;  // fully open
            // The box is in the crane's coordinates, so both edges go through the crane to be
            // compared with the screen.
            const vt::Rect box = claw->getBoundingBox();
            const float minX = crane()->convertToWorldSpace(box.origin).x;
            const float maxX = crane()->convertToWorldSpace(vt::Vec2(box.getMaxX(), 0)).x;
            EXPECT_TRUE(minX >= width() || maxX <= 0) << tag << " shows from " << minX << " to " << maxX;
        }
        // startRound reuses a layer that is still set, so the pointer is cleared to give the
        // second direction a new crane.
        layer->removeFromParent();
        layer = nullptr;
    }
}

TEST_F(ClipWidgetTest, UpToTenThePassHeightIsAWholeDrawAboveTheTower) {
    startRound();
    float h = VisibleHelper::getInstance()->getHeight();
    for (int score : {0, 4, 10}) {
        config->score = score;
        float g = config->getBoxsHeight(score);  // no extra 40 at 10
        float lowest = 1e9f, highest = -1e9f;
        for (int pass = 0; pass < 60; ++pass) {
            // Calling the pass set-up directly draws a new height each time without rolling the
            // crane across the screen.
            crane()->gameStepPre();
            float y = crane()->getPositionY() - h - g;
            EXPECT_EQ(y, std::floor(y)) << score;
            lowest = std::min(lowest, y), highest = std::max(highest, y);
            EXPECT_FLOAT_EQ(crane()->speedY, 0);
        }
        EXPECT_GE(lowest, 0) << score;
        EXPECT_LE(highest, 179) << score;
        // The draws must also spread, or a constant height would satisfy the two range checks.
        EXPECT_GT(highest - lowest, 90) << score;
    }
}

TEST_F(ClipWidgetTest, FromElevenTheCraneClimbsOrKeepsLevelAboveTheNarrowTower) {
    startRound();
    config->score = 11;
    float h = VisibleHelper::getInstance()->getHeight();
    // Past a score of 10 the crane keeps 40 more above the tower, and the offsets drawn on top of
    // that are multiples of ten from 0 to 170.
    float g = config->getBoxsHeight(11) + 40;
    int rising = 0;
    for (int pass = 0; pass < 20; ++pass) {
        crane()->gameStepPre();
        float y = crane()->getPositionY() - h - g;
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 170);
        EXPECT_EQ(std::fmod(y, 10.0f), 0) << y;
        // Climbing is drawn at random, so only one rising pass among the twenty is required.
        if (crane()->speedY > 0) ++rising;
    }
    EXPECT_GT(rising, 0);
}

TEST_F(ClipWidgetTest, ANarrowFloorHangsLowerWithTheClawsClosedIn) {
    makeLayer();
    // The score must be set before the start, because cb_gameStart hangs the first floor and picks
    // its size by it.
    config->score = 10;
    layer->cb_gameStart();
    ASSERT_NE(crane()->hangingBlock, nullptr);
    // This is 40 lower than the (W / 2, 10) of a wide floor.
    EXPECT_EQ(crane()->hangingBlock->getPosition(), vt::Vec2(150, -30));
    EXPECT_FLOAT_EQ(crane()->getChildByTag(ClipWidget::kLeftClawTag)->getRotation(), -11);
    EXPECT_FLOAT_EQ(crane()->getChildByTag(ClipWidget::kRightClawTag)->getRotation(), 11);
}

}  // namespace

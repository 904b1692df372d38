// The scrolling rules alone: clamping, drags past the edges, timed scrolls, bounce back and inertia.
#include <gtest/gtest.h>

#include "engine/ui/ScrollMotion.h"

namespace vt::ui {
namespace {

constexpr double kFrame = 1.0 / 60;

// Steps whole frames; returns how many it took for the timed scroll to finish (or limit).
int runUntilStill(ScrollMotion& m, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
        m.update(static_cast<float>(kFrame));
        if (!m.isAutoScrolling()) return frame;
    }
    return limit;
}

TEST(ScrollMotionTest, JumpsAndDragsStayInsideWithoutBounce) {
    ScrollMotion m;
    m.setRange(1000);
    struct Case {
        float start, drag, expected;
    } cases[] = {{0, 150, 150}, {900, 150, 1000}, {100, -150, 0}, {500, -20, 480}};
    for (const Case& c : cases) {
        m.jumpTo(c.start);
        m.press(0);
        m.drag(c.drag, kFrame);
        EXPECT_FLOAT_EQ(m.getPosition(), c.expected) << c.start << " + " << c.drag;
        m.release(10);  // long after the move: no glide
        EXPECT_FALSE(m.isAutoScrolling());
    }
    m.jumpTo(-5);
    EXPECT_FLOAT_EQ(m.getPosition(), 0);
    m.jumpTo(2000);
    EXPECT_FLOAT_EQ(m.getPercent(), 100);
    // A shrinking range pulls the position in.
    m.setRange(400);
    EXPECT_FLOAT_EQ(m.getPosition(), 400);
    m.setRange(0);
    EXPECT_FLOAT_EQ(m.getPercent(), 0);
}

TEST(ScrollMotionTest, TimedScrollLandsExactlyOnItsLastFrame) {
    for (bool attenuated : {false, true}) {
        ScrollMotion m;
        m.setRange(1760);
        m.jumpTo(440);
        m.scrollTo(880, 0.3f, attenuated);
        for (int i = 0; i < 9; ++i) m.update(static_cast<float>(kFrame));
        float half = m.getPosition();
        if (attenuated) {
            EXPECT_GT(half, 660 + 100) << "slows towards the end, so it is well past half way";
        } else {
            EXPECT_NEAR(half, 660, 0.01);
        }
        for (int i = 0; i < 8; ++i) m.update(static_cast<float>(kFrame));
        EXPECT_TRUE(m.isAutoScrolling());
        EXPECT_LT(m.getPosition(), 880);
        m.update(static_cast<float>(kFrame));  // the 18th frame: 0.3 s
        EXPECT_FALSE(m.isAutoScrolling());
        EXPECT_FLOAT_EQ(m.getPosition(), 880);
        EXPECT_TRUE(m.takeAutoScrollEnded());
        EXPECT_FALSE(m.takeAutoScrollEnded());
    }
    // Targets outside the range are pulled in; no time means at once.
    ScrollMotion m;
    m.setRange(100);
    m.scrollTo(500, 0, true);
    EXPECT_FLOAT_EQ(m.getPosition(), 100);
    EXPECT_FALSE(m.isAutoScrolling());
}

TEST(ScrollMotionTest, BounceLetsTheFingerPastTheEdgeAndSpringsBack) {
    ScrollMotion m;
    m.setRange(1000);
    m.setBounceEnabled(true);
    m.press(0);
    m.drag(-100, kFrame);
    EXPECT_FLOAT_EQ(m.getPosition(), -50);  // half as far past the edge
    EXPECT_TRUE(m.isOutOfBounds());
    m.release(1);
    EXPECT_TRUE(m.isBouncingBack());
    EXPECT_EQ(runUntilStill(m), 18);  // 0.3 s
    EXPECT_FLOAT_EQ(m.getPosition(), 0);

    // Pressing during the spring catches it where it is.
    m.jumpTo(1000);
    m.press(2);
    m.drag(60, 2 + kFrame);
    m.release(3);
    m.update(static_cast<float>(kFrame));
    m.press(3 + kFrame);
    EXPECT_FALSE(m.isAutoScrolling());
    EXPECT_GT(m.getPosition(), 1000);
}

TEST(ScrollMotionTest, InertiaCarriesAFlickOnUntilItStops) {
    struct Case {
        bool inertia;
        double restBeforeRelease;
        float expectedGlide;
    } cases[] = {
        // 10 units a frame is 600 units/s: it stops after 600/2000 = 0.3 s, 600·0.3 − 2000·0.3²/2 = 90 on.
        {true, 0, 90},
        {true, 0.2, 0},  // the finger rested first
        {false, 0, 0},
    };
    for (const Case& c : cases) {
        ScrollMotion m;
        m.setRange(5000);
        m.setInertiaEnabled(c.inertia);
        m.jumpTo(1000);
        m.press(0);
        double t = 0;
        for (int i = 0; i < 10; ++i) m.drag(10, t += kFrame);
        float released = m.getPosition();
        float speed = m.release(t + kFrame + c.restBeforeRelease);
        if (c.expectedGlide > 0) {
            EXPECT_NEAR(speed, 600, 1);
        }
        runUntilStill(m);
        EXPECT_NEAR(m.getPosition() - released, c.expectedGlide, 0.5)
            << c.inertia << " " << c.restBeforeRelease;
    }
    // A glide stops at the edge.
    ScrollMotion m;
    m.setRange(1080);
    m.jumpTo(1000);
    m.press(0);
    double t = 0;
    for (int i = 0; i < 5; ++i) m.drag(10, t += kFrame);
    m.release(t + kFrame);
    runUntilStill(m);
    EXPECT_FLOAT_EQ(m.getPosition(), 1080);
}

}  // namespace
}  // namespace vt::ui

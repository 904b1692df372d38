// Progress timers and their actions, frame animations and flips, headless.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/Animate.h"
#include "engine/render/FlipX.h"
#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ProgressTo.h"
#include "engine/render/Sprite.h"

namespace vt::testing {
namespace {

class ProgressTest : public RenderFixture {
protected:
    // The timer takes its content size from the 200 × 20 sprite. The scene holds it, so the
    // returned pointer stays valid while the timer is a child.
    ProgressTimer* makeTimer() {
        Texture2D* texture =
            TextureCache::getInstance()->addImage(solidPng("bar.png", 200, 20, {0, 255, 0, 255}));
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        scene()->addChild(timer);
        return timer;
    }
};

// The visible part is in fractions of the sprite. Along an axis with rate 1 its length is the
// percentage, with rate 0 the full length; it starts at midpoint × (1 − length). So midpoint 1 at
// 25% starts at 0.75, and the centre at 50% starts at 0.25 on both axes.
TEST_F(ProgressTest, BarCoversTheFractionFromItsMidpoint) {
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect visible;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 50, {0, 0, 0.5f, 1}},  // the power bar: left to right
        {{1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}}, {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{0, 0}, {0, 1}, 30, {0, 0, 1, 0.3f}},         {{0, 0.5f}, {1, 0}, 0, {0, 0, 0, 1}},
        {{0, 0.5f}, {1, 0}, 100, {0, 0, 1, 1}},        {{0, 0.5f}, {1, 0}, 150, {0, 0, 1, 1}},  // clamped
    };
    ProgressTimer* timer = makeTimer();
    EXPECT_EQ(timer->getContentSize(), Size(200, 20));
    // One timer serves all the cases, and each sets all three properties, so nothing carries over
    // from the case before.
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        Rect r = timer->getVisibleFraction();
        EXPECT_NEAR(r.origin.x, c.visible.origin.x, 1e-6) << c.percentage;
        EXPECT_NEAR(r.origin.y, c.visible.origin.y, 1e-6) << c.percentage;
        EXPECT_NEAR(r.size.width, c.visible.size.width, 1e-6) << c.percentage;
        EXPECT_NEAR(r.size.height, c.visible.size.height, 1e-6) << c.percentage;
    }
}

// From 20 to 80 in 1 s is 60 points per second: 50 at the half, with 1.5 points of tolerance for
// about one and a half frames. After 1.1 s the value must be exactly 80, with no overshoot.
TEST_F(ProgressTest, ProgressToStartsFromTheCurrentValueAndEndsExactly) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(1, 80));
    advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 50, 1.5);
    advance(0.6);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

    // Starts from its own 100, not from the 80 the timer shows. One frame takes off less than 2
    // points, so a value above 95 proves the jump.
    timer->runAction(ProgressFromTo::create(1, 100, 0));
    step();
    EXPECT_GT(timer->getPercentage(), 95);
    advance(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

class AnimateTest : public RenderFixture {
protected:
    // Four 10 × 10 frames side by side in one texture.
    Animation* makeAnimation(float delay, unsigned loops) {
        Texture2D* strip =
            TextureCache::getInstance()->addImage(solidPng("strip.png", 40, 10, {255, 0, 0, 255}));
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < 4; ++i)
            frames.push_back(
                SpriteFrame::createWithTexture(strip, {10.0f * static_cast<float>(i), 0, 10, 10}));
        return Animation::createWithSpriteFrames(frames, delay, loops);
    }
    // The frames lie at x 0, 10, 20 and 30 in the strip, so the left edge of the texture rectangle
    // tells which one is shown.
    float shownX(Sprite* sprite) { return sprite->getTextureRect().origin.x; }
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    Animation* animation = makeAnimation(0.1f, 2);
    Sprite* sprite = Sprite::createWithSpriteFrame(animation->getFrames()[0].get());
    scene()->addChild(sprite);
    Animate* animate = Animate::create(animation);
    // Four frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    // Each entry steps further and does not restart. A frame lasts 6 steps, so step 5 still shows
    // the first and step 6 the second. The second loop begins at step 24, hence x 0 at step 26,
    // and the end comes at step 48; steps 50 and 80 keep the last frame.
    struct {
        int frames;
        float x;
    } expected[] = {{1, 0}, {4, 0}, {1, 10}, {2, 10}, {6, 20}, {6, 30}, {6, 0}, {6, 10}, {18, 30}, {30, 30}};
    int total = 0;
    for (auto e : expected) {
        step(e.frames);
        total += e.frames;
        EXPECT_FLOAT_EQ(shownX(sprite), e.x) << "after " << total << " frames";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// An animation without frames still makes an action, which finishes in its first step and leaves
// the sprite's texture alone. A null animation makes no action.
TEST_F(AnimateTest, EmptyAnimationEndsAtOnceAndChangesNothing) {
    Animation* empty = Animation::create();
    Sprite* sprite = Sprite::createWithTexture(
        TextureCache::getInstance()->addImage(solidPng("one.png", 7, 7, {0, 0, 0, 255})));
    scene()->addChild(sprite);
    sprite->runAction(Animate::create(empty));
    step();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(7, 7));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

// Each pass takes 0.4 s and the flips take no time. At 0.5 s the second pass is running mirrored;
// at 0.9 s the sequence is over and the last flip has undone the mirroring.
TEST_F(AnimateTest, ThereAndBackWithAMirroredReturnEndsUnmirrored) {
    Animation* forward = makeAnimation(0.1f, 1);
    Sprite* sprite = Sprite::createWithSpriteFrame(forward->getFrames()[0].get());
    scene()->addChild(sprite);
    sprite->runAction(Sequence::create(
        {Animate::create(forward), FlipX::create(true), Animate::create(forward), FlipX::create(false)}));
    advance(0.5);
    EXPECT_TRUE(sprite->isFlippedX());
    advance(0.4);
    EXPECT_FALSE(sprite->isFlippedX());
    // Both passes play the frames in the same order, so the fourth frame is the one that remains.
    EXPECT_FLOAT_EQ(shownX(sprite), 30);
}

}  // namespace
}  // namespace vt::testing

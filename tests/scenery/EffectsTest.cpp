// The bounce-in and the screen shake.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "scenery/EffectCommon.h"
#include "scenery/EffectNodeShake.h"
#include "support/EngineFixture.h"

namespace {

class EffectsTest : public vt::testing::EngineFixture {
protected:
    // The node goes into the scene so that its actions run as step() advances the frames.
    vt::Node* addNode() {
        vt::Node* node = vt::Node::create();
        scene()->addChild(node);
        return node;
    }
};

TEST_F(EffectsTest, BounceInFromZeroEndsAtExactlyOneAfterPointSixSeconds) {
    vt::Node* node = addNode();
    node->setScale(0);
    node->runAction(EffectCommon::getBounceShowAction());
    // At 60 frames a second 0.6 s is 36 frames, so the action must still run after 35 and be gone
    // after one more.
    step(35);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Compared exactly, so that no remainder of the bounce stays in the scale.
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(EffectsTest, ShakeStaysWithinItsGrowingStrengthAndEndsAtHome) {
    vt::Node* node = addNode();
    node->setPosition(100, 200);
    node->runAction(EffectNodeShake::create(0.4f, 40));
    float worstEarly = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        step();
        float dx = std::fabs(node->getPositionX() - 100), dy = std::fabs(node->getPositionY() - 200);
        // On the frame that ends the shake the node is already home, so the limit no longer
        // applies.
        if (node->getNumberOfRunningActions() == 0) break;
        // The limit grows with the share of the 24 frames (0.4 s) played: at frame 6 it is 40 * 6
        // / 24 = 10 units.
        float t = frame / 24.0f;
        EXPECT_LE(dx, 40 * t + 1e-3);
        EXPECT_LE(dy, 40 * t + 1e-3);
        if (frame <= 3) worstEarly = std::fmax(worstEarly, std::fmax(dx, dy));
    }
    // Three frames in, the limit is 40 * 3 / 24 = 5.
    EXPECT_LE(worstEarly, 5.0f + 1e-3);
    EXPECT_EQ(node->getPosition(), vt::Vec2(100, 200));
}

TEST_F(EffectsTest, ShakeStoppedEarlyByTagPutsTheNodeBack) {
    vt::Node* node = addNode();
    node->setPosition(50, 60);
    vt::Action* shake = EffectNodeShake::create(0.4f, 40);
    shake->setTag(22);
    node->runAction(shake);
    step(12);
    EXPECT_NE(node->getPosition(), vt::Vec2(50, 60));
    // Stopping halfway must restore the position, or the node would keep its last offset.
    node->stopActionByTag(22);
    EXPECT_EQ(node->getPosition(), vt::Vec2(50, 60));
    // A shake cannot be copied: clone() gives null, so each use needs its own create().
    EXPECT_EQ(EffectNodeShake::create(1, 1)->clone(), nullptr);
}

}  // namespace

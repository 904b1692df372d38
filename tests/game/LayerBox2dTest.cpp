// The physics world under the scene graph: bodies from nodes, the fixed step and the write-back.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "game/LayerBox2d.h"
#include "game/NodeBox2d.h"
#include "support/EngineFixture.h"

namespace {

// Checks how scene nodes and Box2D bodies follow each other, at 32 scene units to the metre. A
// test puts nodes on a layer, gives them a dynamic body or a static box, and calls gameStep by
// hand; that advances the world by one fixed step and writes the result back to the nodes. A node
// needs its size and position before its body is made, because the body is built from them.
class LayerBox2dTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        layer = new LayerBox2d();
        ASSERT_TRUE(layer->init());
        layer->autorelease();
        scene()->addChild(layer);
    }
    // The centred anchor makes the node's position the middle of its box, which is also where the
    // body's origin lies.
    NodeBox2d* node(vt::Vec2 at, vt::Size size) {
        NodeBox2d* n = NodeBox2d::create();
        n->setContentSize(size);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        layer->addChild(n);
        return n;
    }
    LayerBox2d* layer = nullptr;
};

TEST_F(LayerBox2dTest, ABodyIsTheNodesBoxInMetresAndFallsOneSemiImplicitStep) {
    NodeBox2d* floor = node({320, 200}, {204, 102});
    floor->setBox2dBody(layer->getWorld());
    ASSERT_NE(floor->body, nullptr);
    EXPECT_EQ(floor->body->GetType(), b2_dynamicBody);
    // 320 / 32 = 10 and 200 / 32 = 6.25.
    EXPECT_FLOAT_EQ(floor->body->GetPosition().x, 10);
    EXPECT_FLOAT_EQ(floor->body->GetPosition().y, 6.25f);
    auto* box = static_cast<b2PolygonShape*>(floor->body->GetFixtureList()->GetShape());
    ASSERT_EQ(box->m_count, 4);
    // Corner 2 is the upper right one, half the box away from the centre: 204 / 2 / 32 = 3.1875
    // and 102 / 2 / 32 = 1.59375.
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 3.1875f);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 1.59375f);
    EXPECT_FLOAT_EQ(floor->body->GetFixtureList()->GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(floor->body->GetFixtureList()->GetDensity(), 1.0f);

    layer->gameStep();
    // The numbers fit a step of 0.03 s under a gravity of 15: the speed becomes 0.45, and the body
    // already moves with it, 0.45 * 0.03 * 32 = 0.432 units. Moving with the old speed would leave
    // the node at 200.
    EXPECT_NEAR(floor->body->GetLinearVelocity().y, -0.45f, 1e-6);
    EXPECT_NEAR(floor->getPositionY(), 200 - 0.432f, 1e-4);
    EXPECT_FLOAT_EQ(floor->getPositionX(), 320);
}

TEST_F(LayerBox2dTest, AnglesTurnFromCounterClockwiseRadiansToClockwiseDegrees) {
    EXPECT_NEAR(Physics::toRotation(0.5f), -28.64789f, 1e-4);
    EXPECT_NEAR(Physics::toBodyAngle(-28.64789f), 0.5f, 1e-6);
    NodeBox2d* floor = node({320, 600}, {204, 102});
    floor->setBox2dBody(layer->getWorld());
    floor->setB2Transform({320, 600}, 28.64789f);  // degrees counter-clockwise, as the library turns
    layer->gameStep();
    // The fall adds no turn, so only the sign changes on the way back to the node.
    EXPECT_NEAR(floor->getRotation(), -28.64789f, 1e-3);
}

TEST_F(LayerBox2dTest, ASleepingBodyStaysWhereItIsUntilWoken) {
    NodeBox2d* floor = node({320, 600}, {204, 102});
    floor->setBox2dBody(layer->getWorld());
    for (int i = 0; i < 10; ++i) layer->gameStep();
    // Box2D clears the velocity of a body put to sleep and leaves it out of the step, so after
    // waking it falls from rest.
    floor->setAwake(false);
    float y = floor->getPositionY();
    for (int i = 0; i < 10; ++i) layer->gameStep();
    EXPECT_FLOAT_EQ(floor->getPositionY(), y);
    EXPECT_EQ(floor->body->GetLinearVelocity().y, 0);
    floor->setAwake(true);
    layer->gameStep();
    EXPECT_LT(floor->getPositionY(), y);
}

TEST_F(LayerBox2dTest, AFloorComesToRestOnTheGroundAndAStaticBoxDoesNotMove) {
    layer->addEdgeBox({-100, 130}, {740, 130});
    NodeBox2d* base = node({320, 239}, {236, 218});
    b2Body* baseBody = layer->addEdgeBox(base, vt::Vec2::ZERO);
    ASSERT_NE(baseBody, nullptr);
    EXPECT_EQ(baseBody->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(baseBody->GetFixtureList()->GetFriction(), 0.2f);
    NodeBox2d* floor = node({320, 600}, {204, 102});
    floor->setBox2dBody(layer->getWorld());
    for (int i = 0; i < 300; ++i) layer->gameStep();
    // The base stands on the ground at 130 and is 218 high, and the floor's centre is half of 102
    // above that: 399.
    EXPECT_NEAR(floor->getPositionY(), 130 + 218 + 51, 1.0f);  // the skin radius keeps it a hair up
    EXPECT_FLOAT_EQ(base->getPositionY(), 239);
    size_t children = layer->getChildrenCount();
    // The body has to leave the world together with the node, or the body count below would be 3.
    layer->removeB2Child(floor);
    EXPECT_EQ(layer->getChildrenCount(), children - 1);
    EXPECT_EQ(layer->getWorld()->GetBodyCount(), 2);  // the ground and the base
}

}  // namespace

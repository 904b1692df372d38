// The floor block: the perfect tower's geometry, the glue rules, the records and the tumble.
#include <box2d/box2d.h>

#include "GameFixture.h"
#include "data/StackGeometry.h"

namespace {

using vt::testing::GameFixture;

// Checks floor blocks in two ways. The geometry tests compare heights and sizes with fixed numbers
// and need no layer, only the house style in Config. The BoxSpriteTest cases put floors on a real
// layer, and those about glue also give them a physics body. Time passes through advance() for
// actions and gameStep() for physics, so results that depend on either are read only after that
// call.
struct HeightCase {
    int style, index;
    float centre;
};

TEST(BoxSpriteGeometry, CentresOfAPerfectTowerByStyle) {
    // Centres rise by half of each neighbouring floor. In style 0, indices 0 to 8 step by 102, so
    // 399 + 8 * 102 = 1215; then 51 + 61 gives 1327, and 61 + 59.5 gives 1447.5. From there each
    // floor adds 119.
    const HeightCase cases[] = {
        {0, 0, 399},      {0, 1, 501}, {0, 8, 1215}, {0, 9, 1327},     {0, 10, 1447.5f},
        {0, 12, 1685.5f}, {3, 0, 389}, {3, 9, 1317}, {3, 10, 1437.5f}, {1, 0, 389},
    };
    Config* config = Config::getInstance();
    for (const HeightCase& c : cases) {
        config->houseType = c.style;
        EXPECT_FLOAT_EQ(BoxSprite::getBoxsHeight(c.index), c.centre) << c.style << "/" << c.index;
        EXPECT_FLOAT_EQ(config->getBoxHeight(c.index), c.centre) << c.style << "/" << c.index;
    }
    // Config is one shared instance, so the style is put back for the tests that follow.
    config->houseType = 0;
}

TEST(BoxSpriteGeometry, TheCranesTowerHeightIsItsOwnRule) {
    // The argument is a number of floors, not an index: nine floors of 102 make 918, the tenth
    // adds 122 and later ones 119 each.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 102}, {9, 918}, {10, 1040}, {11, 1159}, {12, 1278}};
    for (auto [floors, height] : cases)
        EXPECT_FLOAT_EQ(Config::getInstance()->getBoxsHeight(floors), height) << floors;
}

TEST(BoxSpriteGeometry, NominalSizesAndBaseHeights) {
    EXPECT_EQ(BoxSprite::getSize(0, 8), vt::Size(204, 102));
    EXPECT_EQ(BoxSprite::getSize(0, 9), vt::Size(205, 122));
    EXPECT_EQ(BoxSprite::getSize(2, 9), vt::Size(204, 122));
    EXPECT_EQ(BoxSprite::getSize(4, 10), vt::Size(140, 119));
    EXPECT_FLOAT_EQ(BoxSprite::getHouseHeight(0), 218);
    EXPECT_FLOAT_EQ(BoxSprite::getHouseHeight(4), 208);
}

class BoxSpriteTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        makeLayer();
    }
    BoxSprite* floorAt(int index, vt::Vec2 at, float rotation = 0) {
        BoxSprite* floor = BoxSprite::create(index);
        floor->setPosition(at);
        floor->setRotation(rotation);
        layer->addChild(floor);
        return floor;
    }
};

TEST_F(BoxSpriteTest, PicturesFollowTheIndexAndGiveTheSize) {
    config->houseType = 2;
    // Indices 8, 9 and 10 mark the edges: the second picture belongs to index 9 alone.
    const std::pair<int, const char*> cases[] = {{0, "house2_1.png"},
                                                 {8, "house2_1.png"},
                                                 {9, "house2_2.png"},
                                                 {10, "house2_3.png"},
                                                 {30, "house2_3.png"}};
    for (auto [index, picture] : cases) {
        BoxSprite* floor = BoxSprite::create(index);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(countShowing(floor, picture), 1) << index;
        EXPECT_EQ(floor->getContentSize(), BoxSprite::getSize(2, index)) << index;
    }
}

TEST_F(BoxSpriteTest, GlueNeedsTenDegreesAndThirtyUnits) {
    struct Case {
        float rotation, off;
        bool can;
    };
    // Both limits are inclusive: exactly 10 degrees or 30 units still glues, in either direction.
    const Case cases[] = {{0, 0, true},      {10, 0, true},      {-10, 0, true},
                          {10.5f, 0, false}, {-10.5f, 0, false}, {0, 30, true},
                          {0, -30, true},    {0, 31, false},     {0, -31, false}};
    for (const Case& c : cases) {
        BoxSprite* floor = floorAt(2, {329, BoxSprite::getBoxsHeight(2) + c.off}, c.rotation);
        EXPECT_EQ(floor->canFirm(), c.can) << c.rotation << " " << c.off;
    }
}

TEST_F(BoxSpriteTest, AStaticBodyIsFirmAndSetFirmStandsTheFloorUpright) {
    BoxSprite* floor = floorAt(3, {300, 700}, 5);
    EXPECT_TRUE(floor->isFirm());  // no body: it cannot move
    floor->setBox2dBody(layer->getWorld());
    EXPECT_FALSE(floor->isFirm());
    floor->body->SetType(b2_staticBody);
    EXPECT_TRUE(floor->isFirm());
    // The firm flag is separate from isFirm(): a static body alone does not set it.
    EXPECT_FALSE(floor->firm);
    floor->setFirm();
    layer->gameStep();
    EXPECT_FLOAT_EQ(floor->getPositionX(), 300);
    EXPECT_FLOAT_EQ(floor->getPositionY(), floor->getFirmY());
    EXPECT_FLOAT_EQ(floor->getRotation(), 0);
}

TEST_F(BoxSpriteTest, RecordsComeBackLastFirst) {
    BoxSprite* floor = floorAt(0, {100, 500});
    floor->addTransfom();
    floor->setPosition(110, 490);
    floor->setRotation(3);
    floor->addTransfom();
    // Moved away from both records, so that only the pops can bring the positions back.
    floor->setPosition(0, 0);
    EXPECT_TRUE(floor->popTransfom());
    EXPECT_EQ(floor->getPosition(), vt::Vec2(110, 490));
    EXPECT_FLOAT_EQ(floor->getRotation(), 3);
    EXPECT_TRUE(floor->popTransfom());
    EXPECT_EQ(floor->getPosition(), vt::Vec2(100, 500));
    EXPECT_FALSE(floor->popTransfom());
    floor->addTransfom();
    floor->clearTransfom();
    EXPECT_EQ(floor->getTransfomCount(), 0u);
}

TEST_F(BoxSpriteTest, TheTumbleGoesUpByIndexThenOffToTheSideByParity) {
    BoxSprite* first = floorAt(0, {320, 400});
    BoxSprite* fourth = floorAt(3, {320, 700});
    // Held here because the tumble ends by taking the floors off their parent, and they are still
    // read after that.
    first->retain();
    fourth->retain();
    first->removeAllBoxAction();
    fourth->removeAllBoxAction();
    advance(0.5);
    // The rise is 40 units times index + 1: 400 + 40 = 440 for index 0, and 700 + 160 = 860 for
    // index 3.
    EXPECT_NEAR(first->getPositionY(), 440, 0.01);
    EXPECT_NEAR(fourth->getPositionY(), 860, 0.01);
    EXPECT_FLOAT_EQ(first->getPositionX(), 320);
    advance(0.3);
    EXPECT_GT(first->getPositionX(), 320 + width());
    EXPECT_LT(fourth->getPositionX(), 320 - width());
    advance(0.1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(fourth->getParent(), nullptr);
    first->release();
    fourth->release();
}

TEST_F(BoxSpriteTest, ClampsSlideInAndGlueAtThePerfectHeight) {
    // Starts 20 units too high and tilted by 4 degrees, both within the glue limits.
    BoxSprite* floor = floorAt(1, {340, BoxSprite::getBoxsHeight(1) + 20}, 4);
    floor->setBox2dBody(layer->getWorld());
    floor->firmAction();
    // The flag is set at once, while the body is seen to be static only after the clamps have slid
    // in.
    EXPECT_TRUE(floor->firm);
    vt::Node* left = floor->getChildByTag(BoxSprite::kLeftClampTag);
    vt::Node* right = floor->getChildByTag(BoxSprite::kRightClampTag);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(left->getPositionX(), -width());
    advance(0.3);
    // Clamp positions are in the floor's own coordinates, so they end 5 units inside its left and
    // right edges.
    EXPECT_FLOAT_EQ(left->getPositionX(), 5);
    EXPECT_FLOAT_EQ(right->getPositionX(), floor->getContentSize().width - 5);
    EXPECT_EQ(floor->body->GetType(), b2_staticBody);
    layer->gameStep();
    EXPECT_FLOAT_EQ(floor->getPositionY(), floor->getFirmY());
    EXPECT_FLOAT_EQ(floor->getRotation(), 0);
}

}  // namespace

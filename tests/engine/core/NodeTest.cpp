// Transforms and anchors, drawing order, opacity cascade, screen fitting, scene replacement and the fade
// transition.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineFixture.h"

namespace vt {
namespace {

// Checks the scene graph from a node's own matrix up to the director's change of scene. The tests
// build small trees, mostly under the fixture's scene, change one property at a time and compare
// the result with numbers worked out by hand. The view test fits a view of its own and needs no
// scene. The scene tests count frames instead: a replacement shows only once step() has run, so
// the number of steps before each check is part of what is tested.
class NodeTest : public testing::EngineFixture {};

// The tolerance absorbs float rounding: the cosine of 90 degrees comes out as a tiny number, not
// as zero.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// The anchor lies at (100,50) inside the 200 by 100 box and sits on the position (300,400), which
// puts the corner at (200,350). Turned by 90, the point (200,50), 100 to the right of the anchor,
// lands 100 below it, at (300,300). Doubled instead, the corner is (200,100) away from the anchor,
// at (100,300).
TEST_F(NodeTest, AnchorRotationAndWorldConversions) {
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(300, 400);
    scene()->addChild(parent);
    // A child's coordinates are measured from the parent's bottom-left corner.
    expectNear(parent->convertToWorldSpace({0, 0}), {200, 350});
    expectNear(parent->convertToWorldSpace({100, 50}), {300, 400});

    parent->setRotation(90);  // clockwise: the box's right edge now points down
    expectNear(parent->convertToWorldSpace({200, 50}), {300, 300});
    expectNear(parent->convertToNodeSpace({300, 300}), {200, 50});

    parent->setRotation(0);
    parent->setScale(2);
    expectNear(parent->convertToWorldSpace({0, 0}), {100, 300});
}

// A turned, unskewed node skips the general matrix product; the pictures stay the same only while its
// numbers are the product's to the last bit.
TEST_F(NodeTest, ATurnedNodesTransformIsTheFullProductToTheBit) {
    // The rows mix what could take a different path or round differently: a negative angle, an
    // angle close to zero, a mirrored axis, equal and unequal scales, and a position that ignores
    // the anchor.
    struct Case {
        float rotation, scaleX, scaleY, anchorX, anchorY, x, y;
        bool ignoreAnchor;
    } cases[] = {{33.3f, 1, 1, 0.5f, 0.5f, 123.456f, 789.012f, false},
                 {-171.7f, 0.37f, 2.9f, 0.13f, 0.71f, -5.5f, 1e4f, false},
                 {271.01f, -1.3f, 0.77f, 0.9f, 0.05f, 0.1f, 0.3f, true},
                 {0.001f, 3.1f, 3.1f, 0.33f, 0.67f, 640.7f, 1136.3f, false}};
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({97.3f, 41.9f});
        node->setAnchorPoint({c.anchorX, c.anchorY});
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.x, c.y);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        Vec2 anchor = node->getAnchorPointInPoints();
        // With the anchor ignored, the position names the box's corner, so the anchor offset is
        // added to find the point the node turns around.
        Vec2 placed = c.ignoreAnchor ? Vec2{c.x + anchor.x, c.y + anchor.y} : Vec2{c.x, c.y};
        // Node rotation counts clockwise, while the matrix below turns counter-clockwise for a
        // positive angle, hence the minus sign.
        float radians = -c.rotation * (std::numbers::pi_v<float> / 180), cr = std::cos(radians),
              sr = std::sin(radians);
        // Read from the right: the anchor moves to the origin, then come scale, rotation and
        // placement. Float products depend on grouping and order, so rearranging this expression
        // can change the last bits that the checks compare.
        AffineTransform product = AffineTransform::translation(placed.x, placed.y) *
                                  AffineTransform{cr, sr, -sr, cr, 0, 0} *
                                  AffineTransform{c.scaleX, 0, 0, c.scaleY, 0, 0} *
                                  AffineTransform::translation(-anchor.x, -anchor.y);
        AffineTransform t = node->getNodeToParentTransform();
        SCOPED_TRACE(c.rotation);
        // EXPECT_EQ, not a near comparison: an error of a single rounding step has to fail.
        EXPECT_EQ(t.a, product.a);
        EXPECT_EQ(t.b, product.b);
        EXPECT_EQ(t.c, product.c);
        EXPECT_EQ(t.d, product.d);
        EXPECT_EQ(t.tx, product.tx);
        EXPECT_EQ(t.ty, product.ty);
    }
}

// At (10,20) the layer's centre is (60,70). Doubling around it puts the corner 100 away on both
// axes, at (-40,-30). With the anchor respected and the scale back at 1, the centre itself sits on
// (10,20), and 50 less on both axes gives the same corner.
TEST_F(NodeTest, LayersIgnoreTheirAnchorForPositionButTurnAroundIt) {
    Layer* layer = Layer::create();
    layer->setContentSize({100, 100});
    layer->setPosition(10, 20);
    scene()->addChild(layer);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    layer->setScale(2);  // around its centre
    expectNear(layer->convertToWorldSpace({0, 0}), {-40, -30});
    layer->setScale(1);
    layer->setIgnoreAnchorPointForPosition(false);
    expectNear(layer->convertToWorldSpace({0, 0}), {-40, -30});
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenInsertionOrder) {
    std::vector<int> tags;
    for (int tag : {1, 2, 3, 4}) {
        Node* child = Node::create();
        // The second argument is the z order and the third the tag: tag 2 goes behind at -1, the
        // rest share 0.
        scene()->addChild(child, tag == 2 ? -1 : (tag == 4 ? 0 : 0), tag);
    }
    scene()->reorderChild(scene()->getChildByTag(1), 0);  // re-added: goes last among z 0
    // The child list is read directly below, so it is sorted here and not left to a later frame.
    scene()->sortAllChildren();
    for (Node* child : scene()->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(NodeTest, OpacityReachesChildrenOnlyWhenCascading) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    parent->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    // Cascaded opacity is a product over 255: 128 * 100 / 255 is 50.2, shown as 50. The child's
    // own value stays 128.
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 50);
    EXPECT_EQ(child->getOpacity(), 128);
}

TEST_F(NodeTest, NoBorderFittingGivesTheVisibleArea) {
    struct Case {
        float fw, fh, visibleW, visibleH;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 640, 1137.78f},
        {1536, 2048, 852.0f, 1136},
        {640, 1136, 640, 1136},
    };
    for (const auto& c : cases) {
        // The design is first stretched by f = max(rw, rh) / min(rw, rh), as the game's start-up does.
        float rw = c.fw / 640, rh = c.fh / 1136;
        float f = std::max(rw, rh) / std::min(rw, rh);
        View view;
        view.setFrameSize(c.fw, c.fh);
        // For 1536x2048, rw is 2.4 and rh 1.803, so f is 1.331 and the design becomes 852 by
        // 1512.3. No-border takes the larger scale, 1536 / 852 = 1.803, and 2048 / 1.803 leaves
        // 1136 units of height visible.
        view.setDesignResolutionSize(640 * f, 1136 * f, ResolutionPolicy::NO_BORDER);
        float designW = 640 * f;
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleW, 0.05f) << c.fw << "x" << c.fh;
        EXPECT_NEAR(view.getVisibleSize().height, c.visibleH, 0.05f) << c.fw << "x" << c.fh;
        // Centred in the design area.
        EXPECT_NEAR(view.getVisibleOrigin().x * 2 + view.getVisibleSize().width, designW, 0.05f);
    }
}

TEST_F(NodeTest, FadeTransitionEntersTheNewSceneAtOnceAndHandsOverAtTheEnd) {
    Director* director = Director::getInstance();
    RefPtr<Scene> old(scene());  // the director lets go of it at the hand-over
    Node* marker = Node::create();
    Scene* next = Scene::create();
    next->addChild(marker);
    marker->scheduleUpdate();
    director->replaceScene(TransitionFade::create(1.0f, next));
    EXPECT_EQ(director->getRunningScene(), old.get());  // takes effect next frame
    step();
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(old->isRunning());
    // One step starts the transition and 58 more leave it running; the next, the sixtieth,
    // completes the one-second fade and hands over.
    step(58);
    EXPECT_NE(director->getRunningScene(), next);
    step();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    step();
}

TEST_F(NodeTest, AReplacedSceneIsEndedAndCleanedUp) {
    // Straight away, and at the end of a fade: the old scene's actions and timers are gone, not paused.
    for (float fade : {0.0f, 0.5f}) {
        SCOPED_TRACE(fade);
        Director* director = Director::getInstance();
        // The references keep the old scene and its child alive after the director drops them, so
        // the checks below read live objects.
        RefPtr<Scene> old(director->getRunningScene());
        RefPtr<Node> child(Node::create());
        old->addChild(child.get());
        // Ten seconds is far longer than the steps below, so the action cannot have ended by
        // itself: a count of zero means it was removed.
        child->runAction(MoveBy::create(10, {1, 0}));
        child->schedule([](float) {}, 0.1f, "tick");
        Scene* next = Scene::create();
        director->replaceScene(fade > 0 ? static_cast<Scene*>(TransitionFade::create(fade, next)) : next);
        // Enough for both passes: the half-second fade needs 30 steps, and one is to spare.
        step(31);
        EXPECT_EQ(director->getRunningScene(), next);
        EXPECT_FALSE(old->isRunning());
        EXPECT_FALSE(child->isRunning());
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(child->isScheduled("tick"));
    }
}

// When init returns false, createWith hands back null and not a half-built node.
TEST_F(NodeTest, FailedSetUpReturnsNull) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    EXPECT_EQ((createWith<Failing>(&Failing::init)), nullptr);
}

}  // namespace
}  // namespace vt

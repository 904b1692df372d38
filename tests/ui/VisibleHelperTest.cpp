// Screen fitting: the visible area and stretch factor for tall, wide and exact screens.
#include <vector>

#include "engine/scene/Node.h"
#include "support/EngineFixture.h"
#include "ui/VisibleHelper.h"

namespace {

// Each fit() call changes the frame size on the view of the shared Director, so a test finishes
// its checks on one screen before fitting the next.
class VisibleHelperTest : public vt::testing::EngineFixture {
protected:
    VisibleHelper* fit(float fw, float fh) {
        vt::Director::getInstance()->getView()->setFrameSize(fw, fh);
        // adaptScreen() takes no size, so the frame size must already be set on the view.
        VisibleHelper::adaptScreen();
        return VisibleHelper::getInstance();
    }
};

TEST_F(VisibleHelperTest, FittingTable) {
    struct Case {
        float fw, fh;
        bool wide;
        float scale, width, height;
    };
    // One axis stays at 640 or 1136 and the other follows the frame's shape. For 1536x2048 the
    // width is 1136 * 1536 / 2048 = 852, so the scale is 852 / 640 = 1.33125. 1080x1920 is
    // slightly taller than 640x1136, so the height grows to 1137.78 and the scale is 1137.78 /
    // 1136.
    const std::vector<Case> cases = {
        {1080, 1920, false, 1.0015649f, 640, 1137.78f},
        {1536, 2048, true, 1.33125f, 852.0f, 1136},
        {640, 1136, false, 1.0f, 640, 1136},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh);
        VisibleHelper* v = fit(c.fw, c.fh);
        EXPECT_EQ(v->isWideScreen(), c.wide);
        EXPECT_NEAR(v->getScale(), c.scale, 1e-4);
        EXPECT_NEAR(v->getWidth(), c.width, 0.05);
        EXPECT_NEAR(v->getHeight(), c.height, 0.05);
        // The CG_ points are the plain ones minus the rectangle's corner.
        vt::Vec2 offset = v->center() - v->CG_center();
        EXPECT_LT(offset.distance(v->leftBottom()), 1e-3);
        EXPECT_LT((v->rightTop() - offset).distance(v->CG_rightTop()), 1e-3);
    }
}

TEST_F(VisibleHelperTest, StretchesFollowTheWidenedAxis) {
    VisibleHelper* wide = fit(1536, 2048);
    EXPECT_NEAR(wide->scaleLineForScreen(100, true), 133.125f, 1e-3);
    // Compared exactly, because a length along the axis that did not grow must come back
    // unchanged.
    EXPECT_EQ(wide->scaleLineForScreen(100, false), 100);
    vt::Node* node = vt::Node::create();
    wide->scaleForScreen(node);
    EXPECT_NEAR(node->getScaleX(), 1.33125f, 1e-4);
    EXPECT_EQ(node->getScaleY(), 1);

    VisibleHelper* tall = fit(1080, 1920);
    EXPECT_EQ(tall->scaleLineForScreen(100, true), 100);
    EXPECT_NEAR(tall->scaleLineForScreen(100, false), 100.15649f, 1e-3);
    vt::Node* other = vt::Node::create();
    tall->onlyScaleForScreenX(other);
    // The extra room here is vertical, so the X-only stretch must leave the node at 1.
    EXPECT_EQ(other->getScaleX(), 1);

    VisibleHelper* exact = fit(640, 1136);
    EXPECT_EQ(exact->scaleLineForScreen(100, false), 100);
    EXPECT_EQ(exact->scaleLineForScreen(100, true), 100);
}

}  // namespace

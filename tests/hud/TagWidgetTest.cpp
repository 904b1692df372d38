// Word badges: point and speed go after 1.3 s, the record stays, other types are refused.
#include "engine/base/RefPtr.h"
#include "hud/HudFixture.h"
#include "hud/TagWidget.h"

namespace vt::testing {
namespace {

class TagWidgetTest : public HudFixture {};

// Follows each badge along one timeline: both parts hidden, background popping, both at full size,
// then the moment of leaving.
TEST_F(TagWidgetTest, PointAndSpeedGoAfterOnePointThreeSecondsRecordStays) {
    struct Case {
        int type;
        const char* background;
        bool stays;
    };
    const Case cases[] = {{TagWidget::kPoint, "tagbg_point.png", false},
                          {TagWidget::kSpeed, "tagbg_speed.png", false},
                          {TagWidget::kRecord, "tagbg_record.png", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RefPtr<TagWidget> tag(TagWidget::create(c.type));  // held, so its parent can be read once it has gone
        ASSERT_NE(tag.get(), nullptr);
        menu->addChild(tag.get());
        ASSERT_EQ(tag->getChildrenCount(), 2u);
        Node* background = tag->getChildren().at(0);
        Node* text = tag->getChildren().at(1);
        EXPECT_EQ(imageOf(background), c.background);
        // Both parts start at scale zero. After one frame the background has already overshot its
        // final size of 1 while the text has not begun.
        EXPECT_EQ(background->getScale(), 0);
        EXPECT_EQ(text->getScale(), 0);
        step(1);
        EXPECT_GT(background->getScale(), 1.0f) << "the background pops first";
        EXPECT_EQ(text->getScale(), 0);
        advance(0.25);
        EXPECT_FLOAT_EQ(background->getScale(), 1);
        EXPECT_FLOAT_EQ(text->getScale(), 1);
        // One frame and 0.25 s have passed, so this wait ends at 1.25 s, just before the badge is
        // due to go. The next 0.1 s leads to 1.35 s, just after it.
        advance(1.25 - 0.25 - HeadlessRunner::kFrame);
        EXPECT_EQ(tag->getParent(), menu);
        advance(0.1);
        EXPECT_EQ(tag->getParent() == menu, c.stays);
        if (c.stays) {
            advance(30);
            EXPECT_EQ(tag->getParent(), menu);
            // The record never leaves by itself here, so the test takes it down.
            tag->removeFromParent();
        }
    }
    EXPECT_EQ(TagWidget::create(3), nullptr);
    EXPECT_EQ(TagWidget::create(-1), nullptr);
}

}  // namespace
}  // namespace vt::testing

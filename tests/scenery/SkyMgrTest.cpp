// The sky: the column covers the screen at every frame of a long climb and of the slide home, on a 9:16
// and a 9:20 screen and with moves that overlap; the ground keeps pace with the tower; the round's end
// puts everything back; the home page's cross-fade follows the carousel and settles on the chosen style.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "scenery/SkyMgr.h"

namespace vt::testing {
namespace {

class SkyMgrTest : public SceneryFixture {
protected:
    SkyMgr* sky() const { return layer->getSkyMgr(); }

    // The first height of the screen's sky band (in the sky's own space) that no sky picture covers, or
    // -1 when the band is covered. The ground and the transparent second copies do not count.
    float firstHole() const {
        SkyMgr* s = sky();
        const float bottom = -s->getPositionY();
        const float top = bottom + VisibleHelper::getInstance()->getHeight();
        std::vector<std::pair<float, float>> spans;
        for (Node* child : s->getChildren()) {
            if (child == s->getHouseFloor() || child == s->getHouseFloorNext() || child->getOpacity() == 0)
                continue;
            spans.emplace_back(child->getPositionY(), child->getPositionY() + child->getContentSize().height);
        }
        std::sort(spans.begin(), spans.end());
        float covered = bottom;
        for (const auto& [from, to] : spans) {
            if (from > covered + 0.01f) break;
            covered = std::max(covered, to);
        }
        return covered + 0.01f >= top ? -1 : covered;
    }
    std::map<Node*, Vec2> positions() const {
        std::map<Node*, Vec2> at;
        for (Node* child : sky()->getChildren()) at[child] = child->getPosition();
        return at;
    }
    static std::string styled(const char* format, int style) {
        char name[64];
        std::snprintf(name, sizeof name, format, style);
        return name;
    }
};

TEST_F(SkyMgrTest, TheSkyNeverRunsOutAndTheRoundEndPutsItBack) {
    struct Case {
        int frameWidth, frameHeight;
        int framesBetweenMoves;  // 30: one floor after another; 10: moves that overlap
    };
    for (const Case& c :
         {Case{640, 1136, 30}, Case{640, 1136, 10}, Case{720, 1600, 30}, Case{720, 1600, 10}}) {
        SCOPED_TRACE(std::to_string(c.frameHeight) + " every " + std::to_string(c.framesBetweenMoves));
        Director::getInstance()->getView()->setFrameSize(c.frameWidth, c.frameHeight);
        VisibleHelper::adaptScreen();
        layer->removeFromParent();
        layer = BackGroundLayer::create();
        scene()->addChild(layer);
        const std::map<Node*, Vec2> setUp = positions();

        // 400 floors: the column's own seven pictures are passed and the top copies recycled many times.
        float ground = 0;
        for (int move = 0; move < 400; ++move) {
            sky()->gameMove(-119, 0.5f);
            ground -= 119;
            for (int frame = 0; frame < c.framesBetweenMoves; ++frame) {
                step();
                const float hole = firstHole();
                ASSERT_EQ(hole, -1) << "move " << move << " frame " << frame;
            }
        }
        advance(0.5);
        EXPECT_NEAR(sky()->getPositionY(), ground / 2, 0.01);
        // The ground moves with the tower, twice the sky's pace.
        EXPECT_NEAR(sky()->getPositionY() + sky()->getHouseFloor()->getPositionY(), ground, 0.01);

        sky()->gameOver();
        for (int frame = 0; frame < 31; ++frame) {
            step();
            ASSERT_EQ(firstHole(), -1) << "sliding home, frame " << frame;
        }
        EXPECT_EQ(sky()->getPosition(), Vec2(0, 0));
        EXPECT_EQ(positions(), setUp);
        EXPECT_EQ(sky()->getSkyOffset(), 0);
    }
}

TEST_F(SkyMgrTest, TheHomePageCrossFadeFollowsTheCarousel) {
    // The carousel's first spacer, in a list that scrolls by moving its container to the left.
    Node* list = Node::create();
    Node* spacer = Node::create();
    list->addChild(spacer);
    scene()->addChild(list);
    spacer->setPosition(90, 0);
    sky()->toHomePage(spacer, 440);

    list->setPositionX(-300);
    advance(0.25);
    EXPECT_EQ(sky()->getHouseSky0Next()->getOpacity(), 0) << "the fade starts after 0.3 s";
    advance(0.1);
    EXPECT_GT(sky()->getHouseSky0Next()->getOpacity(), 0);

    struct Case {
        float scrolled;
        int base, next;  // the styles shown; on the last page the second copies keep their pictures
        int c;           // the opacity of the second copies
    };
    const Case cases[] = {
        {0, 0, 1, 0},      {440, 1, 2, 0},  // on a page boundary: the base alone
        {660, 1, 2, 127},  {1100, 2, 3, 127},
        {1650, 3, 4, 191}, {1760, 4, 4, 0},  // the last page: nothing beyond it to blend in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolled);
        list->setPositionX(-c.scrolled);
        step();
        EXPECT_TRUE(shows(sky()->getHouseSky0(), styled("images/house%d_sky_0.png", c.base).c_str()));
        EXPECT_TRUE(shows(sky()->getHouseFloor(), styled("images/house%d_floor.png", c.base).c_str()));
        EXPECT_TRUE(shows(sky()->getHouseSky0Next(), styled("images/house%d_sky_0.png", c.next).c_str()));
        EXPECT_TRUE(shows(sky()->getHouseFloorNext(), styled("images/house%d_floor.png", c.next).c_str()));
        EXPECT_EQ(sky()->getHouseSky0()->getOpacity(), 255 - c.c);
        EXPECT_EQ(sky()->getHouseFloor()->getOpacity(), 255 - c.c);
        EXPECT_EQ(sky()->getHouseSky0Next()->getOpacity(), c.c);
        EXPECT_EQ(sky()->getHouseFloorNext()->getOpacity(), c.c);
    }

    // The game page settles on the stored style and stops following the list.
    config->houseType = 3;
    sky()->toGamePage();
    list->setPositionX(-660);
    step();
    for (Sprite* sprite : {sky()->getHouseSky0(), sky()->getHouseSky0Next()})
        EXPECT_TRUE(shows(sprite, "images/house3_sky_0.png"));
    for (Sprite* sprite : {sky()->getHouseFloor(), sky()->getHouseFloorNext()})
        EXPECT_TRUE(shows(sprite, "images/house3_floor.png"));
    EXPECT_TRUE(shows(sky()->getHouseSky1(), "images/house3_sky_1.png"));
    EXPECT_EQ(sky()->getHouseSky0()->getOpacity(), 255);
    EXPECT_EQ(sky()->getHouseFloor()->getOpacity(), 255);
    EXPECT_EQ(sky()->getHouseSky0Next()->getOpacity(), 0);
    EXPECT_EQ(sky()->getHouseFloorNext()->getOpacity(), 0);
}

}  // namespace
}  // namespace vt::testing

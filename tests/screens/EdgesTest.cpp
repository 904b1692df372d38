// What reaches the screen's edges, drawn by real GL on a 9:16 and a 3:4 screen: the fall's shake shows
// no black strips, and the banners of the game-over dialogs sit whole on screen and read cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "hud/OverWidget.h"
#include "hud/TagWidget.h"
#include "minigame/NumSprite.h"
#include "minigame/NumberLayer.h"
#include "support/GameRun.h"

namespace {

using vt::Color4B;
using vt::Image;
using vt::Node;
using vt::Rect;
using vt::Vec2;

struct Screen {
    int width, height;
    const char* name;
};
// Said by name: the default print of a struct is its bytes, a pointer's included, which would name the
// discovered tests differently in every build.
void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}

// GameRun is already a complete fixture, so the parameter comes in through WithParamInterface,
// which supplies GetParam, rather than through TestWithParam.
class EdgesTest : public vt::testing::GameRun, public ::testing::WithParamInterface<Screen> {
protected:
    // On the host of `mode`, at the home page.
    void open(const char* mode = "offline") {
        // A failed ASSERT leaves only this helper, not the test. That is why the tests wrap open
        // and startRound in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(useGL(GetParam().width, GetParam().height)) << "no offscreen GL: " << glError;
        launch(mode);
        setDrawing(false);
        ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 20));
    }
    void startRound() {
        ASSERT_TRUE(press("play_gs_0.png"));
        ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));
    }
    // The screen's name is part of the file name, so the runs on the two screens do not overwrite
    // each other's pictures.
    std::string shot(const std::string& what) const { return what + "-" + GetParam().name; }
    // A node's box in the design's coordinates.
    static Rect worldBox(Node* node) {
        // The bounding box is in the parent's space, so the parent does the conversion and the
        // node must have one. Converting two opposite corners is enough only while no ancestor is
        // rotated.
        const Rect box = node->getBoundingBox();
        const Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const Vec2 high = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    // The first black pixel along the frame's four edges, as "x,y"; "" when there is none.
    static std::string blackOnEdge(const Image& frame) {
        const int w = frame.width(), h = frame.height();
        auto black = [&](int x, int y) {
            Color4B c = frame.pixel(x, y);
            // Nearly black counts too: (7, 8, 8) sums to 23 and is black, (8, 8, 8) sums to 24 and
            // is not.
            return c.r + c.g + c.b < 24;
        };
        // Every fourth pixel will do, because a strip runs along the edge. The two outermost rows
        // are read, so a strip one pixel deep is still found.
        for (int x = 0; x < w; x += 4)
            for (int y : {0, 1, h - 2, h - 1})
                if (black(x, y)) return std::to_string(x) + "," + std::to_string(y);
        for (int y = 0; y < h; y += 4)
            for (int x : {0, 1, w - 2, w - 1})
                if (black(x, y)) return std::to_string(x) + "," + std::to_string(y);
        return "";
    }
};

TEST_P(EdgesTest, TheFallsShakeShowsNoBlackAtTheEdges) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(startRound());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(stackOne());
    ASSERT_TRUE(dropAt(200));
    MainScene* scene = main();
    // The shake is recognised by its action's tag. Drawing stays off until it begins, so only the
    // frames under test are rendered.
    ASSERT_TRUE(until([&] { return scene->getActionByTag(MainScene::kShakeActionTag) != nullptr; }, 60 * 10));
    setDrawing(true);
    int frames = 0;
    std::string worst;
    Image widest;
    float widestOffset = -1;
    const vt::Vec2 rest = scene->getPosition();
    // The cap of 60 frames ends the loop even if the action never finishes.
    while (scene->getActionByTag(MainScene::kShakeActionTag) && frames < 60) {
        frame();
        ++frames;
        Image image = readFrame();
        std::string black = blackOnEdge(image);
        // Keeps the first black pixel only, so the message names the earliest bad frame, while the
        // loop goes on looking for the widest offset.
        if (worst.empty() && !black.empty())
            worst = black + " in the shake's frame " + std::to_string(frames);
        float offset = scene->getPosition().distance(rest);
        // The comma puts both assignments under the if. Starting from -1 means the first frame is
        // always stored, even at offset 0.
        if (offset > widestOffset) widestOffset = offset, widest = image;
    }
    // This check and the next keep the test from passing on nothing: without frames or movement,
    // worst would stay empty as well.
    EXPECT_GT(frames, 10);
    EXPECT_GT(widestOffset, 10) << "the scene hardly shook";
    EXPECT_EQ(worst, "") << "black at the edge";
    ASSERT_TRUE(widest.savePng(std::string(VT_BINARY_DIR) + "/screenshots/" + shot("shake") + ".png"));
}

TEST_P(EdgesTest, TheGameOverDialogsBannersSitWholeOnScreen) {
    ASSERT_NO_FATAL_FAILURE(open("demo"));
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(threeFloorsToGameOver());
    frameN(150);
    setDrawing(true);
    frameN(2);
    screenshot(shot("game-over-best"));
    Node* over = menuChild(MenuTag::kGameOver);
    Node* frame = over->getChildByTag(OverWidget::kFrameTag);
    TagWidget* ribbon = nullptr;
    // The ribbon is found by its type among the frame's direct children; if there were several,
    // the last would be taken.
    for (Node* child : frame->getChildren())
        if (auto* tag = dynamic_cast<TagWidget*>(child)) ribbon = tag;
    ASSERT_NE(ribbon, nullptr) << "no new-best ribbon";
    Node* promotion = over->getChildByTag(OverWidget::kPromotionTag);
    ASSERT_NE(promotion, nullptr) << "the demo host offers a promotion";
    const Rect screen = VisibleHelper::getInstance()->getVisibleRect();
    // A margin of 4 on each side: a screen 640 wide starting at 0 leaves 4 to 636.
    const Rect inside(screen.origin.x + 4, screen.origin.y + 4, screen.size.width - 8,
                      screen.size.height - 8);
    for (Node* banner : {static_cast<Node*>(ribbon), promotion}) {
        const Rect box = worldBox(banner);
        // Both boxes are upright rectangles, so two opposite corners inside mean the whole banner
        // is inside.
        EXPECT_TRUE(inside.containsPoint(box.origin) && inside.containsPoint({box.getMaxX(), box.getMaxY()}))
            << (banner == ribbon ? "the ribbon" : "the promotion") << " from (" << box.origin.x << ", "
            << box.origin.y << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ") on a screen of "
            << screen.size.width << " x " << screen.size.height;
    }
    EXPECT_FALSE(worldBox(promotion).intersectsRect(worldBox(frame))) << "the promotion covers the frame";
}

TEST_P(EdgesTest, TheMiniGamesGameOverBandHidesTheTiles) {
    ASSERT_NO_FATAL_FAILURE(open());
    // One slide to the right from a board without a merge fills it.
    vt::KeyValueStore::getInstance()->setStringForKey("MD", "2,4,2,4,4,2,4,2,8,4,2,4,16,8,2,0,0,0,64");
    // Waits until the button exists, has its full size and runs no action, so the tap lands where
    // the button was measured.
    ASSERT_TRUE(until([&] {
        Node* holder = main()->getGameLayer()->getMiniGameButton();
        return holder && holder->getScale() == 1 && holder->getNumberOfRunningActions() == 0;
    }));
    tap(main()->getGameLayer()->getMiniGameButton()->convertToWorldSpace({5, 5}));
    ASSERT_TRUE(until([&] { return main()->getNumberLayer() != nullptr; }, 60 * 5));
    frameN(60);
    // The last row 16,8,2,0 becomes a gap,16,8,2, and the new tile fills that gap. A new 2 or 4
    // matches neither the 16 beside it nor the 8 in the next row, so no move is left.
    pressKey(vt::KeyCode::RIGHT_ARROW);
    frameN(60);
    pressKey(vt::KeyCode::LEFT_ARROW);  // the full board cannot move: game over
    ASSERT_TRUE(
        until([&] { return main()->getNumberLayer()->getChildByTag(NumberLayer::kOverPanelTag); }, 60 * 5));
    frameN(90);
    setDrawing(true);
    frameN(2);
    Image frame = screenshot(shot("mini-game-over"));
    // The band is opaque where it stands: without the tiles it looks just the same.
    NumberLayer* game = main()->getNumberLayer();
    // Empty cells give null and are skipped. The tiles are only hidden, so the board's state stays
    // as it was.
    for (int cell = 0; cell < NumberBoard::kCells; ++cell)
        if (Node* tile = game->getTile(NumberBoard::rowOf(cell), NumberBoard::columnOf(cell)))
            tile->setVisible(false);
    vt::Director::getInstance()->drawScene();
    Image bare = readFrame();
    const Rect band = worldBox(game->getChildByTag(NumberLayer::kOverPanelTag));
    vt::View* view = vt::Director::getInstance()->getView();
    const Vec2 origin = view->getViewportOrigin();
    // World y grows upwards while image rows count down from the top, hence the subtraction. With
    // a height of 1136, origin 0, scale 1 and a band from 400 to 700, the rows run from 438 to
    // 734; two rows are trimmed at each end to stay off the band's borders.
    const int top = frame.height() - int(origin.y + band.getMaxY() * view->getScaleY()) + 2;
    const int bottom = frame.height() - int(origin.y + band.getMinY() * view->getScaleY()) - 2;
    int differing = 0, looked = 0;
    for (int y = std::max(0, top); y < std::min(frame.height(), bottom); y += 2)
        for (int x = 0; x < frame.width(); x += 2) {
            Color4B a = frame.pixel(x, y), b = bare.pixel(x, y);
            ++looked;
            // The sum is compared first and the resulting bool added, so each pixel counts at most
            // once. A total difference of 24 over the three channels is still tolerated.
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
        }
    // An empty or off-screen band would give no differences and pass. At 640 pixels wide a row has
    // 320 samples, so at least four rows must have been compared.
    EXPECT_GT(looked, 1000);
    EXPECT_EQ(differing, 0) << "the tiles show through the band";
}

INSTANTIATE_TEST_SUITE_P(Screens, EdgesTest,
                         ::testing::Values(Screen{640, 1136, "9x16"}, Screen{768, 1024, "3x4"}),
                         [](const auto& info) { return std::string("s") + info.param.name; });

}  // namespace

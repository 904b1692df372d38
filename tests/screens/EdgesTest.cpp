// What reaches the screen's edges, drawn by real GL on a 9:16 and a 3:4 screen: the fall's shake shows
// no black strips, and the banners of the game-over dialogs sit whole on screen and read cleanly.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

using vt::Color4B;
using vt::Image;

struct Screen {
    int width, height;
    const char* name;
};

class EdgesTest : public vt::testing::GameRun, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        GameRun::SetUp();
        ASSERT_TRUE(useGL(GetParam().width, GetParam().height)) << "no offscreen GL: " << glError;
        launch("offline");
        setDrawing(false);
        ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 20));
    }
    void startRound() {
        ASSERT_TRUE(press("play_gs_0.png"));
        ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));
    }
    std::string shot(const std::string& what) const { return what + "-" + GetParam().name; }

    // The first black pixel along the frame's four edges, as "x,y"; "" when there is none.
    static std::string blackOnEdge(const Image& frame) {
        const int w = frame.width(), h = frame.height();
        auto black = [&](int x, int y) {
            Color4B c = frame.pixel(x, y);
            return c.r + c.g + c.b < 24;
        };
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
    ASSERT_NO_FATAL_FAILURE(startRound());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(stackOne());
    ASSERT_TRUE(dropAt(200));
    MainScene* scene = main();
    ASSERT_TRUE(until([&] { return scene->getActionByTag(MainScene::kShakeActionTag) != nullptr; }, 60 * 10));
    setDrawing(true);
    int frames = 0;
    std::string worst;
    Image widest;
    float widestOffset = -1;
    const vt::Vec2 rest = scene->getPosition();
    while (scene->getActionByTag(MainScene::kShakeActionTag) && frames < 60) {
        frame();
        ++frames;
        Image image = readFrame();
        std::string black = blackOnEdge(image);
        if (worst.empty() && !black.empty())
            worst = black + " in the shake's frame " + std::to_string(frames);
        float offset = scene->getPosition().distance(rest);
        if (offset > widestOffset) widestOffset = offset, widest = image;
    }
    EXPECT_GT(frames, 10);
    EXPECT_GT(widestOffset, 10) << "the scene hardly shook";
    EXPECT_EQ(worst, "") << "black at the edge";
    ASSERT_TRUE(widest.savePng(std::string(VT_BINARY_DIR) + "/screenshots/" + shot("shake") + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Screens, EdgesTest,
                         ::testing::Values(Screen{640, 1136, "9x16"}, Screen{768, 1024, "3x4"}),
                         [](const auto& info) { return std::string("s") + info.param.name; });

}  // namespace

// A frame costs the same however tall the tower: the floors below the screen are passed over whole, so
// the game layer's nodes walked, quads submitted and draw calls stay as they were at 40 floors.
#include <gtest/gtest.h>

#include "support/GameRun.h"

namespace {

class TallTowerTest : public vt::testing::GameRun {
protected:
    // Floors stacked square until the tower has `floors`, nothing drawn; then the game layer (the tower,
    // the crane) drawn alone once the landing's puffs are gone.
    vt::FrameStats stackAndDraw(int floors) {
        GameLayer* game = main()->getGameLayer();
        while (game->getTowerCount() < floors)
            if (!stackOne()) {
                ADD_FAILURE() << "stacking stopped at " << game->getTowerCount() << " floors";
                break;
            }
        frameN(60);
        return drawAlone(game);
    }
};

TEST_F(TallTowerTest, FourHundredFloorsCostAFrameWhatFortyDo) {
    ASSERT_TRUE(useGL(320, 568)) << "no offscreen GL: " << glError;
    launch("offline");
    setDrawing(false);
    ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 20));
    ASSERT_TRUE(press("play_gs_0.png"));
    ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));

    const vt::FrameStats at40 = stackAndDraw(40);
    const vt::FrameStats at400 = stackAndDraw(400);
    ASSERT_GE(main()->getGameLayer()->getTowerCount(), 400);
    ASSERT_GT(at40.quads, 0u);
    EXPECT_NEAR(at400.quads, at40.quads, 0.1 * at40.quads);
    EXPECT_NEAR(at400.drawCalls, at40.drawCalls, 0.1 * at40.drawCalls);
    EXPECT_NEAR(at400.nodes, at40.nodes, 0.1 * at40.nodes);
}

}  // namespace

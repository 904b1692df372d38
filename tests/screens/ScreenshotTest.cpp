// The game drawn by real GL into an offscreen window at the moments a player sees most: the loading logo,
// the home page, a round of about twelve floors with its HUD, the rain, the game-over dialog, the
// mini-game, and the home page on a 3:4 screen. Each frame is written to <build>/screenshots/ for a person
// to look at, and checked where it matters: a sprite counts as shown when the frame holds its picture's
// own colours at the places the scene graph puts them, so the checks follow the layout and the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "minigame/NumSprite.h"
#include "minigame/NumberLayer.h"
#include "support/GameRun.h"

namespace {

using vt::Color4B;
using vt::Image;
using vt::Node;
using vt::Vec2;

class ScreenshotTest : public vt::testing::GameRun {
protected:
    void open(int width, int height) {
        ASSERT_TRUE(useGL(width, height)) << "no offscreen GL: " << glError;
        launch("offline");
    }
    void toHome() {
        setDrawing(false);
        ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 20));
        frameN(58);  // the buttons' bounce settles
        setDrawing(true);
        frameN(2);
    }
    void startRound() {
        ASSERT_TRUE(press("play_gs_0.png"));
        ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));
    }

    // The first visible sprite under root whose picture is images/<picture>.
    static vt::Sprite* sprite(Node* root, const std::string& picture) {
        if (!root || !root->isVisible()) return nullptr;
        if (auto* s = dynamic_cast<vt::Sprite*>(root))
            if (s->getTexture() && s->getTexture()->getKey() == "images/" + picture) return s;
        for (Node* child : root->getChildren())
            if (vt::Sprite* found = sprite(child, picture)) return found;
        return nullptr;
    }

    // The biggest visible sprite in a node's tree: what a floor is drawn with.
    static vt::Sprite* biggest(Node* root) {
        if (!root || !root->isVisible()) return nullptr;
        vt::Sprite* best = dynamic_cast<vt::Sprite*>(root);
        for (Node* child : root->getChildren())
            if (vt::Sprite* s = biggest(child))
                if (!best || s->getContentSize().width * s->getContentSize().height >
                                 best->getContentSize().width * best->getContentSize().height)
                    best = s;
        return best;
    }

    // Where a design point lands in the frame (rows from the top); false when outside it.
    static bool toPixel(const Image& frame, Vec2 world, int& x, int& y) {
        vt::View* view = vt::Director::getInstance()->getView();
        Vec2 origin = view->getViewportOrigin();
        x = int(origin.x + world.x * view->getScaleX());
        y = frame.height() - 1 - int(origin.y + world.y * view->getScaleY());
        return x >= 0 && y >= 0 && x < frame.width() && y < frame.height();
    }
    static int difference(Color4B a, Color4B b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    // The share of the sprite's flat, opaque picture points that the frame shows in the picture's colour
    // (within a tolerance for filtering and blending), sampled on a grid. -1 without such points.
    static double shown(const Image& frame, vt::Sprite* s) {
        if (!s) return -1;
        Image picture;
        std::string path = vt::FileUtils::getInstance()->fullPathForFilename(s->getTexture()->getKey());
        if (!picture.loadFile(path)) return -1;
        const int w = picture.width(), h = picture.height();
        const vt::Size size = s->getContentSize();
        int points = 0, matched = 0;
        for (int i = 1; i < 20; ++i)
            for (int j = 1; j < 20; ++j) {
                const int u = w * i / 20, v = h * j / 20;
                if (u < 3 || v < 3 || u >= w - 3 || v >= h - 3) continue;
                Color4B c = picture.pixel(u, v);
                bool flat = c.a == 255;
                for (int du = -3; du <= 3 && flat; du += 3)
                    for (int dv = -3; dv <= 3 && flat; dv += 3) {
                        Color4B n = picture.pixel(u + du, v + dv);
                        flat = n.a == 255 && difference(n, c) <= 12;
                    }
                if (!flat) continue;
                Vec2 local((u + 0.5f) / w * size.width, size.height - (v + 0.5f) / h * size.height);
                int x, y;
                if (!toPixel(frame, s->convertToWorldSpace(local), x, y)) continue;
                ++points;
                matched += difference(frame.pixel(x, y), c) <= 24;
            }
        return points ? double(matched) / points : -1;
    }
    // Not one flat colour: many different colours on a coarse grid.
    static size_t colours(const Image& frame) {
        std::set<int> seen;
        for (int y = 0; y < frame.height(); y += 16)
            for (int x = 0; x < frame.width(); x += 16) {
                Color4B c = frame.pixel(x, y);
                seen.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            }
        return seen.size();
    }
    // The share of pixels that differ between two frames of the same size.
    static double changed(const Image& a, const Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return 0;
        long n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += difference(a.pixel(x, y), b.pixel(x, y)) > 16;
        return double(n) / (double(a.width()) * a.height());
    }
    Image redraw() {
        vt::Director::getInstance()->drawScene();
        return readFrame();
    }

    void expectShown(const Image& frame, Node* root, const std::string& picture, double atLeast = 0.7) {
        vt::Sprite* s = sprite(root, picture);
        ASSERT_NE(s, nullptr) << picture << " is not on the screen";
        double share = shown(frame, s);
        ASSERT_GE(share, 0) << picture << " has no flat opaque area to look for";
        EXPECT_GE(share, atLeast) << picture << " is not drawn where it stands";
    }
};

TEST_F(ScreenshotTest, LoadingLogo) {
    ASSERT_NO_FATAL_FAILURE(open(640, 1136));
    // The logo's sign has come down and stands still before the preload begins.
    ASSERT_TRUE(until([&] { return vt::TextureCache::getInstance()->getTextureForKey("images/ball_4.png"); },
                      60 * 10));
    Image frame = screenshot("loading-logo");
    EXPECT_GT(colours(frame), 3u);
    int x, y;
    ASSERT_TRUE(toPixel(frame, {0, 0}, x, y));
    EXPECT_LE(difference(frame.pixel(x, y), {0, 0, 0, 255}), 8)
        << "the loading scene is black around the logo";
    // The logo's light plank and its coloured letters across the middle of the screen.
    int light = 0, coloured = 0, samples = 0;
    for (int row = frame.height() * 3 / 10; row < frame.height() * 7 / 10; ++row)
        for (int x = 0; x < frame.width(); x += 4, ++samples) {
            Color4B c = frame.pixel(x, row);
            light += c.r > 200 && c.g > 180 && c.b > 150;
            coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 100;
        }
    EXPECT_GT(light, samples / 24) << "no logo plank in the middle of the loading screen";
    EXPECT_GT(coloured, samples / 40) << "no lettering on the logo";
}

TEST_F(ScreenshotTest, HomePage) {
    ASSERT_NO_FATAL_FAILURE(open(640, 1136));
    ASSERT_NO_FATAL_FAILURE(toHome());
    Image frame = screenshot("home");
    EXPECT_GT(colours(frame), 40u);
    expectShown(frame, main()->getBackGroundLayer(), "logo_0.png", 0.5);  // the shine crosses it
    expectShown(frame, main()->getBackGroundLayer(), "play_gs_0.png");
    expectShown(frame, main()->getMenuLayer(), "music_1.png");
    expectShown(frame, main()->getMenuLayer(), "coinNum_0.png");
}

TEST_F(ScreenshotTest, RoundOfTwelveFloorsWithTheHud) {
    ASSERT_NO_FATAL_FAILURE(open(640, 1136));
    ASSERT_NO_FATAL_FAILURE(toHome());
    ASSERT_NO_FATAL_FAILURE(startRound());
    setDrawing(false);
    while (config()->score < 12) ASSERT_TRUE(stackOne());
    setDrawing(true);
    frameN(30);
    Image frame = screenshot("round-12-floors");
    EXPECT_GT(colours(frame), 40u);
    // The top floor and the one below it, and the HUD over the round.
    for (int i : {1, 2}) {
        BoxSprite* floor = main()->getGameLayer()->getFloor(main()->getGameLayer()->getTowerCount() - i);
        ASSERT_NE(floor, nullptr);
        EXPECT_GE(shown(frame, biggest(floor)), 0.6) << "floor " << i << " from the top";
    }
    expectShown(frame, main()->getMenuLayer(), "puase_1.png");
    expectShown(frame, main()->getMenuLayer(), "coinNum_0.png");
    // The score: hiding the menu layer changes the frame at the counter.
    vt::Node* hud = main()->getMenuLayer();
    hud->setVisible(false);
    Image bare = redraw();
    hud->setVisible(true);
    EXPECT_GT(changed(frame, bare), 0.02) << "the HUD draws next to nothing";
}

TEST_F(ScreenshotTest, Rain) {
    ASSERT_NO_FATAL_FAILURE(open(640, 1136));
    ASSERT_NO_FATAL_FAILURE(toHome());
    ASSERT_NO_FATAL_FAILURE(startRound());
    setDrawing(false);
    while (config()->score < 22) ASSERT_TRUE(stackOne());
    setDrawing(true);
    vt::Node* rain = nullptr;
    ASSERT_TRUE(until([&] { return (rain = main()->getChildByTag(MainTag::kRain)) != nullptr; }, 60 * 5));
    frameN(120);  // the drops fill the screen
    Image frame = screenshot("rain");
    rain->setVisible(false);
    Image dry = redraw();
    rain->setVisible(true);
    // Drops all over: the rain changes pixels in the top and in the bottom half.
    const int half = frame.height() / 2;
    Image top(frame.width(), half), bottom(frame.width(), half), dryTop(frame.width(), half),
        dryBottom(frame.width(), half);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < frame.width(); ++x) {
            top.setPixel(x, y, frame.pixel(x, y));
            dryTop.setPixel(x, y, dry.pixel(x, y));
            bottom.setPixel(x, y, frame.pixel(x, y + half));
            dryBottom.setPixel(x, y, dry.pixel(x, y + half));
        }
    EXPECT_GT(changed(top, dryTop), 0.002);
    EXPECT_GT(changed(bottom, dryBottom), 0.002);
}

TEST_F(ScreenshotTest, GameOverDialog) {
    ASSERT_NO_FATAL_FAILURE(open(640, 1136));
    ASSERT_NO_FATAL_FAILURE(toHome());
    ASSERT_NO_FATAL_FAILURE(startRound());
    setDrawing(false);
    ASSERT_TRUE(threeFloorsToGameOver());
    Vec2 at;
    ASSERT_TRUE(
        until([&] { return Autoplay::findButton("btn_play_0.png", at, menuChild(MenuTag::kGameOver)); }));
    frameN(58);
    setDrawing(true);
    frameN(2);
    Image frame = screenshot("game-over");
    Node* over = menuChild(MenuTag::kGameOver);
    expectShown(frame, over, "over_frame.png", 0.5);
    expectShown(frame, over, "btn_play_0.png");
    // The dialog's shade darkens the round behind it.
    over->setVisible(false);
    Image behind = redraw();
    over->setVisible(true);
    int x, y;
    ASSERT_TRUE(toPixel(frame, {20, 20}, x, y));
    Color4B shaded = frame.pixel(x, y), plain = behind.pixel(x, y);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, (plain.r + plain.g + plain.b) * 3 / 4);
}

TEST_F(ScreenshotTest, MiniGame) {
    ASSERT_NO_FATAL_FAILURE(open(640, 1136));
    ASSERT_NO_FATAL_FAILURE(toHome());
    ASSERT_TRUE(until([&] {
        Node* holder = main()->getGameLayer()->getMiniGameButton();
        return holder && holder->getScale() == 1 && holder->getNumberOfRunningActions() == 0;
    }));
    tap(main()->getGameLayer()->getMiniGameButton()->convertToWorldSpace({5, 5}));
    ASSERT_TRUE(until([&] { return main()->getNumberLayer() != nullptr; }, 60 * 5));
    pressKey(vt::KeyCode::LEFT_ARROW);
    frameN(90);
    Image frame = screenshot("mini-game");
    NumberLayer* game = main()->getNumberLayer();
    expectShown(frame, game, "nl_bg.png", 0.5);  // tiles stand on it
    expectShown(frame, game, "btn_buildBack.png");
    expectShown(frame, game, "btn_buildReplay.png");
    int tiles = 0;
    for (int cell = 0; cell < NumberBoard::kCells; ++cell) {
        NumSprite* tile = game->getTile(NumberBoard::rowOf(cell), NumberBoard::columnOf(cell));
        tiles += tile != nullptr;
    }
    EXPECT_GE(tiles, 2);
}

TEST_F(ScreenshotTest, HomePageOnAThreeByFourScreen) {
    ASSERT_NO_FATAL_FAILURE(open(768, 1024));
    ASSERT_NO_FATAL_FAILURE(toHome());
    Image frame = screenshot("home-3x4");
    EXPECT_EQ(frame.width(), 768);
    EXPECT_EQ(frame.height(), 1024);
    EXPECT_GT(colours(frame), 40u);
    // No border: the picture reaches every edge.
    for (auto [x, y] : {std::pair{0, 0}, {767, 0}, {0, 1023}, {767, 1023}, {384, 0}, {384, 1023}, {0, 512}}) {
        Color4B c = frame.pixel(x, y);
        EXPECT_GT(c.r + c.g + c.b, 60) << "black at " << x << "," << y;
    }
    expectShown(frame, main()->getBackGroundLayer(), "logo_0.png", 0.5);
    expectShown(frame, main()->getBackGroundLayer(), "play_gs_0.png");
    expectShown(frame, main()->getMenuLayer(), "music_1.png");
    expectShown(frame, main()->getMenuLayer(), "coinNum_0.png");
}

}  // namespace

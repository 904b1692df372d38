// The smart nodes: the button's shrink and bounce through real touches, cache-only sprites, and the frame
// animations built from numbered images.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Animate.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"
#include "ui/SmartButton.h"
#include "ui/SmartLayer.h"
#include "ui/SmartSprite.h"

namespace {

// Runs the smart nodes against a texture cache filled with plain images of known sizes. SetUp
// empties the shared cache first, so the tests depend on the images added there under their
// "images/" keys. The coin images differ in width, 40 for coin_0 up to 47 for coin_7, which lets a
// width identify the picture being shown. playedWidths uses this to turn a running animation into
// a list of numbers the tests can compare.
class SmartNodesTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cache()->removeAllTextures();
        addImage("images/btn.png", 100, 50);
        for (int i = 0; i <= 7; ++i) addImage("images/coin_" + std::to_string(i) + ".png", 40 + i, 40);
    }
    static vt::TextureCache* cache() { return vt::TextureCache::getInstance(); }
    static void addImage(const std::string& key, int w, int h) {
        cache()->addImage(vt::Image(w, h, {255, 0, 0, 255}), key);
    }

    // The widths of the frames a sprite shows while the action plays, one per frame change.
    std::vector<int> playedWidths(SmartSprite* sprite, vt::ActionInterval* action, bool& mirroredOnTheWay) {
        std::vector<int> widths;
        sprite->runAction(action);
        // Read before the first step, so the picture shown as soon as the action starts is part of
        // the list.
        widths.push_back(static_cast<int>(sprite->getTextureRect().size.width));
        mirroredOnTheWay = false;
        // The limit of 200 steps ends the loop even if the action never finishes.
        for (int frame = 0; frame < 200 && sprite->getNumberOfRunningActions() > 0; ++frame) {
            step();
            int w = static_cast<int>(sprite->getTextureRect().size.width);
            // A picture held over several steps is recorded once, so neighbouring frames of equal
            // width would merge into one entry.
            if (widths.empty() || widths.back() != w) widths.push_back(w);
            mirroredOnTheWay = mirroredOnTheWay || sprite->isFlippedX();
        }
        return widths;
    }
};

TEST_F(SmartNodesTest, ButtonShrinksWhilePressedAndBouncesBackOnRelease) {
    SmartButton* button = SmartButton::create("btn.png", "", "");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPressedTextureLoaded());
    EXPECT_FALSE(button->isDisabledTextureLoaded());
    // No pressed image was named, so the pressed state shows the normal one.
    EXPECT_EQ(button->getRendererClicked()->getTexture(), cache()->getTextureForKey("images/btn.png"));
    button->setPosition(320, 500);
    scene()->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](vt::Ref*) { ++clicks; });

    touchDown({320, 500});
    step(3);
    EXPECT_NEAR(button->getRendererClicked()->getScaleX(), 0.85f, 1e-5);

    touchUp({320, 500});
    // Checked before another step, so the click has to arrive during the release itself, not after
    // the bounce.
    EXPECT_EQ(clicks, 1);
    // Both start outside the expected range, so the first sample replaces them.
    float highest = 0, lowest = 2;
    int frames = 0;
    vt::Sprite* normal = button->getRendererNormal();
    while (normal->getNumberOfRunningActions() > 0 && frames < 60) {
        step();
        ++frames;
        highest = std::max(highest, normal->getScaleX());
        lowest = std::min(lowest, normal->getScaleX());
    }
    // The scale is sampled once a step and can miss the exact peak, hence the wide tolerance.
    EXPECT_NEAR(highest, 1.1f, 0.02f);
    EXPECT_NEAR(lowest, 0.9f, 0.03f);
    EXPECT_EQ(normal->getScaleX(), 1.0f);
    // 0.225 s in all, first stepping in the frame after the release (like any action a touch starts).
    EXPECT_EQ(frames, 14);
}

TEST_F(SmartNodesTest, SpritesComeFromTheCacheOnly) {
    EXPECT_EQ(SmartSprite::create("never-loaded.png"), nullptr);
    SmartSprite* sprite = SmartSprite::create("coin_0.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setImage("coin_5.png");  // texture only: the size stays that of the first image
    EXPECT_EQ(sprite->getTexture(), cache()->getTextureForKey("images/coin_5.png"));
    EXPECT_EQ(sprite->getContentSize().width, 40);

    SmartLayer* layer = SmartLayer::create("btn.png");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), vt::Size(100, 50));
    EXPECT_EQ(layer->getChildren().at(0)->getPosition(), vt::Vec2(50, 25));
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(layer->isCascadeOpacityEnabled());
}

TEST_F(SmartNodesTest, FrameAnimations) {
    SmartSprite* sprite = SmartSprite::create("coin_0.png");
    scene()->addChild(sprite);
    bool mirrored = false;
    // The 3 is a count here: coin_0 to coin_2. In getFrameTwoAction below, the 7 is the last
    // index.
    EXPECT_EQ(playedWidths(sprite, SmartSprite::getFrameAction("coin_", 3, 0.1f), mirrored),
              (std::vector<int>{40, 41, 42}));

    // There and back: 0…7, then 6…0 mirrored, ending unmirrored: 15 frames a turn.
    auto* turn = SmartSprite::getFrameTwoAction("coin_", 7, 1.0f / 60);
    EXPECT_NEAR(turn->getDuration(), 15.0f / 60, 1e-5);
    std::vector<int> widths = playedWidths(sprite, turn, mirrored);
    // The run before left the sprite on coin_2, 42 wide. A leading 40 therefore shows that
    // starting the action sets its first picture without waiting for a step.
    EXPECT_EQ(widths, (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 46, 45, 44, 43, 42, 41, 40}));
    EXPECT_TRUE(mirrored);
    EXPECT_FALSE(sprite->isFlippedX());

    EXPECT_EQ(SmartSprite::getFrameAction("coin_", 0, 0.1f)->getDuration(), 0.0f);
    // With last index 0 there is still one picture to show, coin_0, so the action lasts one delay,
    // while a count of 0 above gives an empty action.
    EXPECT_NEAR(SmartSprite::getFrameTwoAction("coin_", 0, 0.1f)->getDuration(), 0.1f, 1e-6);
}

}  // namespace

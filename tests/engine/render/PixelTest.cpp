// The GL renderer on a real (offscreen) context: where pixels land, flips, tints, clipping, bars, labels,
// batching into draw calls and culling. The frame is 128 × 128 pixels on a 128 × 128 design.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace vt::testing {
namespace {

class PixelTest : public GLFixture {
protected:
    Texture2D* solid(const char* name, int w, int h, const Color4B& color) {
        return TextureCache::getInstance()->addImage(solidPng(name, w, h, color));
    }
    // Left half one colour, right half another.
    Texture2D* halves(const char* name, int w, int h, const Color4B& left, const Color4B& right) {
        Image image(w, h, left);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x) image.setPixel(x, y, right);
        return TextureCache::getInstance()->addImage(writePng(name, image));
    }
    static bool near(const Color4B& c, int r, int g, int b, int tolerance = 3) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
               std::abs(c.b - b) <= tolerance;
    }
    static ::testing::AssertionResult pixelIs(const Image& image, int x, int y, int r, int g, int b) {
        Color4B c = at(image, x, y);
        if (near(c, r, g, b)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): " << int(c.r) << "," << int(c.g) << "," << int(c.b)
               << " wanted " << r << "," << g << "," << b;
    }
};

TEST_F(PixelTest, ASpriteLandsWhereItsAnchorAndPositionPutIt) {
    Sprite* sprite = Sprite::createWithTexture(solid("red.png", 16, 8, {255, 0, 0, 255}));
    sprite->setPosition(40, 30);  // centre: covers x 32..47, y 26..33
    scene()->addChild(sprite);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 32, 26, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 47, 33, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 31, 30, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 48, 30, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 40, 25, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 40, 34, 0, 0, 0));

    // Rotated 90° clockwise and scaled 2: 32 × 16 becomes 16 wide (x 32..47), 32 tall (y 14..45).
    sprite->setRotation(90);
    sprite->setScale(2);
    image = frame();
    EXPECT_TRUE(pixelIs(image, 32, 14, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 47, 45, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 31, 30, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 48, 30, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 40, 13, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 40, 46, 0, 0, 0));
}

TEST_F(PixelTest, ADesignScaledIntoABiggerFrameKeepsThePicture) {
    // The design is 64 × 64 in the 128 × 128 frame: everything doubles.
    Director::getInstance()->getView()->setDesignResolutionSize(64, 64, ResolutionPolicy::NO_BORDER);
    Sprite* sprite = Sprite::createWithTexture(solid("red.png", 8, 8, {255, 0, 0, 255}));
    sprite->setPosition(20, 20);  // 16..23 in design units, 32..47 in pixels
    scene()->addChild(sprite);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 32, 32, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 47, 47, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 31, 40, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 48, 40, 0, 0, 0));
}

TEST_F(PixelTest, FlipAndTintShow) {
    Sprite* sprite = Sprite::createWithTexture(halves("rb.png", 32, 16, {255, 0, 0, 255}, {0, 0, 255, 255}));
    sprite->setPosition(64, 64);  // x 48..79
    scene()->addChild(sprite);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 52, 64, 255, 0, 0));
    EXPECT_TRUE(pixelIs(image, 75, 64, 0, 0, 255));
    sprite->setFlippedX(true);
    image = frame();
    EXPECT_TRUE(pixelIs(image, 52, 64, 0, 0, 255));
    EXPECT_TRUE(pixelIs(image, 75, 64, 255, 0, 0));

    // An untinted picture first, in one batch with the tinted ones after it.
    Sprite* plain = Sprite::createWithTexture(solid("white.png", 8, 8, {255, 255, 255, 255}));
    plain->setPosition(60, 20);
    scene()->addChild(plain);
    Sprite* white = Sprite::createWithTexture(plain->getTexture());
    white->setPosition(20, 20);
    white->setColor({0, 255, 0});
    scene()->addChild(white);
    Sprite* faded =
        Sprite::createWithTexture(TextureCache::getInstance()->getTextureForKey(path("white.png")));
    faded->setPosition(100, 20);
    faded->setOpacity(128);
    scene()->addChild(faded);
    image = frame();
    EXPECT_TRUE(pixelIs(image, 60, 20, 255, 255, 255));
    EXPECT_TRUE(pixelIs(image, 20, 20, 0, 255, 0));
    EXPECT_TRUE(pixelIs(image, 100, 20, 128, 128, 128));
    EXPECT_EQ(stats().drawCalls, 3u);  // the halves, the two opaque white ones, the faded one
}

TEST_F(PixelTest, ClippingHidesChildrenWhereTheStencilsAlphaIsBelowTheThreshold) {
    // The stencil is transparent on its left half and opaque on its right; the child fills everything.
    Texture2D* mask = halves("mask.png", 64, 64, {255, 255, 255, 0}, {255, 255, 255, 255});
    struct Case {
        float threshold;
        bool inverted;
        bool leftShows, rightShows;
    } cases[] = {
        {0.05f, false, false, true},
        {0.05f, true, true, false},
        {1.0f, false, true, true},  // no alpha test: the stencil's whole quad counts
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        Sprite* stencil = Sprite::createWithTexture(mask);
        stencil->setPosition(96, 96);  // covers 64..127 × 64..127
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(LayerColor::create({0, 255, 0, 255}, 200, 200), 0);
        scene()->addChild(clip);
        Image image = frame();
        int left = c.leftShows ? 255 : 0, right = c.rightShows ? 255 : 0;
        EXPECT_TRUE(pixelIs(image, 70, 100, 0, left, 0));
        EXPECT_TRUE(pixelIs(image, 120, 100, 0, right, 0));
        // Outside the stencil's quad only an inverted clip shows its children.
        EXPECT_TRUE(pixelIs(image, 10, 10, 0, c.inverted ? 255 : 0, 0));
    }
}

TEST_F(PixelTest, AStencilThatIsAlsoAChildShowsAndClipsItsSibling) {
    // The logo case: the picture is the stencil and a child, and a glint over it shows on its opaque part.
    Texture2D* logo = halves("logo.png", 64, 32, {0, 0, 0, 0}, {255, 0, 0, 255});
    Sprite* picture = Sprite::createWithTexture(logo);
    ClippingNode* clip = ClippingNode::create(picture);
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(64, 64);
    clip->addChild(picture);
    Sprite* glint = Sprite::createWithTexture(solid("glint.png", 128, 8, {255, 255, 255, 255}));
    clip->addChild(glint);
    scene()->addChild(clip);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 80, 70, 255, 0, 0));      // the logo's opaque half
    EXPECT_TRUE(pixelIs(image, 80, 64, 255, 255, 255));  // the glint over it
    EXPECT_TRUE(pixelIs(image, 40, 64, 0, 0, 0));        // the glint where the logo is transparent
    EXPECT_TRUE(pixelIs(image, 120, 64, 0, 0, 0));       // the glint beyond the logo
}

// Each clip's marks a rectangle (its scissor alone) or a picture's opaque part (a stencil bit), in any mix.
TEST_F(PixelTest, NestedClipsIntersect) {
    Image left(128, 128, {0, 0, 0, 0}), bottom(128, 128, {0, 0, 0, 0});
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            if (x < 64) left.setPixel(x, y, {255, 255, 255, 255});
            if (y >= 64) bottom.setPixel(x, y, {255, 255, 255, 255});  // rows from the top
        }
    Texture2D* leftPicture = TextureCache::getInstance()->addImage(writePng("left.png", left));
    Texture2D* bottomPicture = TextureCache::getInstance()->addImage(writePng("bottom.png", bottom));
    auto marks = [](bool picture, Texture2D* texture, float w, float h) -> Node* {
        if (!picture) return LayerColor::create({255, 255, 255, 255}, w, h);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(64, 64);
        return sprite;
    };
    for (bool outerPicture : {false, true}) {
        for (bool innerPicture : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "outer " << (outerPicture ? "picture" : "rectangle")
                                              << ", inner " << (innerPicture ? "picture" : "rectangle"));
            scene()->removeAllChildren();
            ClippingNode* outer = ClippingNode::create(marks(outerPicture, leftPicture, 64, 128));  // x < 64
            ClippingNode* inner =
                ClippingNode::create(marks(innerPicture, bottomPicture, 128, 64));  // y < 64
            outer->setAlphaThreshold(0.05f);
            inner->setAlphaThreshold(0.05f);
            inner->addChild(LayerColor::create({255, 255, 0, 255}, 128, 128));
            outer->addChild(inner);
            scene()->addChild(outer);
            Image image = frame();
            EXPECT_TRUE(pixelIs(image, 30, 30, 255, 255, 0));
            EXPECT_TRUE(pixelIs(image, 100, 30, 0, 0, 0));
            EXPECT_TRUE(pixelIs(image, 30, 100, 0, 0, 0));
            EXPECT_TRUE(pixelIs(image, 100, 100, 0, 0, 0));
        }
    }
}

// A clip marks and clears its stencil only around its marks (or, for a rectangle, is a scissor): where the
// marks of the frame before were, and outside an enclosing clip, nothing of them shows.
TEST_F(PixelTest, AClipsMarksOfTheFrameBeforeLeaveNoTrace) {
    Image notched(32, 32, {255, 255, 255, 255});
    notched.setPixel(0, 0, {0, 0, 0, 0});  // not a rectangle: marked through the stencil
    Texture2D* picture = TextureCache::getInstance()->addImage(writePng("notched.png", notched));
    for (bool rectangle : {true, false}) {
        for (bool inverted : {false, true}) {
            for (bool nested : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << (rectangle ? "rectangle" : "picture") << (inverted ? ", inverted" : "")
                             << (nested ? ", nested" : ""));
                scene()->removeAllChildren();
                Node* marks = rectangle ? static_cast<Node*>(LayerColor::create({255, 255, 255, 255}, 32, 32))
                                        : Sprite::createWithTexture(picture);
                marks->setAnchorPoint({0, 0});
                ClippingNode* clip = ClippingNode::create(marks);
                clip->setAlphaThreshold(0.05f);
                clip->setInverted(inverted);
                clip->addChild(LayerColor::create({0, 255, 0, 255}, 128, 128));
                if (nested) {
                    ClippingNode* outer =
                        ClippingNode::create(LayerColor::create({255, 255, 255, 255}, 64, 128));
                    outer->addChild(clip);  // x < 64
                    scene()->addChild(outer);
                } else {
                    scene()->addChild(clip);
                }
                marks->setPosition(4, 4);  // 4..35
                frame();
                marks->setPosition(40, 80);  // 40..71 × 80..111
                Image image = frame();
                const int in = inverted ? 0 : 255, out = inverted ? 255 : 0;
                EXPECT_TRUE(pixelIs(image, 20, 20, 0, out, 0));  // where the marks were
                EXPECT_TRUE(pixelIs(image, 50, 90, 0, in, 0));
                EXPECT_TRUE(pixelIs(image, 68, 90, 0, nested ? 0 : in, 0));
                EXPECT_TRUE(pixelIs(image, 100, 20, 0, nested ? 0 : out, 0));
            }
        }
    }
}

TEST_F(PixelTest, ABarAtFiftyPercentCoversHalf) {
    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(solid("bar.png", 100, 10, {0, 255, 0, 255})));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(64, 64);  // x 14..113
    scene()->addChild(bar);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 15, 64, 0, 255, 0));
    EXPECT_TRUE(pixelIs(image, 62, 64, 0, 255, 0));
    EXPECT_TRUE(pixelIs(image, 65, 64, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 110, 64, 0, 0, 0));
    bar->setOpacity(0);  // the timer's own opacity fades the bar
    image = frame();
    EXPECT_TRUE(pixelIs(image, 30, 64, 0, 0, 0));
}

TEST_F(PixelTest, ALabelsGlyphsFollowTheFntMetrics) {
    // One glyph "1": 8 × 14 at (0, 0) on a solid page, offset (1, 2), advance 10; line height 20.
    solidPng("f_0.png", 16, 16, {255, 255, 255, 255});
    std::string fnt =
        writeText("f.fnt",
                  "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\n"
                  "page id=0 file=\"f_0.png\"\n"
                  "char id=49 x=0 y=0 width=8 height=14 xoffset=1 yoffset=2 xadvance=10 page=0\n");
    Label* label = Label::createWithBMFont(fnt, "111");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    scene()->addChild(label);
    Image image = frame();
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    // Glyph k spans x 10 + 10k + 1 .. + 8; rows from the line's top (y 30) less 2, 14 high: y 14..27.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(pixelIs(image, 11 + 10 * k, 20, 255, 255, 255));
        EXPECT_TRUE(pixelIs(image, 18 + 10 * k, 20, 255, 255, 255));
        EXPECT_TRUE(pixelIs(image, 19 + 10 * k, 20, 0, 0, 0));
    }
    EXPECT_TRUE(pixelIs(image, 10, 20, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 15, 14, 255, 255, 255));
    EXPECT_TRUE(pixelIs(image, 15, 13, 0, 0, 0));
    EXPECT_TRUE(pixelIs(image, 15, 27, 255, 255, 255));
    EXPECT_TRUE(pixelIs(image, 15, 28, 0, 0, 0));
}

TEST_F(PixelTest, SystemFontTextDrawsInItsColour) {
    Label* label = Label::createWithSystemFont("HHHH", "arial", 40);
    ASSERT_NE(label, nullptr);
    label->setColor({255, 241, 192});
    label->setPosition(64, 64);
    scene()->addChild(label);
    Image image = frame();
    int lit = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (near(at(image, x, y), 255, 241, 192, 2)) ++lit;
    EXPECT_GT(lit, 200);
}

TEST_F(PixelTest, TwoHundredSpritesOfTwoTexturesTakeTwoDrawCalls) {
    Texture2D* a = solid("a.png", 4, 4, {255, 0, 0, 255});
    Texture2D* b = solid("b.png", 4, 4, {0, 0, 255, 255});
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i < 100 ? a : b);
        sprite->setPosition(static_cast<float>(i % 20) * 6 + 4, static_cast<float>(i / 20) * 6 + 4);
        sprite->setRotation(static_cast<float>(i));
        scene()->addChild(sprite);
    }
    frame();
    EXPECT_EQ(stats().quads, 200u);
    EXPECT_EQ(stats().drawCalls, 2u);
    EXPECT_EQ(stats().nodes, 201u);  // the scene too

    // Alternating textures cannot batch: consecutive quads must share one.
    scene()->removeAllChildren();
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i % 2 ? a : b);
        sprite->setPosition(64, 64);
        scene()->addChild(sprite);
    }
    frame();
    EXPECT_EQ(stats().drawCalls, 200u);
}

TEST_F(PixelTest, NodesWhollyOffScreenAreSkipped) {
    Texture2D* texture = solid("a.png", 10, 10, {255, 0, 0, 255});
    for (Vec2 at : {Vec2(64, 64), Vec2(-20, 64), Vec2(64, 200), Vec2(134, 64), Vec2(132, 64)}) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);
        scene()->addChild(sprite);
    }
    frame();
    EXPECT_EQ(stats().quads, 2u);  // the centre one and the one that still overlaps the right edge
    EXPECT_EQ(stats().culled, 3u);
}

TEST_F(PixelTest, ASubtreeWhoseBoundsLieOffScreenIsNotWalked) {
    Texture2D* texture = solid("a.png", 10, 10, {255, 0, 0, 255});
    Node* group = Node::create();
    group->setSubtreeBounds({-5, -5, 10, 10});
    for (int i = 0; i < 3; ++i) group->addChild(Sprite::createWithTexture(texture));
    scene()->addChild(group);
    for (float y : {64.0f, 134.0f, -200.0f}) {
        SCOPED_TRACE(y);
        group->setPosition(64, y);
        frame();
        bool shown = y == 64;
        EXPECT_EQ(stats().nodes, shown ? 5u : 1u);  // the scene, the group and its sprites, or the scene
        EXPECT_EQ(stats().quads, shown ? 3u : 0u);
        EXPECT_EQ(stats().culled, shown ? 0u : 1u);
    }
}

// Quads that change no pixel are not drawn, an opaque picture covering the frame hides what came before
// it, and the overdraw counts what is left; the picture is the one full blending would give.
TEST_F(PixelTest, WhatChangesNoPixelOrIsCoveredIsNotDrawnAndTheFrameIsTheSame) {
    gl_->setMeasuringFill(true);
    Sprite* under = Sprite::createWithTexture(solid("red.png", 32, 32, {255, 0, 0, 255}));
    under->setPosition(64, 64);
    scene()->addChild(under);
    Sprite* faded = Sprite::createWithTexture(solid("veil.png", 128, 128, {255, 255, 255, 128}));
    faded->setPosition(64, 64);
    faded->setOpacity(0);
    scene()->addChild(faded);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 64, 64, 255, 0, 0));
    EXPECT_EQ(stats().quads, 1u);  // the faded veil is not sent
    EXPECT_NEAR(stats().overdraw, 1.0 / 16, 1e-3);

    Sprite* cover = Sprite::createWithTexture(solid("blue.png", 128, 128, {0, 0, 255, 255}));
    cover->setPosition(64, 64);
    scene()->addChild(cover);
    Sprite* over = Sprite::createWithTexture(solid("green.png", 32, 32, {0, 255, 0, 255}));
    over->setPosition(16, 16);
    over->setOpacity(128);  // blends over the cover
    scene()->addChild(over);
    image = frame();
    EXPECT_TRUE(pixelIs(image, 64, 64, 0, 0, 255));
    EXPECT_TRUE(pixelIs(image, 16, 16, 0, 128, 127));
    EXPECT_EQ(stats().drawCalls, 2u);  // the red square under the cover is dropped
    EXPECT_NEAR(stats().overdraw, 1 + 1.0 / 16, 1e-3);

    cover->setOpacity(128);  // no longer hides the red square
    image = frame();
    EXPECT_TRUE(pixelIs(image, 64, 64, 128, 0, 127));
    EXPECT_TRUE(pixelIs(image, 100, 100, 0, 0, 128));
    EXPECT_EQ(stats().drawCalls, 3u);
}

// A full-frame flash over plainly blended pictures folds into the flash or the opaque cover below them,
// the pictures between recoloured as the flash leaves them: the same frame with a screen less of fill for
// each flash. A blend the recolouring does not know makes the next flash draw.
TEST_F(PixelTest, FullFrameFlashesFoldIntoWhatLiesBelowAndTheFrameIsTheSame) {
    gl_->setMeasuringFill(true);
    Sprite* cover = Sprite::createWithTexture(solid("blue.png", 128, 128, {0, 0, 200, 255}));
    cover->setPosition(64, 64);
    scene()->addChild(cover);
    Sprite* spark = Sprite::createWithTexture(solid("spark.png", 32, 32, {40, 40, 40, 255}));
    spark->setPosition(100, 16);
    spark->setBlendFunc(BlendFunc::ADDITIVE);
    scene()->addChild(spark);
    scene()->addChild(LayerColor::create({255, 255, 255, 156}));
    Sprite* veiled = Sprite::createWithTexture(solid("green.png", 32, 32, {0, 255, 0, 255}));
    veiled->setPosition(16, 16);
    veiled->setOpacity(128);
    scene()->addChild(veiled);
    Sprite* opaque = Sprite::createWithTexture(solid("red.png", 32, 32, {255, 0, 0, 255}));
    opaque->setPosition(100, 100);
    scene()->addChild(opaque);
    scene()->addChild(LayerColor::create({255, 255, 255, 200}));

    // Premultiplied "over", channel by channel, as the frame is blended step by step.
    auto over = [](double top, double topAlpha, double below) { return top + (1 - topAlpha / 255) * below; };
    auto lastFlash = [&](double below) { return int(std::lround(over(200, 200, below))); };
    const struct Case {
        bool covered, spark, additive;
        unsigned drawCalls;
        double overdraw;
    } cases[] = {
        {true, false, false, 3, 1 + 2.0 / 16},   // the cover and the two squares: no flash
        {true, false, true, 4, 2 + 2.0 / 16},    // the first flash folds into the cover, the second draws
        {false, false, false, 2, 2.0 / 16},      // both fold into the clear
        {false, true, false, 4, 1 + 3.0 / 16}};  // the spark keeps the clear: the second folds into the first
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "covered " << c.covered << ", spark " << c.spark << ", additive " << c.additive);
        cover->setVisible(c.covered);
        spark->setVisible(c.spark);
        veiled->setBlendFunc(c.additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED);
        const double blue = c.covered ? 200 : 0;
        Image image = frame();
        const int white = lastFlash(over(156, 156, 0));
        EXPECT_TRUE(pixelIs(image, 64, 64, white, white, lastFlash(over(156, 156, blue))));
        EXPECT_TRUE(pixelIs(image, 100, 100, lastFlash(255), lastFlash(0), lastFlash(0)));
        if (!c.additive) {
            EXPECT_TRUE(pixelIs(image, 16, 16, lastFlash(over(156, 156, 0) * 127 / 255),
                                lastFlash(over(128, 128, over(156, 156, 0))),
                                lastFlash(over(0, 128, over(156, 156, blue)))));
        }
        EXPECT_EQ(stats().drawCalls, c.drawCalls);
        EXPECT_NEAR(stats().overdraw, c.overdraw, 1e-3);
    }
}

// A picture whose texels land exactly on pixels is sampled without filtering; anywhere else it is still
// filtered, drawn after it in the same frame and in the next. Black texels 0..3, white 4..7.
TEST_F(PixelTest, OnlyPicturesPutExactlyOnPixelsSkipFiltering) {
    Texture2D* edge = halves("edge.png", 8, 8, {0, 0, 0, 255}, {255, 255, 255, 255});
    // A texture of their own, so that their draws come before and after the other's.
    Texture2D* edge2 = halves("edge2.png", 8, 8, {0, 0, 0, 255}, {255, 255, 255, 255});
    Sprite* exact = Sprite::createWithTexture(edge2);
    exact->setPosition(64, 100);  // x 60..67: pixel 63 black, 64 white
    scene()->addChild(exact);
    Sprite* other = Sprite::createWithTexture(edge);
    scene()->addChild(other);
    Sprite* last = Sprite::createWithTexture(edge2);
    last->setPosition(64, 110);
    scene()->addChild(last);
    const struct Case {
        float x, scale;
        int grey;  // pixel 64's, filtered
    } cases[] = {
        {64.5f, 1, 128},  // half a pixel off: pixel 64's centre on the edge between texels 3 and 4
        {64, 2, 191},     // doubled, x 56..71: pixel 64's centre a quarter before texel 4's
        {64.75f, 1, 64},  // three quarters off
        {64, 1, 255},     // exact as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << ", scale " << c.scale);
        for (bool withExact : {true, false}) {
            exact->setVisible(withExact);
            last->setVisible(withExact);
            other->setPosition(c.x, 30);
            other->setScale(c.scale);
            Image image = frame();
            EXPECT_TRUE(pixelIs(image, 64, 30, c.grey, c.grey, c.grey));
            if (!withExact) continue;
            EXPECT_TRUE(pixelIs(image, 63, 100, 0, 0, 0));
            EXPECT_TRUE(pixelIs(image, 64, 100, 255, 255, 255));
        }
    }
}

// The clear is left out only where opaque pictures overwrite the whole frame, one alone or stacked; a gap,
// a blended picture or the bars beside a shown area still show it, not what the frame before left there.
TEST_F(PixelTest, TheClearIsLeftOutOnlyUnderOpaquePicturesOverTheWholeFrame) {
    Sprite* low = Sprite::createWithTexture(solid("white.png", 128, 64, {255, 255, 255, 255}));
    low->setPosition(64, 32);  // rows 0..63
    Sprite* high = Sprite::createWithTexture(solid("white2.png", 128, 128, {255, 255, 255, 255}));
    high->setAnchorPoint({0.5f, 0});
    scene()->addChild(low);
    scene()->addChild(high);
    View* view = Director::getInstance()->getView();
    const int red[] = {255, 0, 0}, blue[] = {0, 0, 255}, clear[] = {0, 0, 0};
    const int halfRed[] = {128, 0, 0}, halfBlue[] = {0, 0, 128};
    const struct Case {
        float highBottom;
        uint8_t opacity;
        bool shownArea;
        const int *row63, *row64, *bar;  // pixels (64, 63), (64, 64) and (0, 100)
    } cases[] = {
        {64, 255, false, red, blue, blue},  // the two meet
        {60, 255, false, blue, blue, blue},
        {0, 255, false, blue, blue, blue},   // the high one alone covers the frame
        {65, 255, false, red, clear, blue},  // a row between them
        {64, 128, false, halfRed, halfBlue, halfBlue},
        {64, 255, true, red, blue, clear},  // bars 32 pixels wide each side
        {0, 255, true, blue, blue, clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "high from " << c.highBottom << ", opacity " << int(c.opacity)
                                          << (c.shownArea ? ", shown area" : ""));
        // The frame before is green everywhere.
        view->setShownArea({});
        low->setOpacity(255), high->setOpacity(255);
        low->setColor({0, 255, 0}), high->setColor({0, 255, 0});
        high->setPositionY(0);
        frame();
        low->setColor({255, 0, 0}), high->setColor({0, 0, 255});
        low->setOpacity(c.opacity), high->setOpacity(c.opacity);
        high->setPosition(64, c.highBottom);
        if (c.shownArea) view->setShownArea({32, 0, 64, 128});
        Image image = frame();
        EXPECT_TRUE(pixelIs(image, 64, 63, c.row63[0], c.row63[1], c.row63[2]));
        EXPECT_TRUE(pixelIs(image, 64, 64, c.row64[0], c.row64[1], c.row64[2]));
        EXPECT_TRUE(pixelIs(image, 0, 100, c.bar[0], c.bar[1], c.bar[2]));
    }
    view->setShownArea({});
}

TEST_F(PixelTest, ScreenshotIsAnOpaquePngOfTheFrame) {
    scene()->addChild(LayerColor::create({0, 0, 255, 128}, 128, 128));
    Director::getInstance()->drawScene();
    std::string file = path("shot.png");
    ASSERT_TRUE(gl_->saveScreenshot(file));
    Image shot;
    ASSERT_TRUE(shot.loadFile(file));
    EXPECT_EQ(shot.width(), 128);
    EXPECT_EQ(shot.height(), 128);
    Color4B c = shot.pixel(5, 5);
    EXPECT_EQ(c.a, 255);
    EXPECT_NEAR(c.b, 128, 2);
    EXPECT_FALSE(gl_->saveScreenshot(path("no/such/folder/shot.png")));
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// A picture from a file lets its pixels go once GL holds them, keeps its size, and comes back from the
// file for a renderer that has not seen it; a generated picture keeps its pixels.
TEST_F(PixelTest, UploadedFilePicturesLetTheirPixelsGoAndComeBackForANewRenderer) {
    Texture2D* file = solid("blue.png", 16, 16, {0, 0, 255, 255});
    RefPtr<Texture2D> made(Texture2D::createWithImage(Image(16, 16, {0, 255, 0, 255})));
    Sprite* a = Sprite::createWithTexture(file);
    Sprite* b = Sprite::createWithTexture(made.get());
    a->setPosition(20, 20);
    b->setPosition(60, 20);
    scene()->addChild(a);
    scene()->addChild(b);
    Image image = frame();
    EXPECT_TRUE(pixelIs(image, 20, 20, 0, 0, 255));
    EXPECT_TRUE(pixelIs(image, 60, 20, 0, 255, 0));
    EXPECT_TRUE(file->getImage().empty());
    EXPECT_EQ(file->getPixelsWide(), 16);
    EXPECT_EQ(file->getContentSize().height, 16);
    EXPECT_FALSE(made->getImage().empty());

    auto second = GLRenderer::create(&SDL_GL_GetProcAddress);
    ASSERT_TRUE(second);
    gl_ = second.get();
    Director::getInstance()->setRenderer(std::move(second));
    image = frame();
    EXPECT_TRUE(pixelIs(image, 20, 20, 0, 0, 255));
    EXPECT_TRUE(pixelIs(image, 60, 20, 0, 255, 0));
}

}  // namespace
}  // namespace vt::testing

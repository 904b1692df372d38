// One tile: its number at set-up, colours, the crown from 16384 on, and the appear, merge, refusal,
// change and reset animations stepped frame by frame.
#include <algorithm>
#include <string>
#include <vector>

#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "minigame/NumSprite.h"
#include "support/EngineFixture.h"

namespace {

// Plays the animations of single tiles in a live scene and reads scale, position, rotation and
// parent between frames. tile() puts a tile in the scene so that its actions run; a test then
// starts an action and moves time on with step() or advance(). A tile takes its new number at once
// but may show it later, so number and look are checked at different times.
class NumSpriteTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Switch and log sit in shared instances, so they are set for each test; otherwise sounds
        // of an earlier one would be counted.
        MusicHelper::getInstance()->setEffectSwitch(true);
        vt::AudioEngine::getInstance()->clearLog();
    }
    NumSprite* tile(int n) {
        NumSprite* t = NumSprite::create(n);
        EXPECT_NE(t, nullptr);
        scene()->addChild(t);
        return t;
    }
    // Matches part of a line, so a longer name that begins with this one counts too.
    static int effects(const std::string& name) {
        int count = 0;
        for (const auto& line : vt::AudioEngine::getInstance()->getLog())
            count += line.find("playEffect " + name) != std::string::npos;
        return count;
    }
};

TEST_F(NumSpriteTest, SetUpTakesTileNumbersAndDrawsTwoOrFourForZero) {
    struct Case {
        int given, number;
        bool crown;
    };
    // 100 and -4 are no tile numbers and become 2. 8192 is the last number shown as text.
    const std::vector<Case> cases = {{100, 2, false},     {2048, 2048, false},  {-4, 2, false},
                                     {8192, 8192, false}, {16384, 16384, true}, {131072, 131072, true}};
    for (const Case& c : cases) {
        NumSprite* t = tile(c.given);
        SCOPED_TRACE(c.given);
        EXPECT_EQ(t->getNum(), c.number);
        ASSERT_NE(t->getTileBg(), nullptr);
        EXPECT_EQ(t->getTileBg()->getColor(), NumSprite::getNumberColor(c.number));
        EXPECT_EQ(t->getTileBg()->getScaleX(), 0.0f);
        EXPECT_EQ(t->getCrown() != nullptr, c.crown);
        EXPECT_EQ(t->getNumberLabel() == nullptr, c.crown);
        if (!c.crown) {
            EXPECT_EQ(t->getNumberLabel()->getString(), std::to_string(c.number));
        }
    }
    int fours = 0, draws = 2000;
    for (int i = 0; i < draws; ++i) {
        NumSprite* t = NumSprite::create(0);
        ASSERT_TRUE(t->getNum() == 2 || t->getNum() == 4);
        fours += t->getNum() == 4;
    }
    // An even chance: 1000 expected, 22 either way per standard deviation.
    EXPECT_GT(fours, 850);
    // Both bounds lie 150 from the mean, nearly seven deviations, so a fair draw practically never
    // fails.
    EXPECT_LT(fours, 1150);
}

TEST_F(NumSpriteTest, ColoursByNumber) {
    struct Case {
        int number;
        vt::Color3B color;
    };
    // 64 and 65536 share a colour; 3 and 0 are no tiles and give white.
    const std::vector<Case> cases = {{2, {219, 197, 141}},    {64, {247, 84, 84}},     {2048, {229, 201, 12}},
                                     {16384, {0, 14, 58}},    {32768, {84, 151, 239}}, {65536, {247, 84, 84}},
                                     {131072, {0, 193, 255}}, {3, {255, 255, 255}},    {0, {255, 255, 255}}};
    for (const Case& c : cases) EXPECT_EQ(NumSprite::getNumberColor(c.number), c.color) << c.number;
    EXPECT_EQ(NumSprite::getNumCoin(64), 100);
    EXPECT_EQ(NumSprite::getNumCoin(5), 0);
}

TEST_F(NumSpriteTest, AppearGrowsThePictureInPointThreeAndTheTextInPointFourSeconds) {
    NumSprite* t = tile(8);
    // Row first, then column. Cells lie 142 apart around the centre, y up: column 3 is x = 213,
    // row 2 is y = -71.
    t->playShowAction(2, 3);
    EXPECT_EQ(t->getPosition(), vt::Vec2(213, -71));
    EXPECT_EQ(effects("music/effect_score.mp3"), 1);
    EXPECT_EQ(t->getNumberLabel()->getScaleX(), 0.0f);
    // At 60 frames a second 19 frames are 0.317 s, past the picture's 0.3; 6 more make 0.417 s,
    // past the text's 0.4.
    step(19);
    EXPECT_EQ(t->getTileBg()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t->getTileBg()->getScaleX(), 1.0f);
    EXPECT_EQ(t->getNumberLabel()->getNumberOfRunningActions(), 1u);
    step(6);
    EXPECT_EQ(t->getNumberLabel()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t->getNumberLabel()->getScaleX(), 1.0f);
}

TEST_F(NumSpriteTest, TextWiderThanTheTileRestsSmallerThroughEveryAnimation) {
    const float tileWidth = 130;
    for (int n : {8, 64, 512, 1024, 8192}) {
        SCOPED_TRACE(n);
        NumSprite* t = tile(n);
        t->playShowAction(0, 0);
        advance(0.5);
        vt::Label* text = t->getNumberLabel();
        const float width = text->getContentSize().width;
        EXPECT_LT(width * text->getScaleX(), tileWidth - 10);
        if (width < tileWidth - 20) {
            EXPECT_EQ(text->getScaleX(), 1.0f);
        }
        // The pulse has to end at this fitted scale; ending at 1 would make wide text outgrow the
        // tile.
        const float rest = text->getScaleX();
        t->playNoWayAction();
        advance(0.35);
        EXPECT_FLOAT_EQ(text->getScaleX(), rest);
    }
    // A merge that gains a digit shrinks the text once the tile has arrived.
    NumSprite* t = tile(512);
    t->playShowAction(0, 0);
    advance(0.5);
    t->playSameNumAction(0, 1);
    advance(0.5);
    EXPECT_EQ(t->getNumberLabel()->getString(), "1024");
    EXPECT_LT(t->getNumberLabel()->getContentSize().width * t->getNumberLabel()->getScaleX(), tileWidth - 10);
}

// The tile named stays is merged into and then leaves; moves slides onto its cell and lives on
// with the doubled number.
TEST_F(NumSpriteTest, TwoTilesOf8192MergeIntoACrownedTile) {
    NumSprite* stays = tile(8192);
    NumSprite* moves = tile(8192);
    stays->playShowAction(0, 0);
    moves->playShowAction(0, 3);
    advance(0.5);
    stays->retain();  // to look at it once it has left
    stays->removeDelay();
    EXPECT_EQ(moves->playSameNumAction(0, 0), moves);
    EXPECT_EQ(moves->getNum(), 16384);  // at once, so later tiles of the slide see it
    // 7 frames are 0.117 s, 8 are 0.133 s: removal, arrival and the swap of label for crown all
    // fall in that last frame.
    step(7);
    EXPECT_NE(stays->getParent(), nullptr);
    EXPECT_NE(moves->getNumberLabel(), nullptr);
    step(1);
    EXPECT_EQ(moves->getPosition(), vt::Vec2(-213, 213));
    EXPECT_EQ(moves->getNumberLabel(), nullptr);
    ASSERT_NE(moves->getCrown(), nullptr);
    EXPECT_EQ(moves->getCrown()->getParent(), moves);
    EXPECT_EQ(stays->getParent(), nullptr);
    stays->release();
    advance(0.3);
    EXPECT_EQ(moves->getTileBg()->getColor(), NumSprite::getNumberColor(16384));
}

TEST_F(NumSpriteTest, ChangeDoublesOnItsOwnNumberAndRocksBackToUpright) {
    struct Case {
        int shown, given, number, coins;
    };
    // Given its own number a tile doubles: 64 becomes 128. Given another it takes that one: 128
    // becomes 256. The pay is the new number's coins.
    const std::vector<Case> cases = {{64, 64, 128, 200}, {128, 256, 256, 300}, {8192, 8192, 16384, 5000}};
    for (const Case& c : cases) {
        NumSprite* t = tile(c.shown);
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(t->playChangeAction(c.given), c.coins);
        EXPECT_EQ(t->getNum(), c.number);
        float most = 0, least = 0;
        // Angles are read once a frame, so a peak can fall between two readings; hence the half
        // degree allowed below. The end must be exactly upright.
        for (int frame = 0; frame < 40; ++frame, step()) {
            most = std::max(most, t->getRotation());
            least = std::min(least, t->getRotation());
        }
        EXPECT_NEAR(most, 30, 0.5);
        EXPECT_NEAR(least, -25, 0.5);
        EXPECT_EQ(t->getRotation(), 0.0f);
        EXPECT_EQ(t->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(NumSpriteTest, ResetBelowTheCrownShowsTextAgain) {
    NumSprite* aim = tile(16384);
    // The label replaces the crown within the call, before any frame runs; only its scale needs
    // time.
    EXPECT_EQ(aim->playResetAction(64), 100);
    EXPECT_EQ(aim->getNum(), 64);
    EXPECT_EQ(aim->getCrown(), nullptr);
    ASSERT_NE(aim->getNumberLabel(), nullptr);
    EXPECT_EQ(aim->getNumberLabel()->getString(), "64");
    advance(0.3);
    EXPECT_EQ(aim->getNumberLabel()->getScaleX(), 1.0f);
}

TEST_F(NumSpriteTest, RefusalPulsesAndSettlesAtFullSize) {
    NumSprite* t = tile(4);
    t->playShowAction(1, 1);
    advance(0.5);
    t->playNoWayAction();
    // The pulse peaks at 0.1 s and is over by 0.3 s.
    advance(0.1);
    EXPECT_NEAR(t->getTileBg()->getScaleX(), 1.1f, 1e-4);
    advance(0.2);
    EXPECT_EQ(t->getTileBg()->getScaleX(), 1.0f);
    EXPECT_EQ(t->getNumberLabel()->getScaleX(), 1.0f);
}

}  // namespace

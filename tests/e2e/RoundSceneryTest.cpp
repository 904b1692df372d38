// What a round shows beside the tower, played through taps on the real main scene: the record marker
// stands at the floor it names, a head start runs the events of every floor it passes, the sound
// switches are back on the home page after pause and home, and floors rest at their perfect heights on
// every house style.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/UsualHelper.h"
#include "engine/render/Label.h"
#include "hud/SoonWidget.h"
#include "scenery/EffectLayerNewRecord.h"
#include "support/GameRun.h"
#include "ui/SmartButton.h"

namespace {

using vt::Node;
using vt::Vec2;

class RoundSceneryTest : public vt::testing::GameRun {
protected:
    // Launched on the offline host and waiting on the home page.
    void home() {
        launch("offline");
        ASSERT_TRUE(until([&] { return main() != nullptr; }, 60 * 20)) << "the main scene never came";
        ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 10));
    }
    // The guest button, then the options panel closed: a round without props.
    void startRound() {
        ASSERT_TRUE(press("play_gs_0.png"));
        ASSERT_TRUE(press("x.png", menuChild(MenuTag::kOptions)));
        ASSERT_TRUE(until([&] { return game()->getCrane() && game()->getCrane()->hangingBlock; }));
    }
    // As an earlier round would have left it.
    static void storeBest(int best) {
        config()->score = best;
        config()->saveGameDate();
        config()->score = 0;
    }
    GameLayer* game() const { return main()->getGameLayer(); }
    static Vec2 world(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    int newRecordEffects() const {
        int count = 0;
        for (Node* child : main()->getChildren())
            count += dynamic_cast<EffectLayerNewRecord*>(child) != nullptr;
        return count;
    }
    bool scenerySprite(const std::string& picture) const {
        for (Node* child : main()->getBackGroundLayer()->getScrollLayer()->getChildren())
            if (auto* sprite = dynamic_cast<vt::Sprite*>(child))
                if (sprite->getTexture() && sprite->getTexture()->getKey() == "images/" + picture)
                    return true;
        return false;
    }
};

TEST_F(RoundSceneryTest, TheRecordMarkerReachesTheTopWithItsFloor) {
    home();
    storeBest(3);
    startRound();
    ASSERT_TRUE(stackOne());  // the first tap starts play, and the markers come
    Node* marker = main()->getBackGroundLayer()->getScrollLayer()->getChildByTag(1003);
    ASSERT_NE(marker, nullptr);
    while (config()->score < 3) ASSERT_TRUE(stackOne()) << config()->score;
    frameN(40);  // the camera's move
    BoxSprite* third = game()->getTopFloor();
    ASSERT_NE(third, nullptr);
    // Beside the third floor, the top of the tower, where the player looks.
    EXPECT_NEAR(world(marker).y, world(third).y, 2.0f);
    EXPECT_GT(world(marker).y, VisibleHelper::getInstance()->bottom().y);
    EXPECT_EQ(newRecordEffects(), 1);
}

TEST_F(RoundSceneryTest, AHeadStartRunsTheEventsOfEveryFloorItPasses) {
    home();
    storeBest(5);
    ASSERT_TRUE(press("play_gs_0.png"));
    ASSERT_TRUE(press("soon.png", menuChild(MenuTag::kOptions)));
    // Stopped well past floor 5, whose balloon and record the head start then flies by.
    int floors = 0;
    ASSERT_TRUE(until([&] {
        Node* meter = menuChild(MenuTag::kSoonMeter);
        auto* number =
            meter ? dynamic_cast<vt::Label*>(meter->getChildByTag(SoonWidget::kNumberTag)) : nullptr;
        floors = number ? UsualHelper::parseInt(number->getString()) : 0;
        return floors >= 8;
    }));
    tap(VisibleHelper::getInstance()->center());
    ASSERT_TRUE(until([&] { return config()->score >= 8; }, 60 * 10));
    ASSERT_TRUE(until([&] { return newRecordEffects() > 0; }, 60 * 6)) << "no record burst";
    EXPECT_TRUE(scenerySprite("effect_hot_0.png")) << "the balloon of floor 5 did not fly";
    frameN(5);
    EXPECT_EQ(newRecordEffects(), 1);
}

TEST_F(RoundSceneryTest, TheSoundSwitchesComeBackAfterPauseAndHome) {
    home();
    MenuLayer* menu = main()->getMenuLayer();
    const Vec2 music = menu->getMusicButton()->getPosition(), effect = menu->getEffectButton()->getPosition();
    const float w = VisibleHelper::getInstance()->getWidth();
    ASSERT_GT(music.x, 0);
    ASSERT_LT(music.x, w);
    startRound();
    ASSERT_TRUE(stackOne());
    EXPECT_LT(menu->getMusicButton()->getPositionX(), 0) << "the switches leave for the round";
    ASSERT_TRUE(press("puase_1.png", menu));
    ASSERT_TRUE(press("btn_main.png", menuChild(MenuTag::kPause)));
    ASSERT_TRUE(until([&] { return onHomePage(); }, 60 * 10));
    frameN(60);
    EXPECT_LT(menu->getMusicButton()->getPosition().distance(music), 0.5f);
    EXPECT_LT(menu->getEffectButton()->getPosition().distance(effect), 0.5f);
}

// On every style, floors stacked square rest no lower than their perfect heights (the physics' skin
// keeps them a little above), so the glue seven floors down never lifts a floor into the one above.
class RoundSceneryStyleTest : public RoundSceneryTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundSceneryStyleTest, FloorsRestNoLowerThanTheirPerfectHeights) {
    const int style = GetParam();
    Config::getInstance()->setUnLockHouse(style);
    Config::getInstance()->setLastHouse(style);
    Config::FreeInstance();
    home();
    startRound();
    ASSERT_EQ(config()->houseType, style);
    // Each floor as it rests, before the power bar's gift glues them all.
    float lowest = 1e9f, highest = -1e9f;
    while (config()->score < 3) {
        ASSERT_TRUE(stackOne()) << config()->score;
        frameN(30);
        for (int i = 0; i < game()->getTowerCount(); ++i) {
            BoxSprite* floor = game()->getFloor(i);
            ASSERT_FALSE(floor->isFirm()) << i;
            const float off = floor->getPositionY() - floor->getFirmY();
            lowest = std::min(lowest, off), highest = std::max(highest, off);
        }
    }
    EXPECT_GE(lowest, 0.0f) << "style " << style;
    EXPECT_LT(highest, 1.5f) << "style " << style;
}

INSTANTIATE_TEST_SUITE_P(Styles, RoundSceneryStyleTest, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace

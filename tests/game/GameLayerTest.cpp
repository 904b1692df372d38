// The game layer's play flow through real taps: drop, landing, settling, judgement, the camera, the fall
// and its rewind, pause and Back, game over; and the props, the head start and the gift.
#include <box2d/box2d.h>

#include <cmath>

#include "GameFixture.h"

namespace {

using vt::Vec2;
using vt::testing::GameFixture;

class GameLayerTest : public GameFixture {
protected:
    // Steps until the crane's centre passes over x with a floor in its claws (the nearest frame).
    bool waitForCraneAt(float x, double seconds = 20) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (canTap() && std::fabs(craneCentre() - x) <= std::fabs(crane()->speedX) / 2 + 0.01f)
                return true;
            step();
        }
        return false;
    }
    // A real tap with the crane over x; returns the dropped floor.
    BoxSprite* tapOver(float x) {
        if (!waitForCraneAt(x)) {
            ADD_FAILURE() << "the crane never came over " << x;
            return nullptr;
        }
        int before = layer->getTowerCount();
        tapScreen();
        if (layer->getTowerCount() != before + 1) {
            ADD_FAILURE() << "the tap dropped nothing";
            return nullptr;
        }
        return layer->getTopFloor();
    }
    bool waitForJudgement(size_t count, double seconds = 8) {
        for (int i = 0; i < seconds * 60 && tags.size() < count; ++i) step();
        return tags.size() >= count;
    }
    // A stack of perfectly placed floors, each judged and continued.
    void buildTower(int floors) {
        for (int i = 0; i < floors; ++i) ASSERT_TRUE(placeAt(centre())) << "floor " << i;
    }
    float baseX() const { return layer->getBaseProxy()->getPositionX(); }
    static void moveBodyTo(BoxSprite* floor, float x) { moveBody(floor, {x, floor->getPositionY()}); }
    // A fresh scene and game for the next case of a table.
    void restart() {
        TearDown();
        routes = vt::testing::GameRoutes();
        tags.clear();
        layer = nullptr;
        SetUp();
    }
};

TEST_F(GameLayerTest, ARoundThroughRealTapsLandsSettlesJudgesAndSwingsTheNextFloor) {
    startRound();
    EXPECT_EQ(config->gameState, kStateStarting);
    EXPECT_TRUE(layer->hasHints());
    // A tap with the crane's centre off the screen (resting after its first pass) or in the HUD's band
    // drops nothing.
    ASSERT_NE(crane()->hangingBlock, nullptr);
    ASSERT_LT(craneCentre(), 0);
    tapScreen();
    EXPECT_EQ(layer->getTowerCount(), 0);
    ASSERT_TRUE(waitForCraneAt(width() / 2));
    tap({width() / 2, VisibleHelper::getInstance()->top().y - 40});
    EXPECT_EQ(layer->getTowerCount(), 0);

    BoxSprite* floor = tapOver(centre());
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(config->gameState, kStateFalling);
    EXPECT_EQ(floor->getTag(), FloorTag::kFalling);
    EXPECT_EQ(routes.count("play"), 1);
    EXPECT_FALSE(layer->hasHints());
    EXPECT_EQ(crane()->hangingBlock, nullptr);
    EXPECT_EQ(floor->body->GetType(), b2_dynamicBody);

    int frames = 0;
    while (floor->getTag() == FloorTag::kFalling && frames < 300) step(), ++frames;
    EXPECT_EQ(floor->getTag(), FloorTag::kLanded);
    EXPECT_EQ(routes.count("dip"), 1);
    EXPECT_EQ(played("effect_drop.mp3"), 1);
    EXPECT_EQ(countShowing(layer, "smoke.png"), 2);
    EXPECT_TRUE(tags.empty());
    ASSERT_TRUE(waitForJudgement(1));
    EXPECT_EQ(config->score, 1);
    EXPECT_TRUE(tags[0].perfect);
    EXPECT_NEAR(tags[0].at.x, floor->getPositionX(), 1e-3);
    EXPECT_EQ(config->gameState, kStateSwinging);
    ASSERT_EQ(routes.moves.size(), 1u);
    EXPECT_FLOAT_EQ(routes.moves[0].distance, -102);
    EXPECT_FLOAT_EQ(routes.moves[0].duration, 0.5f);
    EXPECT_NEAR(floor->getPositionY(), floor->getFirmY(), 1.0f);

    // The empty crane rolls off and comes back with the next floor, number 1.
    int passes = crane()->passCount;
    for (int i = 0; i < 600 && !crane()->hangingBlock; ++i) step();
    ASSERT_NE(crane()->hangingBlock, nullptr);
    EXPECT_EQ(crane()->passCount, passes + 1);
    EXPECT_EQ(crane()->hangingBlock->index, 1);
}

TEST_F(GameLayerTest, SpaceDropsTheFloorLikeATapButOnlyInARound) {
    makeLayer();
    pressKey(vt::KeyCode::SPACE);
    EXPECT_EQ(layer->getTowerCount(), 0);
    layer->cb_gameStart();
    ASSERT_TRUE(waitForCraneAt(centre()));
    pressKey(vt::KeyCode::SPACE);
    ASSERT_EQ(layer->getTowerCount(), 1);
    EXPECT_EQ(config->gameState, kStateFalling);
    EXPECT_EQ(routes.count("play"), 1);
    EXPECT_NEAR(layer->getTopFloor()->getPositionX(), centre(), 4.5f);
    ASSERT_TRUE(waitForJudgement(1));
    EXPECT_EQ(config->score, 1);
}

TEST_F(GameLayerTest, APerfectPlacementIsWithinFourOfTheFloorBelow) {
    struct Case {
        float offset;  // from the first reference, w/2 + 9
        bool perfect;
    };
    const Case cases[] = {{-0.5f, true}, {3.5f, true}, {4, false}, {-4, false}, {-12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        restart();
        startRound();
        ASSERT_TRUE(placeAt(centre() + c.offset));
        EXPECT_EQ(tags.back().perfect, c.perfect);
    }
    // The second floor is judged against the first, wherever that stands.
    ASSERT_TRUE(placeAt(layer->getFloor(0)->getPositionX() + 3));
    EXPECT_TRUE(tags.back().perfect);
}

TEST_F(GameLayerTest, TheCameraScrollsByTheFloorJustAddedAndTheTowerFreezesSevenBelowTheTop) {
    startRound();
    const std::pair<int, float> scrolls[] = {{1, -102}, {9, -102}, {10, -123}, {11, -119}, {40, -119}};
    for (auto [score, distance] : scrolls) {
        config->score = score;
        layer->cb_gameGift(false);
        EXPECT_FLOAT_EQ(routes.moves.back().distance, distance) << score;
    }
    config->score = 0;
    routes.moves.clear();

    buildTower(6);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(layer->getFloor(i)->isFirm()) << i;
    layer->getFloor(0)->addTransfom();
    ASSERT_TRUE(placeAt(centre()));
    BoxSprite* bottom = layer->getFloor(0);
    EXPECT_EQ(bottom->body->GetType(), b2_staticBody);
    EXPECT_FALSE(layer->getFloor(1)->isFirm());
    EXPECT_EQ(bottom->getTransfomCount(), 0u);  // every record cleared
    step();
    EXPECT_FLOAT_EQ(bottom->getPositionY(), bottom->getFirmY());
    EXPECT_FLOAT_EQ(bottom->getRotation(), 0);
}

TEST_F(GameLayerTest, SmokeOnlyWithinAHundredUnitsButEveryLandingIsSettled) {
    for (float off : {100.0f, 105.0f}) {
        SCOPED_TRACE(off);
        restart();
        startRound();
        BoxSprite* floor = dropAt(baseX() + off);
        ASSERT_NE(floor, nullptr);
        while (floor->getTag() == FloorTag::kFalling) step();
        EXPECT_EQ(countShowing(layer, "smoke.png"), off <= 100 ? 2 : 0);
        ASSERT_TRUE(waitForJudgement(1));
    }
}

TEST_F(GameLayerTest, PausingWhileAFloorFallsWaitsForTheLandingAfterTheResume) {
    startRound();
    BoxSprite* floor = dropAt(centre());
    ASSERT_NE(floor, nullptr);
    moveBody(floor, {centre(), 1050});  // a fall of about a second, whatever the crane's height
    step(3);
    EXPECT_TRUE(layer->cb_onKeyBack());
    EXPECT_EQ(routes.count("pause"), 1);
    EXPECT_EQ(config->gameState, kStatePaused);
    float y = floor->getPositionY();
    advance(2);
    EXPECT_FLOAT_EQ(floor->getPositionY(), y);  // the world stands still
    layer->cb_gameResume();
    EXPECT_EQ(config->gameState, kStateFalling);
    advance(0.6);
    EXPECT_EQ(floor->getTag(), FloorTag::kFalling);
    EXPECT_TRUE(tags.empty());
    while (floor->getTag() == FloorTag::kFalling) step();

    // Paused between the landing and the judgement: nothing is judged until the resume.
    layer->cb_gamePuase();
    advance(2);
    EXPECT_TRUE(tags.empty());
    layer->cb_gameResume();
    ASSERT_TRUE(waitForJudgement(1, 1.1));
    EXPECT_EQ(config->score, 1);
}

TEST_F(GameLayerTest, BackIsTheGamesWhileARoundRunsOrFallsAndPausesOnlyAboveTwentyFive) {
    makeLayer();
    struct Case {
        int state;
        bool handled, pauses;
    };
    const Case cases[] = {{kStateNoGame, false, false},  {kStatePaused, false, false},
                          {kStateRelive, true, false},   {kStateFailed, true, false},
                          {kStateStarting, true, false}, {kStateFalling, true, true},
                          {kStateSwinging, true, true},  {kStateGiftFly, true, true}};
    for (const Case& c : cases) {
        config->gameState = c.state;
        int pauses = routes.count("pause");
        EXPECT_EQ(layer->cb_onKeyBack(), c.handled) << c.state;
        EXPECT_EQ(routes.count("pause") - pauses, c.pauses ? 1 : 0) << c.state;
    }
}

TEST_F(GameLayerTest, AMissEndsInAFailureAndAContinueRewindsEveryFloorsPose) {
    startRound();
    buildTower(2);
    std::vector<std::pair<Vec2, float>> poses;
    for (int i = 0; i < 2; ++i)
        poses.push_back({layer->getFloor(i)->getPosition(), layer->getFloor(i)->getRotation()});
    config->reliveCount = 1;
    // Over the edge of the tower: the floor catches it, tips and drags the tower down with it.
    BoxSprite* miss = tapOver(layer->getFloor(1)->getPositionX() + 150);
    ASSERT_NE(miss, nullptr);
    vt::RefPtr<BoxSprite> keep(miss);
    for (int i = 0; i < 900 && routes.failures.empty(); ++i) step();
    ASSERT_EQ(routes.failures.size(), 1u);
    EXPECT_EQ(config->gameState, kStateRelive);
    EXPECT_GT(routes.failures[0], 0);  // as long as the records the rewind plays
    size_t records = miss->getTransfomCount();
    EXPECT_NEAR(routes.failures[0], records / 60.0f, 1.0f / 60);

    int frames = 0;
    while (config->gameState == kStateRelive && frames < 2000) step(), ++frames;
    EXPECT_EQ(config->gameState, kStateSwinging);
    EXPECT_NEAR(frames, int(records), 2);
    ASSERT_EQ(layer->getTowerCount(), 2);
    EXPECT_EQ(miss->getParent(), nullptr);
    for (int i = 0; i < 2; ++i) {
        BoxSprite* floor = layer->getFloor(i);
        EXPECT_NEAR(floor->getPositionX(), poses[i].first.x, 0.5f) << i;
        EXPECT_NEAR(floor->getPositionY(), poses[i].first.y, 0.5f) << i;
        EXPECT_NEAR(floor->getRotation(), poses[i].second, 0.5f) << i;
        EXPECT_FALSE(floor->body->IsAwake()) << i;
    }
    ASSERT_NE(crane()->hangingBlock, nullptr);
    EXPECT_EQ(crane()->hangingBlock->getPositionY(), 10);
    // The tower stands again and the next floor is judged as usual.
    ASSERT_TRUE(placeAt(centre()));
    EXPECT_EQ(config->score, 3);
}

TEST_F(GameLayerTest, WithoutAContinueTheFallOpensTheOfferAndGameOverTumblesTheTower) {
    startRound();
    BoxSprite* miss = tapOver(baseX() + 260);  // past the base: straight to the ground
    ASSERT_NE(miss, nullptr);
    for (int i = 0; i < 600 && routes.failures.empty(); ++i) step();
    ASSERT_EQ(routes.failures.size(), 1u);
    EXPECT_EQ(config->gameState, kStateFailed);
    // Game over with score 0 tumbles without scrolling.
    config->gameState = kStateNoGame;
    layer->cb_gameOver();
    EXPECT_EQ(layer->getTowerCount(), 0);
    EXPECT_EQ(played("effect_remove.mp3"), 1);
    advance(1.0);
    EXPECT_TRUE(routes.moves.empty());
}

// A player who leaves the continue offer up: the fall plays on for five seconds and then stands still, so
// the records stop growing and the rewind asked for after the wait stays short.
TEST_F(GameLayerTest, BehindALongContinueOfferTheFallStopsAfterFiveSeconds) {
    startRound();
    BoxSprite* miss = tapOver(baseX() + 260);
    ASSERT_NE(miss, nullptr);
    for (int i = 0; i < 600 && routes.failures.empty(); ++i) step();
    ASSERT_EQ(config->gameState, kStateFailed);
    const size_t atFail = miss->getTransfomCount();
    advance(4.0);
    EXPECT_GT(miss->getTransfomCount(), atFail + 200);  // it still runs, recorded
    advance(60.0);
    const size_t kept = miss->getTransfomCount();
    EXPECT_LE(kept, atFail + 5 * 60);
    const vt::Vec2 at = miss->getPosition();
    advance(1.0);
    EXPECT_EQ(miss->getTransfomCount(), kept);
    EXPECT_EQ(miss->getPosition(), at);
    EXPECT_LE(crane()->getRecordCount(), kept);
    // The continue's rewind covers what was kept.
    config->setCoinCount(1000);
    layer->cb_gameContinue();
    ASSERT_EQ(routes.failures.size(), 2u);
    EXPECT_NEAR(routes.failures[1], kept / 60.0f, 1e-3f);
}

// ---- props -----------------------------------------------------------------------------------------------

TEST_F(GameLayerTest, TheAimAndTheSlowDownPayOrRefuse) {
    startRound();
    buildTower(1);
    config->setCoinCount(150);
    vt::AudioEngine::getInstance()->clearLog();
    layer->cb_onPropsAim();
    EXPECT_EQ(layer->getAimMarker(), nullptr);
    EXPECT_EQ(config->coinCount, 150);
    EXPECT_EQ(played("effect_button.mp3"), 1);
    layer->cb_onPropsSlow();
    EXPECT_EQ(routes.count("slow 3"), 0);
    EXPECT_EQ(played("effect_button.mp3"), 2);

    config->setCoinCount(2000);
    crane()->speedX = -12;
    layer->cb_onPropsSlow();
    EXPECT_EQ(routes.count("slow 3"), 1);
    EXPECT_FLOAT_EQ(crane()->speedX, -12 * 0.82f);
    EXPECT_EQ(played("effect_button.mp3"), 2);
    layer->cb_onPropsAim();
    ASSERT_NE(layer->getAimMarker(), nullptr);
    EXPECT_EQ(config->coinCount, 2000 - 900 - 200);
    EXPECT_FLOAT_EQ(layer->getAimMarker()->getPositionX(), layer->getTopFloor()->getPositionX());
    layer->cb_onPropsAim();  // one marker at a time
    EXPECT_EQ(config->coinCount, 2000 - 900 - 200);
    advance(33.1);
    EXPECT_EQ(layer->getAimMarker(), nullptr);
}

TEST_F(GameLayerTest, TheAimFollowsEachPassInHalfTheTimeTheCraneTakesToTheTower) {
    startRound();
    buildTower(1);
    config->setCoinCount(1000);
    layer->cb_onPropsAim();
    ASSERT_NE(layer->getAimMarker(), nullptr);
    // The next pass runs at exactly 8 units a frame: 940 units take 117.5 frames, 1.958 s; the tower's
    // top at c is reached after c / 8 frames, so the marker takes half of that.
    while (!crane()->isOffScreen()) step();
    crane()->speedX = 8 / 1.03f;
    layer->getAimMarker()->setPositionY(0);  // wherever the last pass left it
    step();
    ASSERT_NEAR(std::fabs(crane()->speedX), 8, 1e-4);
    float c = layer->getTopFloor()->getPositionX();
    float y = crane()->getPositionY() - crane()->getContentSize().height + 10;
    float frames = (width() + crane()->getContentSize().width - c) / 8 / 2;  // leftwards: from the right
    step(int(frames) - 1);
    EXPECT_GT(std::fabs(layer->getAimMarker()->getPositionY() - y), 1);
    step(2);
    EXPECT_NEAR(layer->getAimMarker()->getPositionX(), c, 1e-3);
    EXPECT_NEAR(layer->getAimMarker()->getPositionY(), y, 1e-3);
}

TEST_F(GameLayerTest, TheWingCarriesUngluedFloorsOntoTheGluedOneStepByStep) {
    startRound();
    buildTower(4);
    BoxSprite* glued = layer->getFloor(0);
    moveBodyTo(glued, 330);
    glued->setFirm();
    step();
    config->setCoinCount(1000);
    layer->cb_onPropsWing();
    EXPECT_EQ(config->gameState, kStateWing);
    EXPECT_EQ(config->coinCount, 600);
    EXPECT_EQ(played("effect_wings.mp3"), 1);
    advance(0.85);
    const float lifts[] = {0, 30, 60, 90};
    for (int i = 1; i < 4; ++i) {
        BoxSprite* floor = layer->getFloor(i);
        EXPECT_EQ(floor->getTag(), FloorTag::kBrought) << i;
        EXPECT_FLOAT_EQ(floor->getPositionX(), 330) << i;
        EXPECT_FLOAT_EQ(floor->getPositionY(), floor->getFirmY() + lifts[i]) << i;
        EXPECT_FLOAT_EQ(floor->getRotation(), 0) << i;
        EXPECT_EQ(floor->body, nullptr) << i;
    }
    // A second wing while the first carries: refused, with the button sound and no charge.
    layer->cb_onPropsWing();
    EXPECT_EQ(config->coinCount, 600);
    advance(1.2);
    EXPECT_EQ(config->gameState, kStateSwinging);
    for (int i = 1; i < 4; ++i) EXPECT_NE(layer->getFloor(i)->body, nullptr) << i;
    advance(2);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(layer->getFloor(i)->getPositionX(), 330, 1) << i;
}

TEST_F(GameLayerTest, TheWingWithNothingGluedAimsAtTheFirstReferenceAndRefusesAFirmTop) {
    startRound();
    buildTower(1);
    moveBodyTo(layer->getFloor(0), centre() + 40);
    config->setCoinCount(1000);
    layer->cb_onPropsWing();
    advance(0.85);
    EXPECT_FLOAT_EQ(layer->getFloor(0)->getPositionX(), centre());
    EXPECT_FLOAT_EQ(layer->getFloor(0)->getPositionY(), layer->getFloor(0)->getFirmY() + 30);
    advance(3);
    EXPECT_EQ(config->gameState, kStateSwinging);
    EXPECT_TRUE(layer->getFloor(0)->isFirm());  // a winged floor is glued as it lands
    int coins = config->coinCount;
    layer->cb_onPropsWing();
    EXPECT_EQ(config->coinCount, coins);
    EXPECT_EQ(config->gameState, kStateSwinging);
}

TEST_F(GameLayerTest, TheFirmGluesTheTopAndFreezesBelowUnlessTiltedOrBusy) {
    startRound();
    buildTower(3);
    config->setCoinCount(2000);
    BoxSprite* top = layer->getTopFloor();
    moveBody(top, top->getPosition(), 12);
    layer->cb_onPropsFirm();
    EXPECT_EQ(config->coinCount, 2000);
    EXPECT_FALSE(top->firm);
    moveBody(top, top->getPosition(), 0);
    config->gameState = kStateWing;
    layer->cb_onPropsFirm();
    EXPECT_EQ(config->coinCount, 2000);
    config->gameState = kStateSwinging;
    vt::AudioEngine::getInstance()->clearLog();
    layer->cb_onPropsFirm();
    EXPECT_EQ(config->coinCount, 1400);
    EXPECT_TRUE(top->firm);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(layer->getFloor(i)->body->GetType(), b2_staticBody) << i;
    EXPECT_EQ(top->body->GetType(), b2_dynamicBody);  // the clamps glue it when they arrive
    advance(0.2);
    EXPECT_EQ(played("effect_firm.mp3"), 1);
    advance(0.15);
    EXPECT_EQ(top->body->GetType(), b2_staticBody);
    layer->cb_onPropsFirm();  // already firm
    EXPECT_EQ(config->coinCount, 1400);
}

TEST_F(GameLayerTest, TheHeadStartStacksAColumnScrollsAndThenHandsOver) {
    makeLayer();
    layer->toGamePage();
    float baseTop = layer->getBase()->getBoundingBox().getMaxY();
    int handed = 0;
    layer->cb_propsSoon(3, [&] { ++handed; });
    EXPECT_EQ(config->gameState, kStateStarting);
    EXPECT_EQ(config->score, 3);
    EXPECT_EQ(played("effect_wings.mp3"), 1);
    ASSERT_EQ(layer->getTowerCount(), 3);
    EXPECT_GT(layer->getFloor(0)->getPositionX(), width());  // even from the right
    EXPECT_LT(layer->getFloor(1)->getPositionX(), 0);        // odd from the left
    advance(1.0);
    float h = layer->getFloor(0)->getContentSize().height;
    const float above[] = {40 + h / 2, 2 * 40 + 1.5f * h, 3 * 40 + 2.5f * h};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(layer->getFloor(i)->getPositionX(), centre()) << i;
        EXPECT_FLOAT_EQ(layer->getFloor(i)->getPositionY() - baseTop, above[i]) << i;
        EXPECT_EQ(layer->getFloor(i)->getTag(), FloorTag::kBrought) << i;
    }
    advance(1.95);
    EXPECT_TRUE(routes.moves.empty());
    advance(0.05);
    ASSERT_EQ(routes.moves.size(), 1u);
    EXPECT_FLOAT_EQ(routes.moves[0].distance, -306);
    EXPECT_FLOAT_EQ(routes.moves[0].duration, 0.9f);
    advance(0.85);
    EXPECT_EQ(handed, 0);
    advance(0.05);
    EXPECT_EQ(handed, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->getFloor(i)->getTag(), FloorTag::kLanded) << i;
}

TEST_F(GameLayerTest, TheGiftGluesTheTopAndBringsExactlyFiveFloors) {
    startRound();
    buildTower(2);
    onTag = [this](bool) { layer->cb_gameGift(true); };
    routes.moves.clear();
    ASSERT_TRUE(placeAt(centre()));
    EXPECT_EQ(config->gameState, kStateGiftGlue);
    EXPECT_TRUE(layer->getFloor(2)->firm);
    advance(0.75);
    EXPECT_EQ(config->gameState, kStateGiftFly);
    EXPECT_EQ(layer->getTowerCount(), 8);
    EXPECT_EQ(config->score, 8);
    for (int i = 3; i < 8; ++i) EXPECT_EQ(layer->getFloor(i)->index, i);
    advance(3.0);
    ASSERT_EQ(routes.moves.size(), 1u);
    EXPECT_FLOAT_EQ(routes.moves[0].distance, -6 * 102);
    EXPECT_FLOAT_EQ(routes.moves[0].duration, 1.2f);
    advance(1.25);
    EXPECT_EQ(config->gameState, kStateSwinging);
    EXPECT_TRUE(crane()->moving);
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(layer->getFloor(i)->getTag(), FloorTag::kLanded) << i;
        EXPECT_NEAR(layer->getFloor(i)->getPositionY(), layer->getFloor(i)->getFirmY(), 2) << i;
    }
}

TEST_F(GameLayerTest, AGiftThatLandsDuringAPauseFinishesOnTheResume) {
    startRound();
    buildTower(1);
    onTag = [this](bool) { layer->cb_gameGift(true); };
    ASSERT_TRUE(placeAt(centre()));
    EXPECT_EQ(config->gameState, kStateGiftGlue);
    layer->cb_gamePuase();
    advance(0.75);  // the glue ends and the floors set off while paused
    EXPECT_EQ(config->gameState, kStatePaused);
    EXPECT_EQ(layer->getTowerCount(), 7);
    advance(4.5);
    EXPECT_EQ(config->gameState, kStatePaused);
    EXPECT_FALSE(crane()->moving);
    layer->cb_gameResume();
    EXPECT_EQ(config->gameState, kStateSwinging);
    EXPECT_TRUE(crane()->moving);
}

}  // namespace

namespace {

// A floor that tips over the tower's edge onto something that holds it comes to rest leaning more than
// the judgement allows; waiting for it to straighten would hold the round for ever (state 26: no tap, no
// fall). A lean that stands still for a whole check is woken once, then judged where it rests.
TEST_F(GameLayerTest, AFloorThatComesToRestLeaningIsJudgedWhereItRests) {
    startRound();
    ASSERT_TRUE(placeAt(centre()));
    BoxSprite* first = layer->getTopFloor();
    const vt::Size size = first->getContentSize();
    // A post beside the tower, a little below its top, for the next floor to tip onto.
    vt::Node* post = vt::Node::create();
    post->setContentSize({30, 200});
    post->setAnchorPoint({0.5f, 0.5f});
    post->setPosition(first->getPositionX() + size.width * 1.3f,
                      first->getPositionY() + size.height / 2 - 130);
    layer->addChild(post);
    ASSERT_NE(Physics::createBox(layer->getWorld(), post, false, vt::Vec2::ZERO, 0.8f, 1), nullptr);

    const size_t judged = tags.size();
    BoxSprite* floor = dropAt(first->getPositionX() + size.width * 0.75f);
    ASSERT_NE(floor, nullptr);
    for (int i = 0; i < 8 * 60 && tags.size() == judged && routes.failures.empty(); ++i) step();
    EXPECT_GT(std::fabs(floor->getRotation()), 2.5f) << "the floor did not come to rest leaning";
    EXPECT_EQ(tags.size(), judged + 1) << "a resting lean was never judged";
    EXPECT_TRUE(routes.failures.empty());
    EXPECT_EQ(config->score, 2);
}

}  // namespace

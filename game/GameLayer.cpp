#include "game/GameLayer.h"

#include <cmath>
#include <cstdio>

#include <box2d/box2d.h>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "data/StackGeometry.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/Box2dContactListener.h"
#include "game/ClipWidget.h"
#include "scenery/SkyMgr.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
const char* const kSettlingKey = "putBlockSuc";
constexpr float kSettlingPeriod = 0.5f;
constexpr float kTiltLimit = 2.5f;  // degrees a floor may lean and still count as settled
// Over a settling check, a floor moving less than this stands still.
constexpr float kStillDistance = 0.5f, kStillRotation = 0.1f;
constexpr float kPerfectLimit = 4;    // units off the floor below for a perfect placement
constexpr float kFirstReference = 9;  // the first floor is judged against w/2 + 9
constexpr float kSmokeReach = 100;    // a landing farther off the centre below makes no smoke
constexpr float kTopFallLimit = 480;  // the top floor this far below its place ends the round
constexpr float kSecondFallLimit = 600;
constexpr int kGlueDepth = 7;  // the floor this far below the top is glued on each placement
constexpr float kGroundMargin = 100;
constexpr float kRecordsPerSecond = 60;
// Behind the continue offer the fall plays on (and is recorded for the rewind) this long, then the world
// stands still: a long wait there neither piles up records without end nor makes the rewind as long.
constexpr int kMostFailedFrames = 5 * 60;
const char* const kDropSound = "music/effect_drop.mp3";

Config* config() {
    return Config::getInstance();
}
int state() {
    return config()->gameState;
}
void playEffect(const char* name) {
    MusicHelper::getInstance()->playEffect(name);
}
Node* nodeOf(b2Fixture* fixture) {
    return reinterpret_cast<Node*>(fixture->GetBody()->GetUserData().pointer);
}
}  // namespace

// ---- [SECTION] set-up and input
// -----------------------------------------------------------------------------

GameLayer::~GameLayer() {
    if (world) world->SetContactListener(nullptr);
    delete contacts;
}

GameLayer* GameLayer::create() {
    return createWith(&GameLayer::init);
}

bool GameLayer::init() {
    if (!LayerBox2d::init()) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    float w = visible->getWidth();
    setContentSize({w, visible->getHeight()});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    aimMarker = nullptr;
    landingPending = false;
    giftLanded = false;
    base = nullptr;
    homeShown = false;
    toHomePage();
    addEdgeBox({-kGroundMargin, kGroundY}, {w + kGroundMargin, kGroundY});

    crane = ClipWidget::create({
        .floorsStanding = [this] { return getTowerCount(); },
        .passBegins = [this](bool rightwards, float duration,
                             Vec2 travel) { cb_onPropsAimMove(rightwards, duration, travel); },
        .removeFallenFloor = [this] { removeTopFloor(); },
    });
    if (!crane) return false;
    crane->setPosition(visible->CG_leftTop());
    addChild(crane);

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return event_onTouchBegan(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    // The desktop habit: Space drops the floor like a tap.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event*) { onKey(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    contacts = Box2dContactListener::create();
    if (!contacts) return false;
    contacts->onBeginContact = [this](b2Contact* contact) { event_onContactBegin(contact); };
    addContactListener(contacts);
    scheduleUpdate();
    return true;
}

bool GameLayer::canDrop() const {
    // Only in a round: outside one a floor may still hang (the crane rolling off after a game over), and it
    // must not fall. While a floor falls the claws are empty and the tap is taken for nothing.
    return craneWorksRound(state());
}

bool GameLayer::event_onTouchBegan(Touch* touch, Event*) {
    if (propOrGiftHoldsTower(state())) return true;
    float x = crane->getPositionX(), W = crane->getContentSize().width;
    if (x < W / 2 || x > getContentSize().width + W / 2) return false;
    if (touch->getLocation().y >= VisibleHelper::getInstance()->top().y - kHudBand) return false;
    if (!canDrop()) return false;
    if (downHint) MainRoutes::get()->cb_gamePlay();
    Vec2 at = crane->openArm();
    if (at != Vec2::ZERO) dropFloor(at);
    return true;
}

void GameLayer::onKey(KeyCode key) {
    if (key != KeyCode::SPACE || !isVisible() || !canDrop()) return;
    float x = crane->getPositionX(), W = crane->getContentSize().width;
    if (x < W / 2 || x > getContentSize().width + W / 2) return;
    if (downHint) MainRoutes::get()->cb_gamePlay();
    Vec2 at = crane->openArm();
    if (at != Vec2::ZERO) dropFloor(at);
}

void GameLayer::dropFloor(const Vec2& worldPoint) {
    BoxSprite* floor = BoxSprite::create(getTowerCount());
    if (!floor) return;
    floor->setPosition(convertToNodeSpace(worldPoint));
    addChild(floor, 0, FloorTag::kFalling);
    floor->setBox2dBody(world);
    tower.emplace_back(floor);
    landingPending = true;
    unstableCount = 0;
    settlingPoses.clear();
    leanChecks = 0;
    config()->gameState = kStateFalling;
}

// ---- [SECTION] contacts, settling and judgement ---------------------------------------------------------

void GameLayer::event_onContactBegin(b2Contact* contact) {
    Node* a = nodeOf(contact->GetFixtureA());
    Node* b = nodeOf(contact->GetFixtureB());
    if (!a || !b) {
        // A floor touched the ground: harmless between rounds, the end of one during it.
        if (roundIsRunning(state())) {
            BoxSprite* top = getTopFloor();
            MainRoutes::get()->cb_gameFailed((top ? top->getTransfomCount() : 0) / kRecordsPerSecond);
        }
        return;
    }
    auto* floorA = dynamic_cast<BoxSprite*>(a);
    auto* floorB = dynamic_cast<BoxSprite*>(b);
    if (floorA && a->getTag() == FloorTag::kFalling) {
        land(floorA, b);
    } else if (floorB && b->getTag() == FloorTag::kFalling) {
        land(floorB, a);
    } else if (floorA && a->getTag() == FloorTag::kBrought) {
        floorA->smokeAction();
        a->setTag(FloorTag::kLanded);
        playEffect(kDropSound);
    } else if (floorB && b->getTag() == FloorTag::kBrought) {
        floorB->smokeAction();
        b->setTag(FloorTag::kLanded);
        playEffect(kDropSound);
    }
    // After a fall, floors knocking each other still make noise.
    if (!roundIsRunning(state()) && (a->getTag() == FloorTag::kLanded || b->getTag() == FloorTag::kLanded))
        playEffect(kDropSound);
}

void GameLayer::land(BoxSprite* floor, Node* other) {
    if (std::fabs(floor->getPositionX() - other->getPositionX()) <= kSmokeReach) floor->smokeAction();
    floor->setTag(FloorTag::kLanded);
    playEffect(kDropSound);
    MainRoutes::get()->doDownAction();
    if (state() != kStateGiftGlue) {
        landingPending = false;
        scheduleSettling();
    }
}

void GameLayer::scheduleSettling() {
    schedule([this](float dt) { event_putBlockSuc(dt); }, kSettlingPeriod, kSettlingKey);
}

void GameLayer::event_putBlockSuc(float) {
    const bool still = towerStandsStill();
    if (state() == kStatePaused) {
        unstableCount = 0;
        return;
    }
    if (unstableCount > 0) {
        unstableCount = 0;
        // A lean that no longer moves would hold the judgement for ever (no tap, no fall): the round would
        // be stuck. Floors asleep since a rewind are woken once; a lean still standing a check later is
        // where the tower has come to rest, and is judged.
        if (!still || leanChecks == 0) {
            if (still) {
                for (const auto& floor : tower)
                    if (!floor->isFirm()) floor->setAwake(true);
                leanChecks = 1;
            }
            return;
        }
    }
    unschedule(kSettlingKey);
    if (state() != kStateFalling && state() != kStateWing) return;
    BoxSprite* top = getTopFloor();
    if (!top) return;
    config()->score = getTowerCount();
    float reference = getTowerCount() >= 2 ? tower[tower.size() - 2]->getPositionX()
                                           : getContentSize().width / 2 + kFirstReference;
    bool perfect = std::fabs(top->getPositionX() - reference) < kPerfectLimit;
    giftAwaited = true;
    if (addTagFunc) addTagFunc(perfect, convertToWorldSpace(top->getPosition()));
}

bool GameLayer::towerStandsStill() {
    bool still = settlingPoses.size() == tower.size();
    for (size_t i = 0; i < tower.size(); ++i) {
        Vec2 at = tower[i]->getPosition();
        float rotation = tower[i]->getRotation();
        if (still && (at.distance(settlingPoses[i].first) > kStillDistance ||
                      std::fabs(rotation - settlingPoses[i].second) > kStillRotation))
            still = false;
        if (i < settlingPoses.size())
            settlingPoses[i] = {at, rotation};
        else
            settlingPoses.emplace_back(at, rotation);
    }
    settlingPoses.resize(tower.size());
    if (!still) leanChecks = 0;
    return still;
}

float GameLayer::getScrollDistance(int score) {
    if (score <= 9) return -102;
    if (score == 10) return -123;
    return -119;
}

void GameLayer::cb_gameGift(bool full) {
    const bool awaited = giftAwaited;
    giftAwaited = false;
    if (full) {
        // A gift for a round that has ended or fallen meanwhile would build on the home page or the rewind.
        const int now = state();
        if (awaited && (now == kStateFalling || now == kStateWing || now == kStatePaused)) giftGlue();
        return;
    }
    config()->gameState = kStateSwinging;
    MainRoutes::get()->cb_moving(getScrollDistance(config()->score), 0.5f);
    crane->moving = true;
    if (getTowerCount() >= kGlueDepth) tower[tower.size() - kGlueDepth]->setFirm();
    clearAllRecords();
}

// ---- [SECTION] the frame: physics, records, the fall and the rewind -------------------------------------

void GameLayer::update(float) {
    if (state() != kStateFailed) failedFrames = 0;
    switch (state()) {
        case kStateStarting:
        case kStateGiftFly:
            gameStep();
            break;
        case kStateSwinging:
            gameStep();
            fallCheck();
            break;
        case kStateFalling:
            gameStep();
            crane->reliveAdd();
            recordUnfirm();
            fallCheck();
            for (const auto& floor : tower)
                if (std::fabs(floor->getRotation()) > kTiltLimit) ++unstableCount;
            break;
        case kStateFailed:
            if (config()->worldRunsWhenFailed && failedFrames < kMostFailedFrames) {
                ++failedFrames;
                gameStep();
                crane->reliveAdd();
                recordUnfirm();
            }
            break;
        case kStateRelive:
            rewindStep();
            break;
        default:
            break;  // the world stands still
    }
}

void GameLayer::recordUnfirm() {
    for (auto it = tower.rbegin(); it != tower.rend() && !(*it)->isFirm(); ++it) (*it)->addTransfom();
}

void GameLayer::clearAllRecords() {
    for (const auto& floor : tower) floor->clearTransfom();
    crane->clearRecords();
}

void GameLayer::failed(const BoxSprite* floor) {
    MainRoutes::get()->cb_gameFailed(floor->getTransfomCount() / kRecordsPerSecond);
}

void GameLayer::fallCheck() {
    size_t n = tower.size();
    if (n >= 2) {
        BoxSprite* top = tower[n - 1].get();
        if (top->getPositionY() < top->getFirmY() - kTopFallLimit) {
            failed(top);
            return;
        }
    }
    if (n >= 3) {
        BoxSprite* second = tower[n - 2].get();
        if (second->getPositionY() < second->getFirmY() - kSecondFallLimit) failed(second);
    }
}

void GameLayer::rewindStep() {
    for (const auto& floor : tower) {
        if (floor->popTransfom() || !floor->body) continue;
        floor->body->SetTransform(Physics::toMetres(floor->getPosition()),
                                  Physics::toBodyAngle(floor->getRotation()));
        floor->setAwake(false);
    }
    crane->reliveRun();
}

void GameLayer::removeTopFloor() {
    if (tower.empty()) return;
    RefPtr<BoxSprite> top = tower.back();
    tower.pop_back();
    removeB2Child(top.get());
}

void GameLayer::cb_gameContinue() {
    config()->gameState = kStateNoGame;
    config()->reliveCount += 1;
    BoxSprite* top = getTopFloor();
    MainRoutes::get()->cb_gameFailed((top ? top->getTransfomCount() : 0) / kRecordsPerSecond);
}

// ---- [SECTION] round flow ---------------------------------------------------------------------------------

void GameLayer::cb_gameStart() {
    toGamePage();
    config()->gameState = kStateStarting;
    crane->gameBegin();
    landingPending = false;
    giftLanded = false;
    giftAwaited = false;
    showHints();
    config()->startLevel("Tower");
}

float GameLayer::getTopEdge() const {
    if (BoxSprite* top = getTopFloor()) return top->getPositionY() + top->getContentSize().height / 2;
    if (base) return base->getBoundingBox().getMaxY();
    return kGroundY;
}

void GameLayer::showHints() {
    removeHints();
    downHint = SmartSprite::create("down.png");
    tapHint = SmartSprite::create("tap.png");
    if (!downHint || !tapHint) {
        downHint = tapHint = nullptr;
        return;
    }
    float w = getContentSize().width;
    float arrow = downHint->getContentSize().height;
    Vec2 at(w / 2, getTopEdge() + arrow + 5);
    downHint->setPosition(at);
    downHint->runAction(
        RepeatForever::create(Sequence::create(EaseIn::create(MoveBy::create(0.5f, {0, -arrow / 2}), 3),
                                               EaseOut::create(MoveBy::create(0.5f, {0, arrow / 2}), 3))));
    tapHint->setPosition(at + Vec2(0, tapHint->getContentSize().height + arrow / 2));
    addChild(downHint);
    addChild(tapHint);
}

void GameLayer::removeHints() {
    if (downHint) downHint->removeFromParentAndCleanup(true);
    if (tapHint) tapHint->removeFromParentAndCleanup(true);
    downHint = tapHint = nullptr;
}

void GameLayer::cb_gamePlay() {
    removeHints();
}

void GameLayer::cb_moving(float distance, float duration) {
    if (distance > 0)
        runAction(MoveTo::create(duration, VisibleHelper::getInstance()->leftBottom()));
    else
        runAction(MoveBy::create(duration, {0, distance}));
}

void GameLayer::cb_gamePuase() {
    resumeState = state();
    config()->gameState = kStatePaused;
    if (resumeState == kStateFalling) unschedule(kSettlingKey);
}

void GameLayer::cb_gameResume() {
    config()->gameState = resumeState;
    switch (resumeState) {
        case kStateFalling:
            // A placement already judged waits for the bar: judging it again would pay it twice.
            if (BoxSprite* top = getTopFloor(); !giftAwaited && top && top->getTag() != FloorTag::kFalling) {
                landingPending = false;
                scheduleSettling();
            }
            break;
        case kStateWing:
            if (landingPending) {
                landingPending = false;
                event_putBlockSuc(0);
            } else {
                config()->gameState = kStateSwinging;
            }
            break;
        case kStateGiftGlue:
        case kStateGiftFly:
            if (giftLanded) finishGift();
            break;
        default:
            break;
    }
}

bool GameLayer::cb_onKeyBack() {
    // A fall being rewound, or waiting for its continue offer: still the round's, not the host's to leave.
    if (state() == kStateRelive || state() == kStateFailed) return true;
    if (!roundIsRunning(state())) return false;
    if (roundCanPause(state())) MainRoutes::get()->cb_gamePuase(true);
    return true;
}

void GameLayer::tumbleTower() {
    for (const auto& floor : tower) floor->removeAllBoxAction();
    playEffect("music/effect_remove.mp3");
    tower.clear();
}

void GameLayer::cb_gameOver() {
    giftAwaited = false;
    stopAllActions();
    unschedule(kSettlingKey);
    // The score is read now: a quick replay resets it before the delay ends.
    int score = config()->score;
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this, score] {
                                   if (score > 0) cb_moving(config()->getBoxsHeight(score), 0.5f);
                               })));
    tumbleTower();
    crane->gameOver();
    removeAimMarker();
    removeHints();
}

void GameLayer::cb_gameReplay() {
    cb_gameOver();
}

void GameLayer::cb_gameGoHome() {
    cb_gameReplay();
    toHomePage();
    removeBase();
}

void GameLayer::cb_gameHome() {
    toHomePage();
    removeBase();
}

void GameLayer::cb_gameBegin() {
    toHomePage();
    removeBase();
}

void GameLayer::cb_gameSlow(int level) {
    crane->gameSlow(level);
}

void GameLayer::toBuildPage() {
    setVisible(false);
}

void GameLayer::toTowerPage() {
    setVisible(true);
}

// ---- [SECTION] the base ---------------------------------------------------------------------------------

GameLayer::BaseBox GameLayer::getBaseBox(int style) {
    if (style < 0 || style > 4) style = 0;
    // As tall as the base the floors' perfect heights are counted from: a box a unit short let resting
    // floors sit low, and the glue seven floors down then lifted them and nudged those above.
    static const float widths[] = {236, 242, 241, 238, 242}, offsets[] = {104, 88, 65, 66, 63};
    return {widths[style], StackGeometry::houseHeight(style), offsets[style]};
}

void GameLayer::buildBase() {
    removeBase();
    int style = config()->houseType;
    BaseBox box = getBaseBox(style);
    float w = getContentSize().width;
    char name[32];
    std::snprintf(name, sizeof name, "house%d_0.png", style);
    base = SmartSprite::create(name);
    float pictureWidth = box.width + 2 * box.offset;
    if (base) {
        Size size = base->getContentSize();
        pictureWidth = size.width;
        base->setPosition(w / 2, kGroundY + size.height / 2);
        addChild(base);
    }
    baseProxy = Node::create();
    baseProxy->setContentSize({box.width, box.height});
    baseProxy->setAnchorPoint({0.5f, 0.5f});
    baseProxy->setPosition(w / 2 - pictureWidth / 2 + box.offset + box.width / 2, kGroundY + box.height / 2);
    addChild(baseProxy, 0, FloorTag::kLanded);
    baseBody = addEdgeBox(baseProxy, Vec2::ZERO);
}

void GameLayer::removeBase() {
    if (base) base->removeFromParent();
    if (baseBody) removeB2Boby(baseBody);
    if (baseProxy) baseProxy->removeFromParentAndCleanup(true);
    base = nullptr;
    baseBody = nullptr;
    baseProxy = nullptr;
}

void GameLayer::toGamePage() {
    if (!homeShown) return;
    // The carousel stays live under the options panel; a locked style chosen there (with the panel
    // hidden, a Back still starts the round) is not played: the last house is.
    if (config()->getHouseLockCoin(config()->houseType) != 0) config()->houseType = config()->getLastHouse();
    removeHomePage();
    config()->setLastHouse(config()->houseType);
    if (SkyMgr* sky = SkyMgr::getInstance()) sky->toGamePage();
    QuorBridge::getInstance()->invokeQuor(HostMsg::kPlayShown, "");
    buildBase();
    if (miniGameButton) miniGameButton->removeFromParentAndCleanup(true);
    miniGameButton = nullptr;
}

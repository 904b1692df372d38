#include "game/ClipWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "game/BoxSprite.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
constexpr float kHeadWidthExtra = 150;
constexpr float kDropIn = 500;      // the crane starts this far above its resting height
constexpr float kRestAbove = 98;    // its top edge above the visible top plus the tower
constexpr float kNarrowExtra = 40;  // added to the height from score 11 on
constexpr int kNarrowScore = 10;    // from this score on the narrow floors hang
constexpr int kHeightDraws = 180;   // 0 … 179 units above the resting height
constexpr float kRestBetweenPasses = 0.5f;
constexpr float kClawOpen = 20, kNarrowClaw = 11;
// The crane's drawing in its box, whose lower edge is the claws' tips: the head stands this far above the
// box, the claws reach this far up into the head, each this far beside the middle, and the gear sits this
// far above the head's lower edge.
constexpr float kHeadAboveBox = 102;
constexpr float kClawsIntoHead = 22;
constexpr float kClawBesideMiddle = 10;
constexpr float kGearAboveHead = 90;
// Where a floor hangs from the box's lower edge; a narrow one hangs lower, between the closed claws.
constexpr float kFloorHangs = 10, kNarrowFloorHangs = -30;
// Pass heights above the narrow floors go in steps: a level pass draws one of 18, a climbing one starts
// at one of the first 4.
constexpr float kHeightStep = 10;
constexpr long kLevelPassSteps = 18, kClimbStartSteps = 4;

// A fresh non-negative draw of the system's 48-bit generator, reduced to 0 … range − 1.
long drawBelow(long range) {
    return range > 0 ? lrand48() % range : 0;
}

Config* config() {
    return Config::getInstance();
}

// A missing picture leaves an empty sprite: the crane still works, only smaller.
Sprite* picture(const char* name) {
    if (SmartSprite* sprite = SmartSprite::create(name)) return sprite;
    return Sprite::create();
}
}  // namespace

ClipWidget* ClipWidget::create(Calls calls) {
    ClipWidget* crane = createWith(&ClipWidget::init);
    if (crane) crane->calls = std::move(calls);
    return crane;
}

bool ClipWidget::init() {
    if (!Node::init()) return false;
    gear = picture("gear.png");
    Sprite* left = picture("clip_1.png");
    Sprite* right = picture("clip_1.png");
    Sprite* head = picture("clip_0.png");
    if (!gear || !left || !right || !head) return false;
    Size headSize = head->getContentSize();
    float clawHeight = left->getContentSize().height;
    float W = headSize.width + kHeadWidthExtra;
    float H = headSize.height + clawHeight - kClawsIntoHead - kHeadAboveBox;
    setContentSize({W, H});
    setAnchorPoint({1, 1});
    float b = H - headSize.height + kHeadAboveBox;  // the head's lower edge
    head->setPosition(W / 2, H - headSize.height / 2 + kHeadAboveBox);
    gear->setPosition(W / 2, b + kGearAboveHead);
    left->setAnchorPoint({1, 1});
    left->setPosition(W / 2 - kClawBesideMiddle, b + kClawsIntoHead);
    right->setFlippedX(true);
    right->setAnchorPoint({0, 1});
    right->setPosition(W / 2 + kClawBesideMiddle, b + kClawsIntoHead);
    addChild(gear);
    addChild(left, 0, kLeftClawTag);
    addChild(right, 0, kRightClawTag);
    addChild(head);
    leftClaw = left;
    rightClaw = right;
    return true;
}

float ClipWidget::travel() const {
    return VisibleHelper::getInstance()->getWidth() + getContentSize().width;
}

bool ClipWidget::isOffScreen() const {
    const float x = getPositionX(), W = getContentSize().width;
    float left = 0, right = W;  // the crane's drawing, from its box's left edge
    for (const Node* claw : {leftClaw, rightClaw}) {
        const Rect box = claw->getBoundingBox();
        left = std::min(left, box.getMinX());
        right = std::max(right, box.getMaxX());
    }
    // Strict comparisons matter: `gameStepPre` parks the crane exactly at the edge (x = 0 or x =
    // `travel()`), which must still count as on screen, or `update` would start another pass at
    // once.
    return x - W + left > VisibleHelper::getInstance()->getWidth() || x - W + right < 0;
}

float ClipWidget::speedUp(float speed) {
    float size = std::fabs(speed);
    if (size < 12) return speed * 1.03f;
    if (size < 15) return speed * 1.018f;
    if (size < 17.5f) return speed * 1.0105f;
    return speed;
}

float ClipWidget::slowFactor(int level) {
    switch (level) {
        case 1:
            return 0.98f;
        case 2:
            return 0.92f;
        case 3:
            return 0.82f;
        default:
            return 1;
    }
}

void ClipWidget::hangBlock(bool poseClaws) {
    int score = config()->score;
    BoxSprite* block = BoxSprite::create(score);
    if (!block) return;
    bool narrow = score >= kNarrowScore && poseClaws;
    float W = getContentSize().width;
    block->setPosition(W / 2, narrow ? kNarrowFloorHangs : kFloorHangs);
    if (poseClaws) {
        leftClaw->setRotation(narrow ? -kNarrowClaw : 0);
        rightClaw->setRotation(narrow ? kNarrowClaw : 0);
    }
    addChild(block);
    hangingBlock = block;
}

void ClipWidget::gameBegin() {
    if (hangingBlock) {
        hangingBlock->removeFromParentAndCleanup(true);
        hangingBlock = nullptr;
    }
    stopAllActions();
    passCount = 0;
    speedX = -kStartSpeed;
    speedY = 0;
    moving = true;
    records.clear();
    VisibleHelper* visible = VisibleHelper::getInstance();
    float W = getContentSize().width;
    int floors = getParent() && calls.floorsStanding ? calls.floorsStanding() : 0;
    float extra = floors > kNarrowScore ? kNarrowExtra : 0;
    setPosition(visible->getWidth() / 2 + W / 2,
                visible->getHeight() + kRestAbove + kDropIn + config()->getBoxsHeight(floors) + extra);
    runAction(EaseElasticOut::create(MoveBy::create(1.3f, {0, -kDropIn})));
    MusicHelper::getInstance()->playEffect("music/effect_logo.mp3");
    hangBlock(true);
    scheduleUpdate();
}

void ClipWidget::update(float) {
    int state = config()->gameState;
    if (state == kStatePaused || state == kStateRelive) return;
    float x = getPositionX();
    if (isOffScreen()) {
        // With `moving` false in a round, the crane waits off screen with `update` still
        // scheduled, so that setting `moving` is enough to start the next pass.
        if (moving)
            gameStepPre();
        else if (state == kStateNoGame)
            unscheduleUpdate();
        return;
    }
    setPosition(x + speedX, getPositionY() + speedY);
    gear->setRotation(gear->getRotation() - speedX / 2);
}

void ClipWidget::gameStepPre() {
    unscheduleUpdate();
    records.clear();
    passCount += 1;
    speedX = -speedX;
    float L = travel();
    setPositionX(speedX > 0 ? 0 : L);
    speedX = speedUp(speedX);

    float h = VisibleHelper::getInstance()->getHeight();
    int score = config()->score;
    float g = config()->getBoxsHeight(score) + (score > kNarrowScore ? kNarrowExtra : 0);
    if (score <= kNarrowScore) {
        setPositionY(h + g + drawBelow(kHeightDraws));
    } else if (drawBelow(2) == 0) {
        setPositionY(h + g + kHeightStep * drawBelow(kLevelPassSteps));  // a level pass keeps the last climb
    } else {
        float j = kHeightStep * drawBelow(kClimbStartSteps);
        setPositionY(h + g + j);
        float climb = drawBelow(kHeightDraws - static_cast<long>(j));
        speedY = climb * std::fabs(speedX) / L;
    }

    if (getParent() && calls.passBegins) {
        float seconds = std::fabs(L / speedX) / 60;
        calls.passBegins(speedX > 0, seconds, {L, speedY * L / std::fabs(speedX)});
    }
    if (!hangingBlock) hangBlock(true);
    runAction(Sequence::create(DelayTime::create(kRestBetweenPasses),
                               CallFunc::create([this] { scheduleUpdate(); })));
}

// Update stays off while the claws open, so the crane stands still for 0.4 s, then rolls away with
// `moving` false. The world position must be read before the floor is removed.
Vec2 ClipWidget::openArm() {
    if (!hangingBlock) return Vec2::ZERO;
    unscheduleUpdate();
    config()->setDropSpeed(passCount);
    leftClaw->runAction(RotateTo::create(0.4f, kClawOpen));
    rightClaw->runAction(Sequence::create(RotateTo::create(0.4f, -kClawOpen), CallFunc::create([this] {
                                              moving = false;
                                              scheduleUpdate();
                                          })));
    Vec2 world = convertToWorldSpace(hangingBlock->getPosition());
    hangingBlock->removeFromParentAndCleanup(true);
    hangingBlock = nullptr;
    return world;
}

void ClipWidget::gameSlow(int level) {
    float factor = slowFactor(level);
    speedX *= factor;
    speedY *= factor;
    // Level 3 at speed 9 gives 7.38, which is raised to 8; the pass then goes on level.
    if (std::fabs(speedX) < kStartSpeed) {
        speedX = speedX > 0 ? kStartSpeed : -kStartSpeed;
        speedY = 0;
    }
}

void ClipWidget::gameOver() {
    // The claws carry on opening: their end lets the crane roll off the screen, where it stops in state 21.
    stopAllActions();
    records.clear();
    moving = false;
}

void ClipWidget::reliveAdd() {
    Node* record = Node::create();
    if (!record) return;
    record->setPosition(getPosition());
    // The node only stores numbers and never joins the scene: the skews hold the gear's and left
    // claw's rotations. The right claw is the left one mirrored.
    record->setSkewX(gear->getRotation());
    record->setSkewY(leftClaw->getRotation());
    records.emplace_back(record);
}

void ClipWidget::reliveRun() {
    if (!records.empty()) {
        Node* record = records.back().get();
        setPosition(record->getPosition());
        gear->setRotation(record->getSkewX());
        leftClaw->setRotation(record->getSkewY());
        rightClaw->setRotation(-record->getSkewY());
        records.pop_back();
        return;
    }
    if (hangingBlock) {
        // Nothing was recorded (the tower fell while the crane swung): the rewind is over at once, or the
        // game would wait in the relive for ever.
        if (config()->gameState == kStateRelive) config()->gameState = kStateSwinging;
        return;
    }
    if (getParent() && calls.removeFallenFloor) calls.removeFallenFloor();
    moving = true;
    hangBlock(false);
    config()->gameState = kStateSwinging;
}

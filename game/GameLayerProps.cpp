// The game layer's props (aim, wing, firm, slow), the head start and the power-bar gift.
#include <cmath>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "ui/SmartLayer.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {
constexpr int kAimPrice = 200, kWingPrice = 400, kFirmPrice = 600, kSlowPrice = 900;
constexpr int kSlowLevel = 3;
constexpr float kAimTime = 30, kAimBlinkTime = 3;
constexpr int kAimBlinks = 10;
constexpr int kAimMoveTag = 31;
constexpr float kWingStep = 30;  // each lifted floor hovers this much higher than the one below
constexpr float kWingTime = 2.0f;
constexpr float kFlyInGap = 40;  // between the floors of a head start or a gift
constexpr int kGiftFloors = 5;
constexpr float kFirstReference = 9;
const char* const kButtonSound = "music/effect_button.mp3";
const char* const kWingsSound = "music/effect_wings.mp3";
const char* const kFirmSound = "music/effect_firm.mp3";

Config* config() {
    return Config::getInstance();
}
void playEffect(const char* name) {
    MusicHelper::getInstance()->playEffect(name);
}
// Tells whether the coins were taken. Aim, wing and firm call it after their state checks, so a
// prop turned away by those costs nothing.
bool pay(int price) {
    return MainRoutes::get()->cb_usingCoins(price, false);
}
CallFunc* sound(const char* name) {
    // Captures the pointer, not the text, so the name must outlive the action; the string literals
    // above do.
    return CallFunc::create([name] { playEffect(name); });
}
}  // namespace

// ---- [SECTION] aim --------------------------------------------------------------------------------------

Node* GameLayer::makeAimMarker() {
    SmartLayer* marker = SmartLayer::create("frame_line.png");
    if (!marker) return nullptr;
    Size frame = marker->getContentSize();
    // With the anchor counted, the marker's position is its middle, so the frame centres on the x
    // it is given.
    marker->setIgnoreAnchorPointForPosition(false);
    marker->setAnchorPoint({0.5f, 0.5f});
    struct Arm {
        bool upright;
        Vec2 (*at)(Size, float);
    };
    // The offsets set each line flush against one side of the frame, `a` being the line picture's
    // height. For a frame of 100 by 80 and a = 20 the centres are (-10, 40), (110, 40), (50, 90)
    // and (50, -10). The two side lines are turned by 90 degrees, so their height runs across.
    const Arm arms[] = {
        {true, [](Size f, float a) { return Vec2(-a / 2, f.height / 2); }},
        {true, [](Size f, float a) { return Vec2(f.width + a / 2, f.height / 2); }},
        {false, [](Size f, float a) { return Vec2(f.width / 2, f.height + a / 2); }},
        {false, [](Size f, float a) { return Vec2(f.width / 2, -a / 2); }},
    };
    for (const Arm& arm : arms) {
        SmartSprite* line = SmartSprite::create("aimLine.png");
        if (!line) continue;
        if (arm.upright) line->setRotation(90);
        line->setPosition(arm.at(frame, line->getContentSize().height));
        marker->addChild(line);
    }
    return marker;
}

void GameLayer::cb_onPropsAim() {
    playEffect(kButtonSound);
    if (aimMarker || !pay(kAimPrice)) return;
    aimMarker = makeAimMarker();
    if (!aimMarker) return;
    BoxSprite* top = getTopFloor();
    float x = top ? top->getPositionX() : getContentSize().width / 2;
    aimMarker->setPosition(x, crane->getPositionY() - crane->getContentSize().height + 10);
    addChild(aimMarker, kAimZ);
    // The marker stays for 33 s in all, the last 3 blinking as a warning. The timer runs on the
    // marker itself, so removing the marker by another way ends it too.
    aimMarker->runAction(Sequence::create(DelayTime::create(kAimTime),
                                          Blink::create(kAimBlinkTime, kAimBlinks),
                                          CallFunc::create([this] { removeAimMarker(); })));
}

void GameLayer::cb_onPropsAimMove(bool rightwards, float duration, Vec2 travel) {
    if (!aimMarker || travel.x <= 0 || duration <= 0) return;
    // The crane's whole run, its own width included. With L = 700, the top floor at 400 and the
    // crane going left, d is 300; a travel of (700, -70) lowers the crane by 30 over that stretch.
    // With a duration of 2 s the crane needs about 0.86 s for it, and the marker moves in half
    // that time.
    float L = getContentSize().width + crane->getContentSize().width;
    BoxSprite* top = getTopFloor();
    float c = top ? top->getPositionX() : getContentSize().width / 2;
    float d = rightwards ? c : L - c;
    float y = crane->getPositionY() + travel.y / travel.x * d - crane->getContentSize().height +
              (getTowerCount() <= 9 ? 10 : -10);
    // Stops only the earlier move. Stopping all actions would also end the timer that takes the
    // marker away.
    aimMarker->stopActionByTag(kAimMoveTag);
    Action* move = MoveTo::create(d / (L / duration) * 0.5f, {c, y});
    move->setTag(kAimMoveTag);
    aimMarker->runAction(move);
}

void GameLayer::removeAimMarker() {
    if (aimMarker) aimMarker->removeFromParentAndCleanup(true);
    aimMarker = nullptr;
}

// ---- [SECTION] wing, firm, slow
// ------------------------------------------------------------------------------

void GameLayer::cb_onPropsWing() {
    playEffect(kButtonSound);
    BoxSprite* top = getTopFloor();
    if (propOrGiftHoldsTower(config()->gameState) || !top || top->isFirm()) return;
    if (!pay(kWingPrice)) return;
    config()->gameState = kStateWing;
    // Counts the floors above the highest glued one, which also gives the x to line up on; without
    // a glued floor the whole tower is lifted. The top floor is not glued here, so k is at least
    // 1.
    int k = 0;
    float targetX = getContentSize().width / 2 + kFirstReference;
    for (auto it = tower.rbegin(); it != tower.rend(); ++it) {
        if ((*it)->isFirm()) {
            targetX = (*it)->getPositionX();
            break;
        }
        ++k;
    }
    // Goes from the top down. With 6 floors and index 2 glued, k is 3: index 5 rises by 90, index
    // 4 by 60 and index 3 by 30.
    for (int j = k; j >= 1; --j) {
        BoxSprite* floor = tower[tower.size() - (k - j) - 1].get();
        // While a floor has a body, gameStep writes the body's pose over the node, which would
        // fight the lift.
        removeOnlyB2Child(floor);
        floor->setTag(FloorTag::kBrought);
        floor->wingAction(targetX, kWingStep * j);
    }
    runAction(Sequence::create(DelayTime::create(kWingTime), CallFunc::create([this] {
                                   // The round may have moved on during the 2 s, and then its
                                   // state must not be overwritten.
                                   if (config()->gameState != kStateWing) return;
                                   if (landingPending) {
                                       landingPending = false;
                                       // The floors were carried upright: lean counted before the lift
                                       // must not hold the judgement back, nothing would check again.
                                       unstableCount = 0;
                                       event_putBlockSuc(0);
                                   } else {
                                       config()->gameState = kStateSwinging;
                                   }
                               })));
    playEffect(kWingsSound);
}

int GameLayer::glueTarget() const {
    int i = getTowerCount() - 1;
    // A floor still falling cannot be glued, so the one below it is taken. If it is the only
    // floor, the result is -1, which callers must check before glueFrom.
    if (i >= 0 && tower[i]->getTag() == FloorTag::kFalling) --i;
    return i;
}

void GameLayer::glueFrom(int index) {
    tower[index]->firmAction();
    for (int j = 0; j < index; ++j) tower[j]->setFirm();
}

void GameLayer::cb_onPropsFirm() {
    playEffect(kButtonSound);
    if (propOrGiftHoldsTower(config()->gameState)) return;
    int i = glueTarget();
    if (i < 0 || tower[i]->isFirm() || !tower[i]->canFirm()) return;
    if (!pay(kFirmPrice)) return;
    glueFrom(i);
    runAction(Sequence::create(DelayTime::create(0.2f), sound(kFirmSound)));
}

void GameLayer::cb_onPropsSlow() {
    if (pay(kSlowPrice))
        MainRoutes::get()->cb_gameSlow(kSlowLevel);
    else
        playEffect(kButtonSound);
}

// ---- [SECTION] head start and gift
// ----------------------------------------------------------------------------

void GameLayer::flyIn(int count, int firstIndex, float x, float y) {
    float w = getContentSize().width;
    for (int i = 0; i < count; ++i) {
        BoxSprite* floor = BoxSprite::create(firstIndex + i);
        if (!floor) continue;
        Size size = floor->getContentSize();
        // Floors start just outside the layer, even ones on the right and odd ones on the left.
        // `y` is the lower edge of the next floor: from y = 200 with floors 100 high, the centres
        // come to 250 and 390.
        float startX = i % 2 == 1 ? -size.width / 2 : w + size.width / 2;
        floor->setPosition(startX, y + size.height / 2);
        addChild(floor, 0, FloorTag::kBrought);
        tower.emplace_back(floor);
        floor->flyAction();
        floor->runAction(EaseElasticOut::create(MoveTo::create(1.0f, {x, y + size.height / 2})));
        y += size.height + kFlyInGap;
    }
    playEffect(kWingsSound);
    config()->score = getTowerCount();
}

void GameLayer::cb_propsSoon(int floors, std::function<void()> then) {
    config()->gameState = kStateStarting;
    flyIn(floors, getTowerCount(), getContentSize().width / 2 + kFirstReference, getTopEdge() + kFlyInGap);
    // Counted after flyIn, so the new floors are included. For 10 floors the scroll starts after 3
    // s and takes another 3 s, and `then` runs at its end.
    int n = getTowerCount();
    float height = config()->getBoxsHeight(n);
    float scroll = n * 0.3f;
    runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([height, scroll] {
                                   MainRoutes::get()->cb_moving(-height, scroll);
                               }),
                               DelayTime::create(scroll), CallFunc::create([then] {
                                   if (then) then();
                               })));
}

void GameLayer::giftGlue() {
    // Given during a pause, the gift runs under the pause dialog and the resume takes it up.
    if (config()->gameState == kStatePaused)
        resumeState = kStateGiftGlue;
    else
        config()->gameState = kStateGiftGlue;
    int i = glueTarget();
    // With nothing to glue the gift goes straight on to its second part, the floors.
    if (i < 0 || tower[i]->isFirm() || !tower[i]->canFirm()) {
        cb_gameGift2();
        return;
    }
    glueFrom(i);
    runAction(Sequence::create(DelayTime::create(0.2f), sound(kFirmSound), DelayTime::create(0.5f),
                               CallFunc::create([this] { cb_gameGift2(); })));
}

void GameLayer::cb_gameGift2() {
    if (config()->gameState == kStateGiftGlue)
        config()->gameState = kStateGiftFly;
    else
        resumeState = kStateGiftFly;
    BoxSprite* top = getTopFloor();
    if (!top) return;
    float y = top->getFirmY() + top->getContentSize().height / 2 + kFlyInGap;
    // The score is read for the first index before flyIn sets it to the new tower count.
    flyIn(kGiftFloors, config()->score, top->getPositionX(), y);
    // Taken after flyIn: the five gift floors and the placement that did not scroll make six. With
    // 17 floors, last is 16 and the scroll is the height at 16 less the height at 10.
    int last = getTowerCount() - 1;
    // The placement that filled the bar did not scroll: six floors' worth.
    float scroll = BoxSprite::getBoxsHeight(last) - BoxSprite::getBoxsHeight(last - 6);
    runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([this, scroll] {
                                   // Marks that the floors are down. If the game is paused when
                                   // the scroll ends, the state is not kStateGiftFly, so
                                   // finishGift is not run from here and the flag stays set.
                                   giftLanded = true;
                                   MainRoutes::get()->cb_moving(-scroll, 1.2f);
                               }),
                               DelayTime::create(1.2f), CallFunc::create([this] {
                                   if (config()->gameState == kStateGiftFly && giftLanded) finishGift();
                               })));
}

void GameLayer::finishGift() {
    giftLanded = false;
    config()->gameState = kStateSwinging;
    crane->moving = true;
    // Settlings recorded before the glue and the new floors no longer match the tower.
    clearAllRecords();
}

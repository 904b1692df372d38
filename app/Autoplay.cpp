/*
 * Plays from outside, once a frame: it updates its figures by comparing the screen with what it
 * saw the frame before, then asks an ordered list of steps until one returns true. Steps queue
 * touches and keys on the engine's event dispatcher instead of calling the game. A swipe in
 * progress or the rest after an action holds the steps back, but the figures are still kept. True
 * may mean just waiting, so the tapped flag tells a wait from a real press. Random choices share
 * one seeded generator, so adding or reordering a draw changes the rest of a run.
 */
#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/MainScene.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "hud/ContinueWidget.h"
#include "hud/MenuLayer.h"
#include "hud/OptionalWidget.h"
#include "hud/SoonWidget.h"
#include "scenery/BackGroundLayer.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
constexpr int kHandFrames = 20;    // after an action the hand rests a third of a second
constexpr int kSteadyFrames = 12;  // a button must stand still this long before it is pressed
constexpr int kIdleReport = 60 * 60;
constexpr float kPerfectLimit = 4;
constexpr float kFirstReference = 9;
constexpr int kContinuesPerRound = 2;
constexpr double kSpaceChance = 0.2;      // the desktop habit: some floors go down with Space
constexpr int kVideoWaitFrames = 5 * 60;  // a video that has not paid by then has failed
constexpr int kMeterMostFrames = 150;     // the head-start meter runs up to this long before the tap
constexpr int kStyles = 5;
constexpr float kSwipeLength = 200;  // past a third of a carousel item: one style on
constexpr int kSwipeFrames = 12;
constexpr int kSwipesPerCarousel = 12;  // there and back across all five, with room to spare

// The heap's live allocations in KB (-1 where the C library cannot say), for soaks: the last tower is gone
// when a round begins, and unlike resident memory this does not keep what the allocator holds unused.
long long heapInUseKb() {
#if defined(__GLIBC__)
    // uordblks is the memory in use inside the arenas and hblkhd that of blocks mapped separately,
    // so large blocks are counted too.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

struct Prop {
    const char* picture;
    int price;
};
constexpr Prop kProps[] = {
    {"btn_aim.png", 200}, {"btn_wing.png", 400}, {"btn_firm.png", 600}, {"btn_slow.png", 900}};

Config* config() {
    return Config::getInstance();
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Visible all the way up, at full size (no dialog growing or shrinking it) and not moving.
bool pressable(ui::Button* button) {
    if (!button->isEnabled() || !button->isTouchEnabled() || button->getNumberOfRunningActions() > 0)
        return false;
    for (Node* n = button; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // The length of the transform's first axis is the horizontal scale with the parents'
    // multiplied in, whatever the rotation: 0.995 passes, 0.9 does not.
    AffineTransform t = button->getNodeToWorldTransform();
    float scale = std::sqrt(t.a * t.a + t.b * t.b);
    return std::fabs(scale - 1) < 0.01f;
}

ui::Button* findIn(Node* node, const std::string& picture) {
    // Depth first, in child order. A hidden node cuts off its whole subtree; a button with another
    // picture is still searched inside.
    if (!node->isVisible()) return nullptr;
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        Sprite* normal = button->getRendererNormal();
        // The slash makes the match a whole file name: lock.png is found in ui/lock.png but not in
        // ui/block.png. A key with no folder in front does not match.
        if (normal && normal->getTexture() && endsWith(normal->getTexture()->getKey(), "/" + picture))
            return button;
    }
    for (Node* child : node->getChildren())
        if (ui::Button* found = findIn(child, picture)) return found;
    return nullptr;
}
}  // namespace

// The list is a priority order, since the first step to act ends the frame. Dialogs come before
// what lies under them, and the carousel comes before options and home so that it can hold back
// the tap that leaves it.
Autoplay::Autoplay(uint32_t seed) : rng(seed) {
    addStep("rate", [](Autoplay& a) { return a.rateStep(); });
    addStep("pause", [](Autoplay& a) { return a.pauseStep(); });
    addStep("continue", [](Autoplay& a) { return a.continueStep(); });
    addStep("meter", [](Autoplay& a) { return a.meterStep(); });
    addStep("game over", [](Autoplay& a) { return a.gameOverStep(); });
    addStep("carousel", [](Autoplay& a) { return a.carouselStep(); });
    addStep("options", [](Autoplay& a) { return a.optionsStep(); });
    addStep("home", [](Autoplay& a) { return a.homeStep(); });
    addStep("prop", [](Autoplay& a) { return a.propStep(); });
    addStep("drop", [](Autoplay& a) { return a.dropStep(); });
}

// Replacing keeps the old step's place in the order, while a new name goes last, after the drop.
// Not to be called from inside a step: tick is then iterating over this vector, and a push_back
// may move it.
void Autoplay::addStep(const std::string& name, Step step) {
    for (Named& s : steps)
        if (s.name == name) {
            s.step = std::move(step);
            return;
        }
    steps.push_back({name, std::move(step)});
}

// Null while a scene without a MainScene child runs. Steps asked by tick can use the result
// unchecked, as tick has tested it first.
MainScene* Autoplay::scene() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (Node* child : running->getChildren())
        if (auto* main = dynamic_cast<MainScene*>(child)) return main;
    return nullptr;
}

void Autoplay::log(const std::string& line) {
    if (onLog) {
        onLog("autoplay: " + line);
        return;
    }
    std::printf("autoplay: %s\n", line.c_str());
    std::fflush(stdout);
}

void Autoplay::tapAt(const Vec2& point) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->queueTouch(EventDispatcher::TouchPhase::BEGAN, 0, point);
    dispatcher->queueTouch(EventDispatcher::TouchPhase::ENDED, 0, point);
    cooldown = kHandFrames;
    tapped = true;
}

void Autoplay::swipe(const Vec2& from, const Vec2& to, int frames) {
    Director::getInstance()->getEventDispatcher()->queueTouch(EventDispatcher::TouchPhase::BEGAN, 0, from);
    // At least one frame, as moveSwipe divides by this count; a value above zero is also what
    // marks a swipe as in progress.
    swiping = {from, to, frames > 0 ? frames : 1, 0};
    tapped = true;
}

// One frame of a swipe in progress: the finger moves on, and is lifted at the end.
void Autoplay::moveSwipe() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    ++swiping.done;
    // Worked out from the start each time, so rounding does not add up: 200 units over 12 frames
    // put the finger 100 along after the sixth.
    const Vec2 at = swiping.from + (swiping.to - swiping.from) * (float(swiping.done) / swiping.frames);
    dispatcher->queueTouch(EventDispatcher::TouchPhase::MOVED, 0, at);
    if (swiping.done < swiping.frames) return;
    dispatcher->queueTouch(EventDispatcher::TouchPhase::ENDED, 0, at);
    swiping.frames = 0;
    cooldown = kHandFrames;
}

void Autoplay::press(KeyCode key) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->queueKey(key, true);
    dispatcher->queueKey(key, false);
    cooldown = kHandFrames;
    tapped = true;
}

bool Autoplay::findButton(const std::string& picture, Vec2& at, Node* root) {
    if (!root) root = Director::getInstance()->getRunningScene();
    if (!root) return false;
    ui::Button* button = findIn(root, picture);
    if (!button || !pressable(button)) return false;
    const Size& size = button->getContentSize();
    at = button->convertToWorldSpace({size.width / 2, size.height / 2});
    return true;
}

// True while the button is there, with ready set on the twelfth sighting without a miss. The count
// then restarts, so a second press needs twelve more. The wait is keyed by picture alone, and
// finding another picture starts it from zero.
bool Autoplay::steady(const std::string& picture, Node* root, Vec2& at, bool& ready) {
    ready = false;
    if (!findButton(picture, at, root)) {
        // Only the button waited for starts its wait again; looking for another one leaves it be.
        if (steadyPicture == picture) steadyFrames = 0;
        return false;
    }
    if (steadyPicture != picture) {
        steadyPicture = picture;
        steadyFrames = 0;
    }
    if (++steadyFrames < kSteadyFrames) return true;
    steadyFrames = 0;
    ready = true;
    return true;
}

// True from the first sighting on, not just at the tap; a caller that counts or logs the press
// must check tapped as well.
bool Autoplay::tapButton(const std::string& picture, Node* root) {
    Vec2 at;
    bool ready = false;
    if (!steady(picture, root, at, ready)) return false;
    if (ready) tapAt(at);
    return true;
}

void Autoplay::tick() {
    ++figures.frames;
    if (!scene()) return;
    // Comes before the swipe and the rest, which return early: a change of state during them would
    // otherwise go uncounted.
    watch();
    if (swiping.frames > 0) {
        moveSwipe();
        return;
    }
    if (cooldown > 0) {
        --cooldown;
        return;
    }
    tapped = false;
    for (Named& s : steps)
        if (s.step && s.step(*this)) {
            idleFrames = 0;
            return;
        }
    // Outside a round something should always want a tap: say so once when nothing does (a screen it
    // has not been taught yet).
    if (!roundIsRunning(config()->gameState) && ++idleFrames == kIdleReport)
        log("nothing to press in state " + std::to_string(config()->gameState));
}

// ---- what the screen says -----------------------------------------------------------------------------

void Autoplay::watch() {
    MainScene* main = scene();
    GameLayer* layer = main->getGameLayer();
    int state = config()->gameState;
    int score = config()->score;
    bool playing = roundIsRunning(state);
    // Resuming from a pause or coming back after a fall also leads to a running state, but belongs
    // to the same round.
    if (playing && !roundIsRunning(lastState) && lastState != kStatePaused && lastState != kStateRelive &&
        lastState != kStateFailed) {
        ++figures.rounds;
        continuesThisRound = 0;
        roundStartDrops = figures.drops;
        overSeen = false;
        failSeen = false;
        // A score that was reset must not pass for a point just earned further down.
        lastScore = score;
        const long long heap = heapInUseKb();
        log("round " + std::to_string(figures.rounds) + " begins" +
            (heap >= 0 ? ", heap in use " + std::to_string(heap) + " KB" : ""));
    }
    int tower = layer ? layer->getTowerCount() : 0;
    // Each floor the crane brings gets its own aim and its own thought of a prop.
    ClipWidget* crane = layer ? layer->getCrane() : nullptr;
    Node* hanging = crane ? crane->hangingBlock : nullptr;
    int pass = crane ? crane->passCount : 0;
    // The pass count is compared too, so a node that comes round again is aimed anew. Between such
    // changes the aim stays fixed.
    if (hanging && (hanging != lastHanging || pass != lastPass)) {
        aimError = newAim();
        propWanted = chance() < propChance;
    }
    lastHanging = hanging;
    lastPass = pass;
    // A release shows as the tower growing by exactly one in the falling state; a bigger jump or
    // growth in another state is not counted.
    if (state == kStateFalling && tower == lastTower + 1) ++figures.drops;
    // Judged in the frame the score rises by one, while score and tower height agree. The first
    // floor has none below it and is held against the middle plus 9, where swingingFloor aims too:
    // 369 on a layer 720 wide.
    if (score == lastScore + 1 && layer && tower == score && tower >= 1) {
        BoxSprite* top = layer->getTopFloor();
        float reference = tower >= 2 ? layer->getFloor(tower - 2)->getPositionX()
                                     : layer->getContentSize().width / 2 + kFirstReference;
        if (std::fabs(top->getPositionX() - reference) < kPerfectLimit) ++figures.perfect;
    }
    // A fall may show as failed and then as relive; failSeen makes that one fall, and play going
    // on clears it for the next.
    if ((state == kStateFailed || state == kStateRelive) && !failSeen) {
        failSeen = true;
        ++figures.falls;
        log("the tower fell at score " + std::to_string(score));
    }
    if (playing && state != kStateRelive) failSeen = false;
    // Counted when the rewind starts, not when the button is tapped, so a video that does not pay
    // is not counted.
    if (state == kStateRelive && lastState != kStateRelive) {
        ++figures.continues;
        if (continuePaid == Paid::kCoins) ++figures.coinContinues;
        if (continuePaid == Paid::kVideo) ++figures.videoContinues;
        continuePaid = Paid::kNone;
    }
    MenuLayer* menu = main->getMenuLayer();
    if (menu && menu->getChildByTag(MenuTag::kGameOver) && !overSeen) {
        overSeen = true;
        ++figures.finished;
        figures.lastScore = score;
        if (score > figures.bestScore) figures.bestScore = score;
        log("round " + std::to_string(figures.finished) + " over: score " + std::to_string(score) +
            ", floors " + std::to_string(figures.drops - roundStartDrops) + ", best " +
            std::to_string(figures.bestScore) + ", coins " + std::to_string(config()->coinCount) +
            ", frames " + std::to_string(figures.frames));
    }
    bool done =
        (maxRounds > 0 && figures.finished >= maxRounds) || (maxFloors > 0 && figures.drops >= maxFloors);
    if (done && !doneSent) {
        doneSent = true;
        if (onDone) onDone();
    }
    lastState = state;
    lastScore = score;
    lastTower = tower;
}

std::string Autoplay::summary() const {
    char line[512];
    std::snprintf(
        line, sizeof line,
        "rounds %d finished %d floors %d perfect %d falls %d continues %d (coins %d video %d) props %d "
        "double %d headstart %d home %d swipes %d unlocks %d last %d best %d frames %lld coins %d",
        figures.rounds, figures.finished, figures.drops, figures.perfect, figures.falls, figures.continues,
        figures.coinContinues, figures.videoContinues, figures.props, figures.doubles, figures.headStarts,
        figures.homeVisits, figures.swipes, figures.unlocks, figures.lastScore, figures.bestScore,
        figures.frames, config()->coinCount);
    return line;
}

// ---- the steps ----------------------------------------------------------------------------------------

float Autoplay::newAim() {
    // By default about one floor in 25 is aimed 60 to 120 units off, to either side. The others
    // get a bell-shaped error cut off at three spreads, so a spread of 4 gives at most 12.
    // aimSpread must stay above zero, as normal_distribution requires.
    if (chance() < blunderChance) {
        float off = std::uniform_real_distribution<float>(60, 120)(rng);
        return chance() < 0.5 ? -off : off;
    }
    float e = std::normal_distribution<float>(0, aimSpread)(rng);
    return std::fmax(-3 * aimSpread, std::fmin(3 * aimSpread, e));
}

bool Autoplay::swingingFloor(float& offset, float& step) {
    int state = config()->gameState;
    if (state != kStateStarting && state != kStateSwinging) return false;
    MainScene* main = scene();
    GameLayer* layer = main ? main->getGameLayer() : nullptr;
    ClipWidget* crane = layer ? layer->getCrane() : nullptr;
    if (!crane || !layer->isVisible() || !crane->hangingBlock) return false;
    float x = crane->getPositionX(), W = crane->getContentSize().width, w = layer->getContentSize().width;
    // With a crane 200 wide on a layer 720 wide, x from 100 to 820 is accepted, so x less half the
    // crane lies between 0 and 720.
    if (x < W / 2 || x > w + W / 2) return false;  // the crane's centre is off the screen
    BoxSprite* top = layer->getTopFloor();
    // The hanging block is placed in the crane and the tower's floors in the layer, so both points
    // are taken to world coordinates before they are compared.
    Vec2 target = top ? layer->convertToWorldSpace(top->getPosition())
                      : layer->convertToWorldSpace({w / 2 + kFirstReference, 0});
    offset = crane->convertToWorldSpace(crane->hangingBlock->getPosition()).x - target.x;
    step = crane->speedX;
    return true;
}

bool Autoplay::dropStep() {
    float offset = 0, step = 0;
    // The floor moves in jumps, so the tap comes when it is within half a step of the aim. With a
    // step of 6 and an aim of 2, offsets of -3, 3 and 9 are 5, 1 and 7 away, and the second one
    // drops it.
    if (!swingingFloor(offset, step) || !overTarget(offset, step, aimError)) return false;
    if (chance() < kSpaceChance)
        press(KeyCode::SPACE);
    else
        tapAt(VisibleHelper::getInstance()->center());
    return true;
}

bool Autoplay::propStep() {
    if (!propWanted || config()->gameState != kStateSwinging) return false;
    // Cleared before the other checks: a floor gets one thought of a prop, and a short purse or a
    // missing button does not bring it back.
    propWanted = false;
    GameLayer* layer = scene()->getGameLayer();
    if (!layer || layer->getTowerCount() < 2) return false;
    std::vector<const Prop*> affordable;
    // What is saved for a style stays in the purse: with 1000 coins and 500 saved, the props at
    // 200 and 400 qualify, the one at 600 does not.
    for (const Prop& p : kProps)
        if (config()->coinCount - p.price >= savings()) affordable.push_back(&p);
    if (affordable.empty()) return false;
    const Prop* prop = affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(rng)];
    Vec2 at;
    if (!findButton(prop->picture, at, scene()->getMenuLayer())) return false;
    tapAt(at);
    ++figures.props;
    log(std::string("prop ") + prop->picture + " at score " + std::to_string(config()->score));
    return true;
}

bool Autoplay::homeStep() {
    if (config()->gameState != kStateNoGame) return false;
    BackGroundLayer* background = scene()->getBackGroundLayer();
    return background && tapButton("play_gs_0.png", background);
}

// The carousel is live on the home page and under the options panel. Each time one is built, now and then
// a style is chosen; the finger swipes one style at a time towards it, buys it at its lock when the purse
// allows (else heads back to the last house played) and leaves the start to the home and options steps.
bool Autoplay::carouselStep() {
    GameLayer* layer = scene()->getGameLayer();
    ui::ListView* list = layer ? layer->getHouseList() : nullptr;
    // A different pointer, null included, means a carousel has come or gone, so the plan is made
    // once for each. A style saved for goes before the random choice.
    if (list != lastCarousel) {
        lastCarousel = list;
        wantedStyle = -1;
        swipesHere = 0;
        if (list && savingFor >= 0 && config()->coinCount >= config()->getHouseLockCoin(savingFor)) {
            wantedStyle = savingFor;
            log("has saved for style " + std::to_string(wantedStyle));
        } else if (list && chance() < styleChance) {
            const int current = config()->houseType;
            // Draws among the four others and steps over the current one: with 2 showing, 0 and 1
            // stay as they are, while 2 and 3 become 3 and 4.
            const int other = std::uniform_int_distribution<int>(0, kStyles - 2)(rng);
            wantedStyle = other >= current ? other + 1 : other;
            log("heads for style " + std::to_string(wantedStyle));
        }
    }
    if (!list || wantedStyle < 0 || !layer->isVisible() || config()->gameState != kStateNoGame) return false;
    if (list->isScrolling()) return true;  // the last swipe's snap is still playing
    const int style = config()->houseType;
    if (style != wantedStyle) {
        // Four swipes are enough to cross five styles; the thirteenth attempt gives the wish up,
        // so that the steps below can start a round.
        if (++swipesHere > kSwipesPerCarousel) {
            log("the carousel does not follow; stays at style " + std::to_string(style));
            wantedStyle = -1;
            return false;
        }
        const Size& size = list->getContentSize();
        const Vec2 middle = list->convertToWorldSpace({size.width / 2, size.height / 2});
        const float left = style < wantedStyle ? kSwipeLength : -kSwipeLength;
        swipe(middle, middle - Vec2(left, 0), kSwipeFrames);
        ++figures.swipes;
        return true;
    }
    const int price = config()->getHouseLockCoin(style);
    // A price below 1 means there is no lock to open. Returning false lets the options or home
    // step act in this same frame. The wish is kept after a tap on the lock, so a bought style
    // ends up here too.
    if (price < 1) {
        log("plays style " + std::to_string(style));
        if (style == savingFor) savingFor = -1;
        wantedStyle = -1;
        return false;
    }
    if (config()->coinCount < price) {
        log("saves for style " + std::to_string(style) + " at " + std::to_string(price));
        // From now on savings() keeps this price back from other purchases. True is returned to
        // hold off the start until the finger has swiped back.
        savingFor = style;
        wantedStyle = config()->getLastHouse();
        return true;
    }
    if (!tapButton("lock.png", layer)) return true;  // the lock is still growing in
    if (tapped) {
        ++figures.unlocks;
        log("unlocks style " + std::to_string(style) + " for " + std::to_string(price) + " coins");
    }
    return true;
}

int Autoplay::savings() const {
    return savingFor >= 0 ? config()->getHouseLockCoin(savingFor) : 0;
}

bool Autoplay::optionsStep() {
    MenuLayer* menu = scene()->getMenuLayer();
    Node* options = menu ? menu->getChildByTag(MenuTag::kOptions) : nullptr;
    if (!options) {
        optionsSeen = false;
        return false;
    }
    if (!optionsSeen) {
        // What to buy is settled when the panel shows; savings for a style stay in the purse.
        optionsSeen = true;
        const int spare = config()->coinCount - savings();
        // The draw stands before the price test, so two numbers are drawn whatever the purse
        // holds. If both options are wanted, spare must cover the two prices together.
        wantDouble = chance() < optionChance && spare >= OptionalWidget::kDoublePrice;
        wantHeadStart = chance() < optionChance &&
                        spare >= OptionalWidget::kSoonPrice + (wantDouble ? OptionalWidget::kDoublePrice : 0);
    }
    if (wantDouble && tapButton("double.png", options)) {
        if (tapped) {
            wantDouble = false;
            ++figures.doubles;
            log("double coins bought");
        }
        return true;
    }
    if (wantHeadStart && tapButton("soon.png", options)) {
        if (tapped) {
            wantHeadStart = false;
            ++figures.headStarts;
            log("head start bought");
        }
        return true;
    }
    return tapButton("x.png", options);
}

bool Autoplay::meterStep() {
    MenuLayer* menu = scene()->getMenuLayer();
    auto* meter = menu ? dynamic_cast<SoonWidget*>(menu->getChildByTag(MenuTag::kSoonMeter)) : nullptr;
    if (!meter) {
        meterFrames = -1;
        meterSeen = false;
        return false;
    }
    if (meter->isStopped()) {
        if (!meterSeen) {
            meterSeen = true;
            auto* number = dynamic_cast<Label*>(meter->getChildByTag(SoonWidget::kNumberTag));
            log("head start of " + (number ? number->getString() : std::string("?")) + " floors");
        }
        return true;  // it leaves by itself
    }
    // A negative count means no moment is chosen yet. With 2 drawn, two calls wait and the third
    // taps, leaving -1, so a meter that keeps running gets a fresh draw.
    if (meterFrames < 0) meterFrames = std::uniform_int_distribution<int>(0, kMeterMostFrames)(rng);
    if (meterFrames-- > 0) return true;
    tapAt(VisibleHelper::getInstance()->center());
    return true;
}

bool Autoplay::continueStep() {
    MenuLayer* menu = scene()->getMenuLayer();
    Node* offer = menu ? menu->getChildByTag(MenuTag::kContinue) : nullptr;
    if (!offer) {
        videoWait = 0;
        return false;
    }
    // Holds back the other buttons while the outcome is open. If the dialog is still there when
    // the count reaches 0, the choice is made again.
    if (videoWait > 0) {
        --videoWait;  // the video plays; the dialog goes when it has paid
        return true;
    }
    // Counts continues asked for, so a video that failed uses up one of the two as well.
    const bool more = continuesThisRound < kContinuesPerRound;
    // The video first: it costs nothing.
    if (more && tapButton("btn_video_0.png", offer)) {
        if (tapped) {
            ++continuesThisRound;
            continuePaid = Paid::kVideo;
            videoWait = kVideoWaitFrames;
            log("continue by video at score " + std::to_string(config()->score));
        }
        return true;
    }
    const bool coins = config()->coinCount - ContinueWidget::kPrice >= savings();
    if (more && coins && tapButton("btn_1000_0.png", offer)) {
        if (tapped) {
            ++continuesThisRound;
            continuePaid = Paid::kCoins;
            log("continue for " + std::to_string(ContinueWidget::kPrice) + " coins at score " +
                std::to_string(config()->score));
        }
        return true;
    }
    return tapButton("btn_skip.png", offer);
}

bool Autoplay::gameOverStep() {
    MenuLayer* menu = scene()->getMenuLayer();
    Node* over = menu ? menu->getChildByTag(MenuTag::kGameOver) : nullptr;
    if (!over) backSent = false;
    // Once the rounds are played, true keeps the later steps from acting while the dialog is up;
    // with no dialog they are asked as usual.
    if (!over || (maxRounds > 0 && figures.finished >= maxRounds)) return over != nullptr;
    if (backSent) return true;  // the dialog is on its way out
    // watch has already counted this round, so with 3 it is rounds 3, 6 and 9 that end at home. 0
    // is tested first because it cannot divide.
    if (homeEvery > 0 && figures.finished % homeEvery == 0) {
        // Back leaves for the home page once the dialog has settled, as a finger would wait for it.
        Vec2 at;
        bool ready = false;
        // The play button is not pressed here; its having stood still shows that the dialog is
        // ready for Back.
        if (!steady("btn_play_0.png", over, at, ready)) return false;
        if (ready) {
            press(KeyCode::BACK);
            backSent = true;
            ++figures.homeVisits;
            log("home by Back after round " + std::to_string(figures.finished));
        }
        return true;
    }
    return tapButton("btn_play_0.png", over);
}

bool Autoplay::pauseStep() {
    MenuLayer* menu = scene()->getMenuLayer();
    Node* pause = menu ? menu->getChildByTag(MenuTag::kPause) : nullptr;
    return pause && tapButton("btn_play_0.png", pause);
}

bool Autoplay::rateStep() {
    Node* rate = scene()->getChildByTag(MainTag::kRateDialog);
    // The folder is part of the match: the texture's key must end in /rate/rate_close.png.
    return rate && tapButton("rate/rate_close.png", rate);
}

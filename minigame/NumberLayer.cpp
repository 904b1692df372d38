/*
 * Runs the page of a sliding-number game on top of a rules object that holds the true state. A
 * swipe or key becomes a direction; slide() asks the rules for the steps, replays them on the
 * sprites in the parallel cells array and schedules a new tile for the moment the others arrive.
 * The busy flag holds back further slides until then, and isOver stops the player's input once the
 * game has ended. The game is stored after each spawn, with each paid reward, at game over, on
 * replay and on leaving. It is read back at the end of init, when the panels and labels exist.
 */
#include "minigame/NumberLayer.h"

#include <stdlib.h>

#include <cmath>
#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "data/UsualHelper.h"
#include "engine/actions/Actions.h"
#include "engine/base/Report.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "minigame/NumSprite.h"
#include "scenery/EffectLayerNewRecord.h"
#include "ui/SmartButton.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {

constexpr Color4B kPageColor{83, 205, 227, 255};
// Opaque: the tiles under a see-through band showed their numbers through the title.
constexpr Color4B kOverColor{30, 38, 56, 255};
constexpr float kOverHeight = 270;
constexpr float kPanelTime = 0.5f;
// Heights relative to the middle of the page, positive upwards.
constexpr float kTopPanelY = 350, kAimPanelY = 245, kBoardY = -100, kOverPanelY = 50;
constexpr int kCoinsPerReward = 5;
const char* const kLevelName = "city";
const char* const kScoreFont = "fonts/minigame.fnt";
const char* const kCoinFont = "fonts/coin.fnt";
const char* const kCoinSound = "music/effect_getCoin.mp3";

void setNumber(Label* label, int n) {
    if (label) label->setString(UsualHelper::parseString(n));
}

void pulseLabel(Node* label) {
    if (label) label->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1)));
}

ActionInterval* slideTo(Vec2 to) {
    return EaseBackOut::create(MoveTo::create(kPanelTime, to));
}

// Adds a sprite loaded from its file; a missing picture only leaves a gap on the page.
Sprite* addPicture(Node* parent, const char* file, Vec2 at, int z = 0) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// May return null when the font is missing; setNumber and pulseLabel accept that, so the labels
// are optional.
Label* addLabel(Node* parent, const char* font, const char* text, Vec2 at) {
    Label* label = Label::createWithBMFont(font, text);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

NumberLayer* NumberLayer::create() {
    return createWith(&NumberLayer::init);
}

// Pictures, labels and buttons may be missing, but the board, the two panels and the aim tile may
// not: later methods use them without a test, so init fails without them.
bool NumberLayer::init() {
    Size visible = VisibleHelper::getInstance()->getVisibleRect().size;
    float w = visible.width, h = visible.height;
    if (!initWithColor(kPageColor, w, h)) return false;

    Vec2 boardCentre(w / 2, h / 2 + kBoardY);
    addPicture(this, "images/nl_bg.png", boardCentre);
    board = Layer::create();
    if (!board) return false;
    board->setPosition(boardCentre);
    addChild(board);

    topPanel = Layer::create();
    if (!topPanel) return false;
    // The top panel starts one page width to the left and the aim panel one to the right. On a
    // page 640 wide they slide from -320 and 960 to 320.
    topPanel->setPosition(-w / 2, h / 2 + kTopPanelY);
    topPanel->runAction(slideTo({w / 2, h / 2 + kTopPanelY}));
    addPicture(topPanel, "images/nl_sb.png", {0, 0});
    scoreLabel = addLabel(topPanel, kScoreFont, "0", {-95, -10});
    bestLabel = addLabel(topPanel, kScoreFont, "0", {105, -10});
    SmartButton* back = SmartButton::create("btn_buildBack.png", "", "");
    SmartButton* again = SmartButton::create("btn_buildReplay.png", "", "");
    if (back && again) {
        // Both buttons sit equally far from the panel's middle, by the back button's width: 100
        // wide gives 50 + 194 + 10 = 254 to either side.
        float reach = back->getContentSize().width / 2 + 194 + 10;
        back->setPosition({-reach, 0});
        again->setPosition({reach, 0});
        back->addClickEventListener([](Ref*) { MainRoutes::get()->toTowerPage(); });
        again->addClickEventListener([this](Ref*) { replay(); });
        topPanel->addChild(back);
        topPanel->addChild(again);
    }
    addChild(topPanel, 2);

    aimPanel = Layer::create();
    if (!aimPanel) return false;
    aimPanel->setPosition(3 * w / 2, h / 2 + kAimPanelY);
    aimPanel->runAction(slideTo({w / 2, h / 2 + kAimPanelY}));
    addPicture(aimPanel, "images/nl_aim.png", {0, 0});
    aimTile = NumSprite::create(NumberBoard::kFirstAim);
    if (!aimTile) return false;
    aimTile->setPosition(-75, 0);
    // This scales the whole node, while the tile's animations scale its picture and text. So its
    // pulses leave the 0.4 alone.
    aimTile->setScale(0.4f);
    aimPanel->addChild(aimTile);
    aimTile->playShowAction();
    coinLabel = addLabel(aimPanel, kCoinFont, "100", {135, 0});
    if (coinLabel) {
        // Anchored at its left edge, so a longer number grows to the right and its start stays
        // put.
        coinLabel->setAnchorPoint({0, 0.5f});
        coinLabel->setScale(0.9f);
    }
    addChild(aimPanel);

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return event_onTouchBegan(t, e); };
    touches->onTouchEnded = [this](Touch* t, Event* e) { event_onTouchEnd(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event* e) { onKeyPressed(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    // Comes after the panels, labels and aim tile, because loading or replaying writes into them.
    initGameData();
    MusicHelper::getInstance()->setBackgroundMusicVolume(0);
    QuorBridge::getInstance()->invokeQuor(HostMsg::kPlayShown, "");
    DataHelper::getInstance()->setIntBykey(StoredId::kNumberGameOpened, 1);
    return true;
}

// ---- page -----------------------------------------------------------------------------------------

void NumberLayer::toTowerPage() {
    // Leaving inside a slide's 0.12 s would drop its new tile (the removal ends the pending spawn), and
    // the resumed game would have had a move for free.
    if (getActionByTag(kSpawnActionTag)) {
        // Stopped before the tile is added by hand, so the same slide cannot spawn twice.
        stopActionByTag(kSpawnActionTag);
        addNumDelay(0);
    }
    saveGameData();
    MusicHelper::getInstance()->setBackgroundMusicVolume(0.5f);
    QuorBridge::getInstance()->invokeQuor(HostMsg::kHomeShown, "");
    removeFromParent();
}

void NumberLayer::replay() {
    Config::getInstance()->startLevel(kLevelName);
    // A spawn still due from the last swipe belongs to the old game.
    stopActionByTag(kSpawnActionTag);
    // Sprites and rules are emptied together, because a sprite in cells must stand for the number
    // the rules hold at the same index.
    clearTiles();
    rules.restart();
    isOver = false;
    // Stopping the spawn also dropped the addNumDelay call that would have cleared this flag; left
    // set, it would block each later slide.
    busy = false;
    setNumber(scoreLabel, 0);
    Size size = getContentSize();
    // After a game over this panel rests at the middle of the page, or is still on its way there,
    // and has to go back up.
    topPanel->stopAllActions();
    topPanel->runAction(slideTo({size.width / 2, size.height / 2 + kTopPanelY}));
    removeChildByTag(kOverPanelTag);
    setNumber(coinLabel, aimTile->playResetAction(NumberBoard::kFirstAim));
    pulseLabel(coinLabel);
    setNumber(bestLabel, rules.getBest());
    addNumByComputer();
    addNumByComputer();
    saveGameData();
}

void NumberLayer::clearTiles() {
    board->removeAllChildren();
    // The sprites have just been removed from the board, so their pointers must not be used again.
    cells.fill(nullptr);
}

void NumberLayer::showNumbers() {
    setNumber(scoreLabel, rules.getScore());
    setNumber(bestLabel, rules.getBest());
    // One call sets the aim tile's look and returns the coin value shown beside it.
    setNumber(coinLabel, aimTile->playResetAction(rules.getAim()));
}

// ---- input ----------------------------------------------------------------------------------------

Vec2 NumberLayer::inView(Vec2 location) const {
    // Turns y over, so that a larger value lies lower: with a window 960 high, 200 becomes 760.
    // event_onTouchEnd relies on this when it reads a growing y as Down.
    return {location.x, Director::getInstance()->getWinSize().height - location.y};
}

bool NumberLayer::event_onTouchBegan(Touch* touch, Event*) {
    // Touches are accepted even after the game is over; event_onTouchEnd is where they are then
    // dropped.
    touchStart = inView(touch->getLocation());
    return true;
}

void NumberLayer::event_onTouchEnd(Touch* touch, Event*) {
    if (isOver) return;
    // The point of the finger's last movement: lifting it adds no distance.
    Vec2 end = inView(touch->getPreviousLocation());
    // The cast cuts off fractions, so a movement of 14.9 counts as 14 and is still a tap; 15 is
    // the shortest swipe.
    int dx = static_cast<int>(std::fabs(end.x - touchStart.x));
    int dy = static_cast<int>(std::fabs(end.y - touchStart.y));
    // The longer direction decides, and a tie such as 20 by 20 counts as vertical.
    if (dy >= dx) {
        if (dy > kSwipeDeadZone)
            swipe(end.y > touchStart.y ? NumberBoard::Slide::Down : NumberBoard::Slide::Up);
    } else if (dx > kSwipeDeadZone) {
        swipe(end.x > touchStart.x ? NumberBoard::Slide::Right : NumberBoard::Slide::Left);
    }
}

void NumberLayer::onKeyPressed(KeyCode key, Event* event) {
    // A dialog over the page (the get-coins one, behind the purse's "+") holds the game: no slide under it.
    if (Config::getInstance()->gameState == kStatePaused) return;
    NumberBoard::Slide direction;
    switch (key) {
        case KeyCode::UP_ARROW:
        case KeyCode::KEY_W:
            direction = NumberBoard::Slide::Up;
            break;
        case KeyCode::DOWN_ARROW:
        case KeyCode::KEY_S:
            direction = NumberBoard::Slide::Down;
            break;
        case KeyCode::LEFT_ARROW:
        case KeyCode::KEY_A:
            direction = NumberBoard::Slide::Left;
            break;
        case KeyCode::RIGHT_ARROW:
        case KeyCode::KEY_D:
            direction = NumberBoard::Slide::Right;
            break;
        default:
            return;  // Back is the main scene's: it closes the page
    }
    // Reached only by the keys that slide. Others have returned above and go on to the remaining
    // listeners.
    event->stopPropagation();
    swipe(direction);
}

void NumberLayer::swipe(NumberBoard::Slide direction) {
    if (!isOver) slide(direction);
}

// ---- slides ---------------------------------------------------------------------------------------

void NumberLayer::slide(NumberBoard::Slide direction) {
    // A slide during the wait for the spawn would be decided on a board that still lacks its new
    // tile. The flag falls in addNumDelay, or in playMoveAction when nothing moved.
    if (busy) return;
    busy = true;
    NumberBoard::SlideResult result = rules.slide(direction);
    // A reached aim is paid now, in one store write with the board that reached it: stored apart (the coins
    // when they landed, the board after the spawn), a kill between them lost the reward or paid it twice.
    int reward = 0;
    // One slide can hold several merges that each reach an aim, so their rewards are added up and
    // paid once.
    for (const NumberBoard::Step& step : result.steps) reward += step.payout.reached ? step.payout.reward : 0;
    if (reward > 0) {
        DataHelper::getInstance()->writeTogether([&] {
            // Paid with the five flying coins alone: the tower game's coin badge is not this page's.
            MainRoutes::get()->cb_usingCoins(-reward, false);
            // The rules already hold the board after the slide but without its new tile;
            // addNumDelay saves again once that is placed.
            saveGameData();
        });
    }
    // The steps must be replayed in order. If one takes cell 1 to 0 and the next takes 2 to 1, the
    // other order would overwrite the tile in cell 1 before it had moved.
    for (const NumberBoard::Step& step : result.steps) {
        NumSprite* tile = cells[step.from];
        int row = NumberBoard::rowOf(step.to), column = NumberBoard::columnOf(step.to);
        if (step.merge) {
            // The tile landed on loses its place in cells just below, but stays a child of the
            // board until its own delayed removal.
            if (cells[step.to]) cells[step.to]->removeDelay();
            if (tile) tile->playSameNumAction(row, column);
        } else if (tile) {
            tile->playMoveAction(row, column);
        }
        cells[step.to] = tile;
        cells[step.from] = nullptr;
        if (step.payout.reached) payAim(step.number);
    }
    playMoveAction(result.moved);
}

void NumberLayer::payAim(int value) {
    setNumber(coinLabel, aimTile->playChangeAction(value));
    pulseLabel(coinLabel);
    // In world coordinates, because the coins leave this panel and fly elsewhere on the screen.
    Vec2 from = aimPanel->convertToWorldSpace(aimTile->getPosition());
    for (int i = 0; i < kCoinsPerReward; ++i) {
        // Already in the purse: the coins only show it.
        MainRoutes::get()->cb_addFlySoins(i, from, 0);
        MusicHelper::getInstance()->playEffect(kCoinSound);
    }
}

void NumberLayer::playMoveAction(bool moved) {
    if (moved) {
        Action* spawn = Sequence::create(DelayTime::create(NumSprite::kSlideTime),
                                         CallFunc::create([this] { addNumDelay(NumSprite::kSlideTime); }));
        // The tag lets toTowerPage and replay find a spawn that is still due.
        spawn->setTag(kSpawnActionTag);
        runAction(spawn);
    } else {
        // The end is tested on a slide that moved nothing, so a spawn that fills the last cell
        // does not end the game by itself; the next swipe does.
        if (checkGameOver()) gameOver();
        busy = false;
        for (NumSprite* tile : cells)
            if (tile) tile->playNoWayAction();
    }
    // Shown at once, while the tiles still slide, since the rules finished the whole slide
    // beforehand.
    setNumber(scoreLabel, rules.getScore());
}

void NumberLayer::addNum(int row, int column, int number) {
    int cell = NumberBoard::index(row, column);
    NumSprite* tile = NumSprite::create(number);
    // A request for 0 lets the sprite draw 2 or 4, so the rules must take the number from the
    // sprite. Without a sprite a 0 leaves the cell empty.
    rules.place(cell, tile ? tile->getNum() : number);
    cells[cell] = tile;
    if (!tile) return;
    board->addChild(tile);
    tile->playShowAction(row, column);
}

void NumberLayer::addNumByComputer() {
    int cell = rules.pickEmptyCell(&lrand48);
    // A full board gives -1 and gets no tile.
    if (cell >= 0) addNum(NumberBoard::rowOf(cell), NumberBoard::columnOf(cell), 0);
}

void NumberLayer::addNumDelay(float) {
    addNumByComputer();
    // The slide ends here, both for the scheduled spawn and for the one toTowerPage brings
    // forward.
    busy = false;
    saveGameData();
}

// ---- game over ------------------------------------------------------------------------------------

void NumberLayer::gameOver() {
    // A repeated call must not finish the level or run the ad slot again; replay clears the flag
    // for the next game.
    if (isOver) return;
    isOver = true;
    Config* config = Config::getInstance();
    config->addEventCountMax(rules.getAim());

    Size size = getContentSize();
    if (LayerColor* panel = LayerColor::create(kOverColor, size.width, kOverHeight)) {
        panel->setIgnoreAnchorPointForPosition(false);
        panel->setAnchorPoint({0.5f, 0.5f});
        // The panel starts at the top panel's place plus the same 50 that separates them at rest,
        // so the two come in together.
        panel->setPosition(topPanel->getPosition() + Vec2(0, kOverPanelY));
        addPicture(panel, "images/nl_over.png", Vec2(size.width / 2, kOverHeight / 2) + Vec2(0, 60));
        // Above the board and the aim panel at 0, but below the top panel at 2, whose buttons stay
        // in view.
        addChild(panel, 1, kOverPanelTag);
        panel->runAction(slideTo({size.width / 2, size.height / 2 + kOverPanelY}));
    }
    topPanel->stopAllActions();
    topPanel->runAction(slideTo({size.width / 2, size.height / 2}));

    // The main scene, normally: the burst belongs to the whole screen, and the host must hear the end of
    // the ad slot even when the page is left within 0.5 s.
    Node* screen = getParent() ? getParent() : this;
    // Comes before the save below, so a new best score is stored with the finished board.
    if (rules.takeBest()) {
        setNumber(bestLabel, rules.getBest());
        if (EffectLayerNewRecord* record = EffectLayerNewRecord::create())
            screen->addChild(record, MainZ::kEffect);
    }

    // The finished board is stored too. When it is loaded it counts as Lost, which starts a new
    // game and keeps the best score.
    saveGameData();
    config->finishLevel(kLevelName);
    config->gameShowAdBefore();
    // The callback captures nothing of this layer, so it can run after the layer is gone.
    screen->runAction(Sequence::create(DelayTime::create(0.5f),
                                       CallFunc::create([] { Config::getInstance()->gameShowAdAfter(); })));
}

// ---- store ----------------------------------------------------------------------------------------

void NumberLayer::saveGameData() {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setStringForKey(kStoreKey, rules.save());
    store->flush();
}

void NumberLayer::initGameData() {
    clearTiles();
    // An empty text stands for no stored game and is not reported as damage below.
    const std::string stored = KeyValueStore::getInstance()->getStringForKey(kStoreKey, "");
    NumberBoard::Loaded loaded = rules.load(stored);
    // Like every other stored value, a board that does not read is said (once a run) and replaced.
    static bool damageReported = false;
    if (loaded == NumberBoard::Loaded::Fresh && !stored.empty() && !damageReported) {
        damageReported = true;
        vt::report("stored value %s does not read as a board; the mini-game starts afresh", kStoreKey);
    }
    // Lost and Fresh take the same way: replay shows whatever best score the load kept and stores
    // the new board over the old text.
    if (loaded != NumberBoard::Loaded::Resumed) {
        replay();
        return;
    }
    // The rules already hold these numbers from the load. addNum places each again unchanged and
    // makes its sprite.
    for (int cell = 0; cell < NumberBoard::kCells; ++cell)
        if (int n = rules.at(cell)) addNum(NumberBoard::rowOf(cell), NumberBoard::columnOf(cell), n);
    showNumbers();
}

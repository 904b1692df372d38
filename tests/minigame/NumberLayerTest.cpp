// The number page through its real input: swipes and keys, the busy window, spawns, the aim's five
// coins, game over with its panel and record, replay, the stored game, and the page opened from the home
// page of the real main scene, paid into its purse and left with Back.
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "bridge/HostCodes.h"
#include "data/UsualHelper.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/GameLayer.h"
#include "hud/CoinWidget.h"
#include "hud/MenuLayer.h"
#include "minigame/MiniGameFixture.h"
#include "scenery/EffectLayerNewRecord.h"
#include "support/GameImages.h"
#include "ui/SmartButton.h"

namespace vt::testing {
namespace {

// Rows top to bottom; then best, score, aim.
std::string boardText(const std::vector<int>& cells, int best = 0, int score = 0, int aim = 64) {
    std::string text;
    for (int n : cells) text += std::to_string(n) + ",";
    return text + std::to_string(best) + "," + std::to_string(score) + "," + std::to_string(aim);
}

std::vector<int> oneTile(int row, int column, int number = 2) {
    std::vector<int> cells(16, 0);
    cells[row * 4 + column] = number;
    return cells;
}

// Full; swiping left merges the two 2s only, and the spawn into the cell it frees (2 or 4) leaves the
// board full without an equal pair.
const std::vector<int> kNearlyOver = {2,    2,     64,    128,   //
                                      256,  512,   1024,  8,     //
                                      16,   32,    2048,  4096,  //
                                      8192, 16384, 32768, 65536};

int nonZeroCells(const std::string& text) {
    std::vector<std::string> items;
    UsualHelper::split(text, ",", items);
    int count = 0;
    for (int i = 0; i < 16 && i < static_cast<int>(items.size()); ++i) count += items[i] != "0";
    return count;
}

std::string tail(const std::string& text) {
    std::vector<std::string> items;
    UsualHelper::split(text, ",", items);
    if (items.size() != 19) return "items: " + std::to_string(items.size());
    return items[16] + "," + items[17] + "," + items[18];
}

class NumberLayerTest : public MiniGameFixture {
protected:
    NumberLayer* openWith(const std::string& text) {
        storeGame(text);
        return open();
    }
    // A swipe of the given extent (design units, y up) from the board's centre.
    void swipeBy(NumberLayer* layer, Vec2 by) {
        Vec2 from = layer->getBoardNode()->convertToWorldSpace({0, 0});
        swipe(from, from + by);
    }
    // Where the only tile of a one-tile board is, -1 when none or several.
    static int onlyTile(NumberLayer* layer) {
        int found = -1;
        for (int cell = 0; cell < 16; ++cell) {
            if (!layer->getBoard().at(cell)) continue;
            if (found >= 0) return -1;
            found = cell;
        }
        return found;
    }
    static int tilesOnBoard(NumberLayer* layer) {
        int count = 0;
        for (Node* child : layer->getBoardNode()->getChildren())
            count += dynamic_cast<NumSprite*>(child) != nullptr;
        return count;
    }
    static Vec2 centre(float dy = 0) {
        Size size = VisibleHelper::getInstance()->getVisibleRect().size;
        return {size.width / 2, size.height / 2 + dy};
    }
};

TEST_F(NumberLayerTest, AFreshPageDealsTwoTilesAndLeavingSavesAndGivesTheMusicBack) {
    NumberLayer* layer = open();
    EXPECT_EQ(sent(HostMsg::kPlayShown, ""), 1);
    EXPECT_EQ(MusicHelper::getInstance()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(DataHelper::getInstance()->getIntByKey(StoredId::kNumberGameOpened, 0), 1);
    EXPECT_EQ(layer->getBoard().tileCount(), 2);
    EXPECT_EQ(tilesOnBoard(layer), 2);
    EXPECT_EQ(nonZeroCells(stored()), 2);
    EXPECT_EQ(tail(stored()), "0,0,64");
    EXPECT_EQ(layer->getScoreLabel()->getString(), "0");
    EXPECT_EQ(layer->getCoinLabel()->getString(), "100");
    EXPECT_EQ(layer->getAimTile()->getNum(), 64);
    EXPECT_EQ(layer->getTopPanel()->getPosition(), centre(350));
    EXPECT_EQ(layer->getColor(), Color3B(83, 205, 227));

    const std::string dealt = stored();
    layer->retain();
    layer->toTowerPage();
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
    EXPECT_EQ(sent(HostMsg::kHomeShown, ""), 1);
    EXPECT_EQ(MusicHelper::getInstance()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(stored(), dealt);

    // Opening again resumes the same board.
    NumberLayer* again = open();
    EXPECT_EQ(again->getBoard().save(), dealt);
    EXPECT_EQ(tilesOnBoard(again), 2);
}

TEST_F(NumberLayerTest, SwipesByDistanceAndDirection) {
    struct Case {
        Vec2 by;      // design units, y up
        int landsOn;  // the lone tile from (1, 1); -1 for no slide
    };
    const std::vector<Case> cases = {
        {{15, 0}, NumberBoard::index(1, 3)},
        {{-15, 0}, NumberBoard::index(1, 0)},
        {{0, 15}, NumberBoard::index(0, 1)},
        {{0, -15}, NumberBoard::index(3, 1)},
        {{14, 0}, -1},
        {{0, -14}, -1},
        {{14.9f, 3}, -1},
        {{-60, 14}, NumberBoard::index(1, 0)},
        {{20, 20}, NumberBoard::index(0, 1)},
        {{-20, -20}, NumberBoard::index(3, 1)},
        {{16, -15}, NumberBoard::index(1, 3)},
        {{0, 0}, -1},
    };
    const int start = NumberBoard::index(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.by.x << "," << c.by.y);
        scene()->removeAllChildren();
        NumberLayer* layer = openWith(boardText(oneTile(1, 1)));
        swipeBy(layer, c.by);
        if (c.landsOn < 0) {
            EXPECT_EQ(onlyTile(layer), start);
            EXPECT_FALSE(layer->isBusy());
            continue;
        }
        EXPECT_EQ(onlyTile(layer), c.landsOn);
        EXPECT_TRUE(layer->isBusy());
        advance(0.13);
        EXPECT_EQ(
            layer->getTile(NumberBoard::rowOf(c.landsOn), NumberBoard::columnOf(c.landsOn))->getPosition(),
            nPosition[c.landsOn]);
    }
}

TEST_F(NumberLayerTest, KeysSlideAsSwipesDoAndAMoveHoldsTheNextForItsSpawn) {
    struct Case {
        KeyCode key;
        int landsOn;
    };
    const std::vector<Case> cases = {
        {KeyCode::LEFT_ARROW, NumberBoard::index(1, 0)},  {KeyCode::KEY_A, NumberBoard::index(1, 0)},
        {KeyCode::RIGHT_ARROW, NumberBoard::index(1, 3)}, {KeyCode::KEY_D, NumberBoard::index(1, 3)},
        {KeyCode::UP_ARROW, NumberBoard::index(0, 1)},    {KeyCode::KEY_W, NumberBoard::index(0, 1)},
        {KeyCode::DOWN_ARROW, NumberBoard::index(3, 1)},  {KeyCode::KEY_S, NumberBoard::index(3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        scene()->removeAllChildren();
        NumberLayer* layer = openWith(boardText(oneTile(1, 1)));
        pressKey(c.key);
        EXPECT_EQ(onlyTile(layer), c.landsOn);
    }

    // Within the 0.12 s of a move every other slide is ignored; then the new tile comes and is saved.
    scene()->removeAllChildren();
    NumberLayer* layer = openWith(boardText(oneTile(1, 1)));
    pressKey(KeyCode::LEFT_ARROW);  // one frame gone
    ASSERT_TRUE(layer->isBusy());
    step(5);
    pressKey(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(layer->getBoard().at(1, 0), 2);
    EXPECT_EQ(layer->getBoard().tileCount(), 1);
    EXPECT_EQ(nonZeroCells(stored()), 1);
    step(1);  // 7 frames: 0.117 s
    EXPECT_TRUE(layer->isBusy());
    step(1);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_EQ(layer->getBoard().tileCount(), 2);
    EXPECT_EQ(tilesOnBoard(layer), 2);
    EXPECT_EQ(stored(), layer->getBoard().save());
    pressKey(KeyCode::RIGHT_ARROW);  // taken now (wherever the new tile is, the row has room)
    EXPECT_EQ(layer->getBoard().at(1, 0), 0);

    // Back is not the page's: the main scene hears it and closes the page.
    int backs = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode key, Event*) { backs += key == KeyCode::BACK; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    pressBack();
    EXPECT_EQ(backs, 1);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(NumberLayerTest, ReachingTheAimPaysAHundredWithTheBoardFlysFiveCoinsAndRaisesItTo128) {
    std::vector<int> cells(16, 0);
    cells[0] = 32;
    cells[1] = 32;
    NumberLayer* layer = openWith(boardText(cells, 0, 40));
    AudioEngine::getInstance()->clearLog();
    pressKey(KeyCode::LEFT_ARROW);
    ASSERT_EQ(routes.coins.size(), 5u);
    EXPECT_EQ(routes.paid, std::vector<int>{-100});
    // The board that reached the aim is stored with the pay, before the new tile comes.
    EXPECT_EQ(tail(stored()), "0,104,128");
    const Vec2 aimInWorld =
        layer->getAimTile()->getParent()->convertToWorldSpace(layer->getAimTile()->getPosition());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(routes.coins[i].count, i);
        EXPECT_EQ(routes.coins[i].value, 0);  // paid already: they only show it
        EXPECT_EQ(routes.coins[i].from, aimInWorld);
    }
    EXPECT_EQ(effects("music/effect_getCoin.mp3"), 5);
    EXPECT_EQ(layer->getAimTile()->getNum(), 128);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "200");
    EXPECT_EQ(layer->getScoreLabel()->getString(), "104");
    advance(0.2);
    EXPECT_EQ(tail(stored()), "0,104,128");

    // A 64 now is below the aim and pays nothing.
    scene()->removeAllChildren();
    routes.coins.clear();
    routes.paid.clear();
    layer = openWith(boardText(cells, 0, 0, 128));
    pressKey(KeyCode::RIGHT_ARROW);
    EXPECT_TRUE(routes.coins.empty());
    EXPECT_TRUE(routes.paid.empty());
    EXPECT_EQ(layer->getAimTile()->getNum(), 128);
}

TEST_F(NumberLayerTest, AFullBoardWithoutAPairEndsTheGameAndReplayKeepsTheBest) {
    srand48(7);
    NumberLayer* layer = openWith(boardText(kNearlyOver, 3, 0));
    pressKey(KeyCode::LEFT_ARROW);
    advance(0.15);  // the spawn fills the freed cell
    ASSERT_EQ(layer->getBoard().tileCount(), 16);
    ASSERT_TRUE(layer->checkGameOver());
    host->messages.clear();
    pressKey(KeyCode::UP_ARROW);  // moves nothing
    EXPECT_TRUE(layer->getIsOver());
    Node* panel = layer->getChildByTag(NumberLayer::kOverPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 1);
    EXPECT_EQ(layer->getBestLabel()->getString(), "4");
    int records = 0;
    for (Node* child : scene()->getChildren())
        records += dynamic_cast<EffectLayerNewRecord*>(child) && child->getLocalZOrder() == MainZ::kEffect;
    EXPECT_EQ(records, 1);
    EXPECT_EQ(tail(stored()), "4,4,64");
    EXPECT_EQ(sent(HostMsg::kAnalytics, "Game_32"), 1);
    EXPECT_EQ(sent(HostMsg::kLocation, "QSLocationEveryBefore"), 1);
    EXPECT_EQ(sent(HostMsg::kLocation, "QSLocationEveryOver"), 0);
    advance(0.55);
    EXPECT_EQ(sent(HostMsg::kLocation, "QSLocationEveryOver"), 1);
    EXPECT_EQ(panel->getPosition(), centre(50));
    EXPECT_EQ(layer->getTopPanel()->getPosition(), centre());

    // Over: swipes and keys change nothing, and no second game over comes.
    const std::string over = layer->getBoard().save();
    swipeBy(layer, {0, -80});
    pressKey(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(layer->getBoard().save(), over);
    step(3);  // not even the refusal pulse
    EXPECT_EQ(layer->getTile(2, 2)->getTileBg()->getScaleX(), 1.0f);
    EXPECT_EQ(sent(HostMsg::kAnalytics, "Game_32"), 1);

    // The replay button, now down over the board.
    Node* replay = nullptr;
    for (Node* child : layer->getTopPanel()->getChildren())
        if (child->getPosition().x > 0 && dynamic_cast<SmartButton*>(child)) replay = child;
    ASSERT_NE(replay, nullptr);
    tap(replay->getParent()->convertToWorldSpace(replay->getPosition()));
    EXPECT_FALSE(layer->getIsOver());
    EXPECT_EQ(layer->getChildByTag(NumberLayer::kOverPanelTag), nullptr);
    EXPECT_EQ(nonZeroCells(stored()), 2);
    EXPECT_EQ(tail(stored()), "4,0,64");
    EXPECT_EQ(layer->getScoreLabel()->getString(), "0");
    EXPECT_EQ(layer->getBestLabel()->getString(), "4");
    advance(0.6);
    EXPECT_EQ(layer->getTopPanel()->getPosition(), centre(350));
}

TEST_F(NumberLayerTest, ASwipeThatMovesNothingWithAPairLeftOnlyPulses) {
    std::vector<int> cells = kNearlyOver;
    cells[0] = 4;  // no pair in a row: left moves nothing
    cells[4] = 4;  // but one in the first column
    NumberLayer* layer = openWith(boardText(cells, 0, 0));
    pressKey(KeyCode::LEFT_ARROW);
    EXPECT_FALSE(layer->getIsOver());
    EXPECT_FALSE(layer->isBusy());
    EXPECT_EQ(layer->getChildByTag(NumberLayer::kOverPanelTag), nullptr);
    advance(0.08);
    EXPECT_GT(layer->getTile(2, 2)->getTileBg()->getScaleX(), 1.0f);
    advance(0.2);
    EXPECT_EQ(layer->getTile(2, 2)->getTileBg()->getScaleX(), 1.0f);
}

TEST_F(NumberLayerTest, StoredGamesThatCannotBePlayedStartAgain) {
    struct Case {
        const char* name;
        std::string text;
        std::string best;
        int lines;  // on stderr: only damage is said
    };
    const std::vector<Case> cases = {
        {"absent", "", "0", 0},
        {"damaged", "2,2,2,", "0", 1},
        {"a lost game", boardText({2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2}, 900, 300, 256), "900", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene()->removeAllChildren();
        ::testing::internal::CaptureStderr();
        NumberLayer* layer = openWith(c.text);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.lines) << said;
        EXPECT_EQ(layer->getBoard().tileCount(), 2);
        EXPECT_EQ(tilesOnBoard(layer), 2);
        EXPECT_EQ(layer->getBestLabel()->getString(), c.best);
        EXPECT_EQ(layer->getScoreLabel()->getString(), "0");
        EXPECT_EQ(layer->getAimTile()->getNum(), 64);
        EXPECT_EQ(tail(stored()), c.best + ",0,64");
    }
    // Numbers that are no tile's come back as 2s; the counters as stored.
    scene()->removeAllChildren();
    NumberLayer* layer = openWith(boardText({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, 50, 20, 256));
    EXPECT_EQ(layer->getTile(0, 0)->getNum(), 2);
    EXPECT_EQ(layer->getTile(3, 3)->getNum(), 2);
    EXPECT_EQ(layer->getBestLabel()->getString(), "50");
    EXPECT_EQ(layer->getScoreLabel()->getString(), "20");
    EXPECT_EQ(layer->getAimTile()->getNum(), 256);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "300");
}

TEST_F(NumberLayerTest, LeavingWithinASlideKeepsItsNewTile) {
    NumberLayer* layer = openWith(boardText(oneTile(1, 1)));
    pressKey(KeyCode::LEFT_ARROW);
    layer->toTowerPage();
    EXPECT_EQ(nonZeroCells(stored()), 2);
    NumberLayer* again = open();
    EXPECT_EQ(again->getBoard().tileCount(), 2);
    EXPECT_EQ(again->getBoard().at(1, 0), 2);
    EXPECT_FALSE(again->isBusy());
}

// The real main scene: the home page's button opens the page, a reward lands in the purse, and Back leaves.
class NumberPageInTheGameTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        MainRoutes::install(nullptr);
        loadGameImages();
        config = Config::getInstance();
        config->gameState = kStateNoGame;
        config->coinCount = 1000;
        main = MainScene::getInstance();
        scene()->addChild(main);
        advance(2.5);  // the home page and its mini-game button
    }
    void TearDown() override { MiniGameFixture::TearDown(); }
    Config* config = nullptr;
    MainScene* main = nullptr;
};

TEST_F(NumberPageInTheGameTest, OpenedFromTheHomePagePaysIntoThePurseAndBackLeaves) {
    std::vector<int> cells(16, 0);
    cells[0] = 32;
    cells[1] = 32;
    storeGame(boardText(cells));
    Node* button = main->getGameLayer()->getMiniGameButton();
    ASSERT_NE(button, nullptr);
    tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    NumberLayer* layer = main->getNumberLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), main);
    EXPECT_EQ(layer->getLocalZOrder(), MainZ::kNumberGame);
    EXPECT_FALSE(main->getGameLayer()->isVisible());
    advance(0.6);
    pressKey(KeyCode::LEFT_ARROW);
    EXPECT_EQ(layer->getBoard().at(0, 0), 64);
    advance(4);  // the five coins fly to the purse
    EXPECT_EQ(config->coinCount, 1100);

    pressBack();
    EXPECT_EQ(main->getNumberLayer(), nullptr);
    EXPECT_EQ(tail(stored()), "0,64,128");
    advance(1);
    EXPECT_TRUE(main->getGameLayer()->isVisible());
    EXPECT_EQ(MusicHelper::getInstance()->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(NumberPageInTheGameTest, AimsThatTheTowerGameHasBadgesForPayWithTheFlyingCoinsAlone) {
    // 300 and 2000 are the amounts the tower game greets with "tag_300.png" and "tag_2000.png".
    struct Case {
        int aim, coins;
        const char* badge;
    };
    for (const Case& c : {Case{256, 300, "images/tag_300.png"}, Case{4096, 2000, "images/tag_2000.png"}}) {
        std::vector<int> cells(16, 0);
        cells[0] = cells[1] = c.aim / 2;
        storeGame(boardText(cells, 0, 0, c.aim));
        Node* button = main->getGameLayer()->getMiniGameButton();
        ASSERT_NE(button, nullptr);
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        ASSERT_NE(main->getNumberLayer(), nullptr);
        advance(0.6);
        const int before = config->coinCount;
        pressKey(KeyCode::LEFT_ARROW);
        Texture2D* badge = TextureCache::getInstance()->addImage(c.badge);
        ASSERT_NE(badge, nullptr);
        int framesShown = 0;
        for (int frame = 0; frame < 150; ++frame) {  // the badge would show within its 1.5 s
            for (Node* child : main->getChildren()) {
                auto* sprite = dynamic_cast<Sprite*>(child);
                framesShown += sprite && sprite->getTexture() == badge;
            }
            step();
        }
        EXPECT_EQ(framesShown, 0) << c.aim;
        advance(3);
        EXPECT_EQ(config->coinCount, before + c.coins) << c.aim;
        pressBack();
        advance(1);
    }
}

// At the end of a game the back arrow comes down over the home page's mini-game button: the second tap of
// a double tap on it must not open the page again from the home page that has just come back.
TEST_F(NumberPageInTheGameTest, ADoubleTapOnTheBackArrowAtTheEndLeavesThePageForGood) {
    srand48(7);
    storeGame(boardText(kNearlyOver, 3, 0));
    Node* button = main->getGameLayer()->getMiniGameButton();
    ASSERT_NE(button, nullptr);
    const Vec2 miniGame = button->getParent()->convertToWorldSpace(button->getPosition());
    tap(miniGame);
    NumberLayer* layer = main->getNumberLayer();
    ASSERT_NE(layer, nullptr);
    advance(0.6);
    pressKey(KeyCode::LEFT_ARROW);
    advance(0.15);
    pressKey(KeyCode::UP_ARROW);
    ASSERT_TRUE(layer->getIsOver());
    advance(0.6);  // the top panel is down over the board
    Node* back = nullptr;
    for (Node* child : layer->getTopPanel()->getChildren())
        if (child->getPositionX() < 0 && dynamic_cast<SmartButton*>(child)) back = child;
    ASSERT_NE(back, nullptr);
    const Vec2 arrow = back->getParent()->convertToWorldSpace(back->getPosition());
    const Rect below = button->getChildren().back()->getBoundingBox();
    ASSERT_TRUE(below.containsPoint(button->convertToNodeSpace(arrow)));

    tap(arrow);
    ASSERT_EQ(main->getNumberLayer(), nullptr);
    step(4);
    tap(arrow);
    EXPECT_EQ(main->getNumberLayer(), nullptr);
    // Once the home page has settled, its button opens the page as before.
    advance(0.5);
    tap(miniGame);
    EXPECT_NE(main->getNumberLayer(), nullptr);
}

// The purse, and its "+", stay on the page: the get-coins dialog opens over it, and Back closes that first.
TEST_F(NumberPageInTheGameTest, TheGetCoinsDialogOverThePageHoldsItsKeysAndBackClosesItFirst) {
    Node* button = main->getGameLayer()->getMiniGameButton();
    ASSERT_NE(button, nullptr);
    tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    ASSERT_NE(main->getNumberLayer(), nullptr);
    advance(0.6);
    SmartButton* plus = main->getMenuLayer()->getCoinWidget()->getAddButton();
    tap(plus->getParent()->convertToWorldSpace(plus->getPosition()));
    advance(1.0);
    ASSERT_NE(main->getMenuLayer()->getChildByTag(MenuTag::kStuff), nullptr);
    // Under the dialog the board stands still: its keys are not the page's.
    const std::string board = main->getNumberLayer()->getBoard().save();
    for (KeyCode key : {KeyCode::LEFT_ARROW, KeyCode::UP_ARROW, KeyCode::RIGHT_ARROW, KeyCode::DOWN_ARROW})
        pressKey(key);
    EXPECT_EQ(main->getNumberLayer()->getBoard().save(), board);

    pressBack();
    advance(0.5);
    EXPECT_EQ(main->getMenuLayer()->getChildByTag(MenuTag::kStuff), nullptr);
    EXPECT_NE(main->getNumberLayer(), nullptr);
    pressBack();
    EXPECT_EQ(main->getNumberLayer(), nullptr);
}

}  // namespace
}  // namespace vt::testing

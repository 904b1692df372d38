// The mini-game played for many moves through its keys on the real main scene, leaving and coming back
// after each lost game (VT_FAULT_MOVES, default 500; scripts/faults plays 10,000, the sanitizer tree shows
// what leaks or overflows). The purse only grows, by the aims' rewards, and the stored board always reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "faults/FaultRun.h"
#include "faults/MainSceneFixture.h"
#include "game/GameLayer.h"
#include "minigame/NumberBoard.h"
#include "minigame/NumberLayer.h"

namespace {

class MiniGameSoakTest : public vt::testing::MainSceneFixture {
protected:
    NumberLayer* open() {
        vt::Node* button = MainScene::getInstance()->getGameLayer()->getMiniGameButton();
        if (!button) return nullptr;
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        advance(0.6);
        return MainScene::getInstance()->getNumberLayer();
    }
};

TEST_F(MiniGameSoakTest, ThousandsOfMovesPayOnlyTheAimsAndKeepABoardThatReads) {
    const int moves = vt::testing::faultCount("MOVES", 500);
    srand48(11);
    std::mt19937 random(11);
    const vt::KeyCode keys[] = {vt::KeyCode::LEFT_ARROW, vt::KeyCode::UP_ARROW, vt::KeyCode::RIGHT_ARROW,
                                vt::KeyCode::DOWN_ARROW};
    advance(2.5);  // the home page
    NumberLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    Config* config = Config::getInstance();
    const int startCoins = config->coinCount;
    int games = 1, largest = 0, lastCoins = startCoins;
    for (int move = 0; move < moves; ++move) {
        pressKey(keys[std::uniform_int_distribution<int>(0, 3)(random)]);
        for (int frame = 0; frame < 60 && layer->isBusy(); ++frame) step();
        ASSERT_FALSE(layer->isBusy()) << "move " << move << " never ended";
        ASSERT_GE(config->coinCount, lastCoins) << "move " << move << " took coins";
        lastCoins = config->coinCount;
        for (int cell = 0; cell < NumberBoard::kCells; ++cell)
            largest = std::max(largest, layer->getBoard().at(cell));
        if (layer->getIsOver()) {
            // Lost: leave, and the stored game starts again when the page opens.
            pressBack();
            advance(1.5);
            layer = open();
            ASSERT_NE(layer, nullptr) << "the mini-game did not open again after game " << games;
            ASSERT_FALSE(layer->getIsOver());
            ++games;
        }
    }
    advance(4);  // the last coins land
    NumberBoard stored;
    EXPECT_NE(stored.load(vt::KeyValueStore::getInstance()->getStringForKey(NumberLayer::kStoreKey)),
              NumberBoard::Loaded::Fresh)
        << "the stored board does not read";
    std::printf("moves %d in %d games: largest tile %d, coins paid %d, best %d\n", moves, games, largest,
                config->coinCount - startCoins, layer->getBoard().getBest());
}

}  // namespace

// Values that change together reach the store in one commit, so a kill between them cannot keep one
// without the other: buying a house style on the home page pays and unlocks in the same commit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "faults/MainSceneFixture.h"
#include "game/GameLayer.h"
#include "minigame/NumberLayer.h"

namespace {

using Entries = vt::KeyValueStore::Entries;

class WrittenTogetherTest : public vt::testing::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        vt::KeyValueStore::setCommitObserver([this](bool written, const Entries& entries) {
            if (written) commits.push_back(entries);
        });
    }
    void TearDown() override {
        vt::KeyValueStore::setCommitObserver(nullptr);
        MainSceneFixture::TearDown();
    }

    std::vector<Entries> commits;
};

TEST_F(WrittenTogetherTest, BuyingAStylePaysAndUnlocksInOneCommit) {
    advance(2.5);  // the home page
    // The carousel swiped on to the second style, as a finger does it, then its lock tapped.
    touchDown({540, 240});
    for (int i = 1; i <= 18; ++i) {
        touchMove({540 - i * 25.0f, 240});
        step();
    }
    touchUp({100, 240});
    advance(1.5);
    ASSERT_EQ(Config::getInstance()->houseType, 1);
    vt::ui::Button* lock = MainScene::getInstance()->getGameLayer()->getLockButton();
    ASSERT_NE(lock, nullptr);
    commits.clear();
    tap(lock->getParent()->convertToWorldSpace(lock->getPosition()));
    ASSERT_EQ(Config::getInstance()->coinCount, 500);
    EXPECT_EQ(Config::getInstance()->getHouseLockCoin(1), 0);
    ASSERT_FALSE(commits.empty());
    const Entries& paid = commits.front();
    EXPECT_TRUE(paid.count("Zuzez7")) << "the first commit is not the price";
    EXPECT_TRUE(paid.count("Zuzez17")) << "the price was committed without the style";
}

TEST_F(WrittenTogetherTest, TheMiniGamesAimPaysInTheCommitThatStoresTheBoardReachingIt) {
    std::string board = "32,32";
    for (int i = 2; i < 16; ++i) board += ",0";
    vt::KeyValueStore::getInstance()->setStringForKey(NumberLayer::kStoreKey, board + ",0,0,64");
    advance(2.5);  // the home page
    vt::Node* button = MainScene::getInstance()->getGameLayer()->getMiniGameButton();
    ASSERT_NE(button, nullptr);
    tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    advance(0.6);
    commits.clear();
    pressKey(vt::KeyCode::LEFT_ARROW);
    advance(4);  // the new tile, the five coins landing
    EXPECT_EQ(Config::getInstance()->coinCount, 1600);
    const Entries* reached = nullptr;
    for (const Entries& entries : commits)
        if (entries.count(NumberLayer::kStoreKey) && entries.at(NumberLayer::kStoreKey)->ends_with(",128")) {
            reached = &entries;
            break;
        }
    ASSERT_NE(reached, nullptr) << "the board reaching the aim was never stored";
    ASSERT_TRUE(reached->count("Zuzez7")) << "the board reaching the aim was stored without its pay";
    EXPECT_EQ(*reached->at("Zuzez7"), vt::KeyValueStore::getInstance()->getStringForKey("Zuzez7"))
        << "the purse changed again after the reward";
}

}  // namespace

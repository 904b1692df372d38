// A round of the whole game: floors dropped by taps onto the tower, props bought from the HUD's buttons
// at their prices or refused for too few coins, and the power bar's gift of five floors.
#include <cmath>
#include <string>

#include "app/MainScene.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/BoxSprite.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "hud/BarWidget.h"
#include "hud/CoinWidget.h"
#include "hud/MenuLayer.h"
#include "hud/NumWidget.h"
#include "hud/PauseWidget.h"
#include "scenery/BackGroundLayer.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/SmartButton.h"

namespace vt::testing {
namespace {

class PropsRoundTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(dataDir.path());
        RecordingBridge::install();
        loadFreshGame();
        MusicHelper::getInstance()->setEffectSwitch(true);
        main = MainScene::getInstance();
        scene()->addChild(main);
        game = main->getGameLayer();
        menu = main->getMenuLayer();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        freeFreshGame();
    }

    static Config* config() { return Config::getInstance(); }
    int state() const { return config()->gameState; }

    // The player's way in: the guest button on the home page, then Back closes the options panel.
    void startRound() {
        advance(3.0);
        tapOn(main->getBackGroundLayer()->getGuestButton());
        advance(1.5);
        pressBack();
        advance(1.0);
        ASSERT_EQ(state(), kStateStarting);
    }

    static Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    // Taps when the hanging floor passes right over the tower's top, then waits until the tower stands
    // and the crane swings again (gifts included).
    void dropOnTop() {
        tapOverTop();
        for (int frame = 0; frame < 600 && state() != kStateSwinging; ++frame) step();
        ASSERT_EQ(state(), kStateSwinging);
        advance(2.0);  // the reward's coins have landed
    }
    void tapOverTop() {
        ClipWidget* crane = game->getCrane();
        float previous = NAN;
        bool dropped = false;
        for (int frame = 0; frame < 600 && !dropped; ++frame) {
            step();
            if ((state() != kStateStarting && state() != kStateSwinging) || !crane->hangingBlock) {
                previous = NAN;
                continue;
            }
            BoxSprite* top = game->getTopFloor();
            const float target = worldOf(top ? static_cast<Node*>(top) : game->getBase()).x;
            const float x = worldOf(crane->hangingBlock).x;
            if (!std::isnan(previous) && (previous - target) * (x - target) <= 0) {
                const int floors = game->getTowerCount();
                tap({320, 400});
                dropped = game->getTowerCount() == floors + 1;
            }
            previous = x;
        }
        ASSERT_TRUE(dropped) << "the crane never came over the tower";
    }
    // Drops floors until one fills the power bar; returns at the fill, while the bar celebrates.
    void dropUntilTheBarFills() {
        BarWidget* bar = menu->getBarWidget();
        for (int drops = 0; drops < 10; ++drops) {
            tapOverTop();
            const float fill = bar->getMaxPower();  // after the round's first tap restarted the bar
            for (int frame = 0; frame < 600 && state() != kStateSwinging; ++frame) {
                step();
                if (bar->getMaxPower() > fill) return;
            }
            advance(2.0);
        }
        FAIL() << "the bar never filled";
    }

    void tapOn(Node* node) {
        ASSERT_NE(node, nullptr);
        const Size s = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    void setCoins(int coins) {
        config()->setCoinCount(coins);
        menu->getCoinWidget()->useCoin(0);  // the purse shows it
    }
    static int played(const std::string& effect) {
        int n = 0;
        for (const auto& line : AudioEngine::getInstance()->getLog())
            n += line.find("playEffect") != std::string::npos && line.find(effect) != std::string::npos;
        return n;
    }
    int slowBadges() const {
        int n = 0;
        for (Node* child : menu->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child))
                n += sprite->getTexture() && sprite->getTexture()->getKey() == "images/slowx3.png";
        return n;
    }
    std::string purseText() const { return menu->getCoinWidget()->getCountLabel()->getString(); }

    TempDir dataDir{"vt-round"};
    MainScene* main = nullptr;  // the scene keeps it
    GameLayer* game = nullptr;
    MenuLayer* menu = nullptr;
};

TEST_F(PropsRoundTest, PropsFromTheHudCostTheirPriceAndAreRefusedForTooFewCoins) {
    startRound();
    for (int i = 0; i < 2; ++i) dropOnTop();
    ASSERT_FALSE(game->getTopFloor()->isFirm());

    enum Prop { kAim, kWing, kFirm, kSlow };
    struct Case {
        Prop prop;
        const char* name;
        int price;
        bool enough;
        bool newFloor;  // a glued top floor refuses both the wing and the firm: drop another first
    };
    // Refusals first, then each prop bought with exactly its price.
    const Case cases[] = {
        {kAim, "aim", 200, false, false},   {kWing, "wing", 400, false, false},
        {kFirm, "firm", 600, false, false}, {kSlow, "slow", 900, false, false},
        {kAim, "aim", 200, true, false},    {kSlow, "slow", 900, true, false},
        {kFirm, "firm", 600, true, false},  {kWing, "wing", 400, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.enough ? " with its price" : " one coin short"));
        if (c.newFloor) dropOnTop();
        ASSERT_FALSE(game->getTopFloor()->isFirm());
        ASSERT_EQ(state(), kStateSwinging);
        setCoins(c.enough ? c.price : c.price - 1);
        const int floors = game->getTowerCount();
        const int badgesBefore = slowBadges();
        AudioEngine::getInstance()->clearLog();

        SmartButton* buttons[] = {menu->getAimButton(), menu->getWingButton(), menu->getFirmButton(),
                                  menu->getSlowButton()};
        tapOn(buttons[c.prop]);

        EXPECT_EQ(game->getTowerCount(), floors) << "the button takes the tap, no floor drops";
        EXPECT_EQ(config()->coinCount, c.enough ? 0 : c.price - 1);
        EXPECT_EQ(purseText(), c.enough ? "0" : std::to_string(c.price - 1));
        // The slow-down sounds the button only when it is refused; the others always do.
        EXPECT_EQ(played("effect_button"), c.prop == kSlow && c.enough ? 0 : 1);
        switch (c.prop) {
            case kAim:
                EXPECT_EQ(game->getAimMarker() != nullptr, c.enough);
                break;
            case kWing:
                EXPECT_EQ(state() == kStateWing, c.enough);
                EXPECT_EQ(played("effect_wings"), c.enough ? 1 : 0);
                advance(3.0);  // carried, hovering, down again
                EXPECT_EQ(game->getTopFloor()->isFirm(), c.enough)
                    << "a carried floor is glued where it lands";
                break;
            case kFirm:
                advance(0.4);
                EXPECT_EQ(game->getTopFloor()->isFirm(), c.enough);
                EXPECT_EQ(played("effect_firm"), c.enough ? 1 : 0);
                break;
            case kSlow:
                EXPECT_EQ(slowBadges(), badgesBefore + (c.enough ? 1 : 0));
                break;
        }
        EXPECT_EQ(state(), kStateSwinging);
        advance(1.0);
    }
}

TEST_F(PropsRoundTest, AFullPowerBarGivesFiveFloorsAndTheRewardsReachTheStoredPurse) {
    setCoins(0);
    startRound();
    int dropped = 0, giftAt = -1, floorsBefore = 0;
    while (giftAt < 0 && dropped < 10) {
        const int towerBefore = game->getTowerCount();
        dropOnTop();
        ++dropped;
        // The placement that fills the bar is followed by the five gift floors.
        if (game->getTowerCount() > towerBefore + 1) giftAt = dropped, floorsBefore = towerBefore;
    }
    ASSERT_GT(giftAt, 0) << "the bar never filled";
    EXPECT_LE(giftAt, 10) << "ten plain floors fill it at the latest";
    EXPECT_EQ(game->getTowerCount(), floorsBefore + 1 + 5);
    EXPECT_EQ(config()->score, game->getTowerCount());
    EXPECT_EQ(menu->getNumWidget()->getLastNum(), config()->score) << "the counter follows the gift's scroll";
    EXPECT_EQ(menu->getBarWidget()->getMaxPower(), 18) << "the next fill needs 18";
    EXPECT_TRUE(game->getCrane()->moving);
    for (int i = 0; i < game->getTowerCount(); ++i)
        EXPECT_NE(game->getFloor(i)->getTag(), FloorTag::kBrought) << i;

    // Every reward went into the purse and the store.
    const int coins = config()->coinCount;
    EXPECT_GE(coins, 6 * giftAt);
    EXPECT_EQ(purseText(), std::to_string(coins));
    MainScene::FreeInstance();
    Config::FreeInstance();
    KeyValueStore::closeInstance();
    Config::getInstance()->loadDate();
    EXPECT_EQ(Config::getInstance()->coinCount, coins);
}

TEST_F(PropsRoundTest, AGiftDueWhileThePlayerPausesOrLeavesIsGivenOnceOrNotAtAll) {
    struct Case {
        const char* name;
        bool home;  // from the pause dialog, else resumed 2 s later
    };
    for (const Case& c : {Case{"paused and resumed", false}, Case{"paused and gone home", true}}) {
        SCOPED_TRACE(c.name);
        startRound();
        dropUntilTheBarFills();
        ASSERT_TRUE(state() == kStateFalling) << "the placement waits for the bar";
        const int floors = game->getTowerCount();
        const int rewardedCoins = config()->coinCount;
        advance(0.1);
        tapOn(menu->getPauseButton());
        ASSERT_EQ(state(), kStatePaused);
        Node* pause = menu->getChildByTag(MenuTag::kPause);
        ASSERT_NE(pause, nullptr);
        if (c.home) {
            advance(0.6);  // the dialog is up; the bar gives its gift after the player has gone
            tapOn(pause->getChildByTag(PauseWidget::kHomeTag));
            advance(8.0);
            EXPECT_EQ(state(), kStateNoGame);
            EXPECT_EQ(game->getTowerCount(), 0) << "no gift floors on the home page";
            continue;
        }
        advance(3.0);  // the bar gives its gift meanwhile
        EXPECT_EQ(game->getTowerCount(), floors + 5) << "the gift flies in under the pause dialog";
        EXPECT_EQ(state(), kStatePaused) << "and the game stays paused";
        tapOn(pause->getChildByTag(PauseWidget::kResumeTag));
        advance(8.0);
        EXPECT_EQ(state(), kStateSwinging);
        EXPECT_EQ(game->getTowerCount(), floors + 5);
        EXPECT_EQ(config()->score, floors + 5);
        EXPECT_EQ(menu->getBarWidget()->getPower(), 0) << "the placement is not judged again";
        EXPECT_GE(config()->coinCount, rewardedCoins);
        EXPECT_LE(config()->coinCount, rewardedCoins + 2 * 12) << "its coins come once";
        main->cb_gameGoHome();
        advance(3.0);
    }
}

}  // namespace
}  // namespace vt::testing

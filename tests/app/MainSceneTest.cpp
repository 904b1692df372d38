// The main scene's routes as the layers show them, its guards, the weather rule, the back key and the
// coin badges.
#include <algorithm>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/MainScene.h"
#include "bridge/HostCodes.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/GameLayer.h"
#include "hud/MenuLayer.h"
#include "hud/SoonWidget.h"
#include "minigame/NumberLayer.h"
#include "scenery/BackGroundLayer.h"
#include "scenery/EffectLayerTV.h"
#include "scenery/SkyMgr.h"
#include "support/EngineFixture.h"
#include "support/GameImages.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/VisibleHelper.h"

namespace {

class MainSceneTest : public vt::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::start(data.path().string());
        host = vt::testing::RecordingBridge::install();
        VisibleHelper::adaptScreen();
        vt::testing::loadGameImages();
        MusicHelper::getInstance()->setEffectSwitch(true);
        config = Config::getInstance();
        config->gameState = kStateNoGame;
        config->reliveCount = 0;
        config->score = 0;
        config->coinCount = 1000;
        main = MainScene::getInstance();
        scene()->addChild(main);
        clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameServices::end();
    }
    void clear() {
        vt::AudioEngine::getInstance()->clearLog();
        host->messages.clear();
    }
    int menuChildren(int tag) {
        int count = 0;
        for (vt::Node* child : main->getMenuLayer()->getChildren()) count += child->getTag() == tag;
        return count;
    }
    int timesHeard(const std::string& line) {
        int times = 0;
        for (const auto& l : vt::AudioEngine::getInstance()->getLog())
            times += l.find(line) != std::string::npos;
        return times;
    }
    bool heard(const std::string& line) { return timesHeard(line) > 0; }
    int rewinds() {
        int count = 0;
        for (vt::Node* child : main->getChildren()) count += dynamic_cast<EffectLayerTV*>(child) != nullptr;
        return count;
    }

    int badges(const char* image) {
        vt::Texture2D* texture = vt::TextureCache::getInstance()->getTextureForKey(image);
        int count = 0;
        for (vt::Node* child : main->getChildren())
            if (auto* sprite = dynamic_cast<vt::Sprite*>(child)) count += sprite->getTexture() == texture;
        return count;
    }

    vt::testing::TempDir data{"vt-main-scene"};
    vt::testing::RecordingBridge* host = nullptr;
    Config* config = nullptr;
    MainScene* main = nullptr;
};

TEST_F(MainSceneTest, LayersSitAtTheirZOrdersAndHomeComesOneSecondAfterSetUp) {
    EXPECT_EQ(main->getBackGroundLayer()->getLocalZOrder(), MainZ::kBackground);
    EXPECT_EQ(main->getGameLayer()->getLocalZOrder(), MainZ::kGame);
    EXPECT_EQ(main->getMenuLayer()->getLocalZOrder(), MainZ::kMenu);
    step(59);
    EXPECT_EQ(main->getBackGroundLayer()->getPlayButton(), nullptr);
    step(1);
    EXPECT_NE(main->getBackGroundLayer()->getPlayButton(), nullptr);  // the scenery built its home page
    EXPECT_TRUE(heard("playEffect music/effect_logo.mp3"));
    for (int tag = 256; tag <= 259; ++tag) EXPECT_NE(main->getChildByTag(tag), nullptr) << tag;
    // The leaves fall for their delay plus six 1.5 s moves, then go.
    advance(2.2 + 9.0 + 0.1);
    for (int tag = 256; tag <= 259; ++tag) EXPECT_EQ(main->getChildByTag(tag), nullptr) << tag;
}

TEST_F(MainSceneTest, RoutesReachTheLayersInTheirOrder) {
    main->cb_gameOver();
    main->cb_gamePuase(false);
    main->cb_gamePuase(true);
    main->cb_gameSlow(2);
    main->toBuildPage();
    main->toBuildPage();  // a second one makes no second mini-game
    // The game layer hides while the mini-game is open; the HUD opens the pause dialog only for the pause
    // with its panel.
    EXPECT_FALSE(main->getGameLayer()->isVisible());
    EXPECT_EQ(menuChildren(MenuTag::kPause), 1);
    // The host hears of the game over at once, and again 0.9 s later, when the HUD has its dialog up.
    auto location = std::find_if(host->messages.begin(), host->messages.end(),
                                 [](const auto& m) { return m.first == HostMsg::kLocation; });
    ASSERT_NE(location, host->messages.end());
    EXPECT_EQ(location->second, "QSLocationOverBefore");
    advance(0.9);
    EXPECT_EQ(host->messages.back(),
              (std::pair<int, std::string>{HostMsg::kLocation, "QSLocationOverAfter"}));
    EXPECT_EQ(menuChildren(MenuTag::kGameOver), 1);
    int numberLayers = 0;
    for (vt::Node* child : main->getChildren()) numberLayers += dynamic_cast<NumberLayer*>(child) != nullptr;
    EXPECT_EQ(numberLayers, 1);
}

TEST_F(MainSceneTest, AFailureActsOnceAndARelivePlaysTheRewind) {
    config->gameState = kStateFalling;
    main->cb_gameFailed(1.0f);
    main->cb_gameFailed(1.0f);
    EXPECT_EQ(config->gameState, kStateFailed);
    EXPECT_EQ(timesHeard("effect_collapse.mp3"), 1);
    advance(0.6);  // the HUD's one offer of a continue
    EXPECT_EQ(menuChildren(MenuTag::kContinue), 1);
    main->getMenuLayer()->removeChildByTag(MenuTag::kContinue);

    config->gameState = kStateFalling;
    config->reliveCount = 1;
    main->cb_gameFailed(0.5f);
    main->cb_gameFailed(0.5f);
    EXPECT_EQ(config->gameState, kStateRelive);
    EXPECT_EQ(config->reliveCount, 0);
    EXPECT_EQ(rewinds(), 1);
    // While the rewind layer is up the game hears no tap; it leaves after 0.1 s + 0.6 s.
    int gameTouches = 0;
    auto* listener = vt::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](vt::Touch*, vt::Event*) { return ++gameTouches, true; };
    vt::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, main->getGameLayer());
    tap(VisibleHelper::getInstance()->center());
    EXPECT_EQ(gameTouches, 0);
    advance(0.75);
    EXPECT_EQ(rewinds(), 0);
    tap(VisibleHelper::getInstance()->center());
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(MainSceneTest, WeatherFollowsTheScore) {
    struct Case {
        int score;
        bool thunder, rain;
    };
    const std::vector<Case> cases = {
        {15, true, false}, {20, true, true}, {40, true, true}, {45, false, false}};
    for (const auto& c : cases) {
        config->score = c.score;
        main->cb_moving(-102, 0.5f);
        main->cb_moving(-102, 0.5f);
        step(30);
        EXPECT_EQ(main->getChildByTag(MainTag::kThunder) != nullptr, c.thunder) << c.score;
        EXPECT_EQ(main->getChildByTag(MainTag::kRain) != nullptr, c.rain) << c.score;
    }
    // The sky heard every move and follows at half speed.
    EXPECT_FLOAT_EQ(SkyMgr::getInstance()->getSkyOffset(), 51.0f * 2 * cases.size());
}

TEST_F(MainSceneTest, BackKeyPrecedence) {
    vt::Node* rating = vt::Node::create();
    main->addChild(rating, MainZ::kRateDialog, MainTag::kRateDialog);
    main->toBuildPage();
    clear();
    pressBack();  // only the rating dialog closes
    EXPECT_EQ(main->getChildByTag(MainTag::kRateDialog), nullptr);
    EXPECT_NE(main->getNumberLayer(), nullptr);
    EXPECT_TRUE(host->messages.empty());
    pressBack();  // then the mini-game goes and the game shows again
    EXPECT_EQ(main->getNumberLayer(), nullptr);
    advance(1);
    EXPECT_TRUE(main->getGameLayer()->isVisible());
    for (const auto& message : host->messages) EXPECT_NE(message.first, HostMsg::kBack);
    pressBack();  // then the HUD and the game have nothing to close, and the host is asked
    ASSERT_FALSE(host->messages.empty());
    EXPECT_EQ(host->messages.back(), (std::pair<int, std::string>{HostMsg::kBack, ""}));
}

TEST_F(MainSceneTest, DuringPlayBackGoesToTheHudBeforeTheGame) {
    // The floor-skip meter open over a swinging crane swallows Back; the game pauses only once it is gone.
    advance(1.1);  // past the home page's arrival
    SoonWidget* meter = SoonWidget::create(main->getMenuLayer(), [] {});
    ASSERT_NE(meter, nullptr);
    main->getMenuLayer()->addChild(meter);
    config->gameState = kStateSwinging;
    clear();
    pressBack();
    step();
    EXPECT_EQ(config->gameState, kStateSwinging);
    EXPECT_EQ(menuChildren(MenuTag::kSoonMeter), 1);
    EXPECT_EQ(menuChildren(MenuTag::kPause), 0);
    EXPECT_TRUE(host->messages.empty());
    main->getMenuLayer()->removeChildByTag(MenuTag::kSoonMeter);
    pressBack();
    EXPECT_EQ(config->gameState, kStatePaused);
    EXPECT_EQ(menuChildren(MenuTag::kPause), 1);
}

TEST_F(MainSceneTest, CoinBadgesAndSounds) {
    EXPECT_TRUE(main->cb_usingCoins(-300, false));
    EXPECT_FALSE(heard("effect_getCoin"));
    EXPECT_EQ(config->coinCount, 1300);
    main->cb_usingCoins(-300, true);
    EXPECT_EQ(badges("images/tag_300.png"), 1);
    step();
    EXPECT_TRUE(heard("playEffect music/effect_getCoin.mp3"));
    advance(2.2);  // bounce-in, a second, the fade, then it removes itself
    EXPECT_EQ(badges("images/tag_300.png"), 0);
    EXPECT_FALSE(main->cb_usingCoins(5000, true));
    EXPECT_EQ(config->coinCount, 1600);
}

TEST_F(MainSceneTest, LandingDipReturnsTheLayersHome) {
    vt::Vec2 home = main->getGameLayer()->getPosition();
    main->doDownAction();
    step(3);
    EXPECT_LT(main->getGameLayer()->getPositionY(), home.y);
    EXPECT_EQ(main->getMenuLayer()->getPosition(), home);
    step(6);
    EXPECT_NEAR(main->getGameLayer()->getPositionY(), home.y, 1e-4);
    EXPECT_NEAR(main->getBackGroundLayer()->getPositionY(), home.y, 1e-4);
}

}  // namespace

// The home page in the real main scene, driven by touches: the carousel's snap on release and its ends,
// the lock panel of a locked style and the play buttons it hides, buying a style with coins, the sky's
// cross-fade following the list, the mini-game button and the host messages of the page.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/MainScene.h"
#include "bridge/HostCodes.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/GameLayer.h"
#include "hud/MenuLayer.h"
#include "minigame/NumberLayer.h"
#include "scenery/BackGroundLayer.h"
#include "scenery/SkyMgr.h"
#include "support/EngineFixture.h"
#include "support/FreshGame.h"
#include "support/RecordingBridge.h"
#include "support/TempDir.h"
#include "ui/SmartButton.h"
#include "ui/VisibleHelper.h"

namespace vt::testing {
namespace {

constexpr float kItem = 440;

class HomePageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startFreshData(dataDir.path());
        host = RecordingBridge::install();
        config = loadFreshGame();
        MusicHelper::getInstance()->setEffectSwitch(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        freeFreshGame();
    }

    // The main scene with its home page up and the play buttons bounced in, on the given style.
    void openHome(int coins, int lastHouse = 0) {
        config->setCoinCount(coins);
        // The game stores only a style it has played, so an unlocked one.
        if (lastHouse > 0) config->setUnLockHouse(lastHouse);
        config->setLastHouse(lastHouse);
        config->houseType = lastHouse;
        main = MainScene::getInstance();
        scene()->addChild(main);
        advance(2.5);
        AudioEngine::getInstance()->clearLog();
        host->messages.clear();
    }
    GameLayer* game() const { return main->getGameLayer(); }
    BackGroundLayer* scenery() const { return main->getBackGroundLayer(); }

    // A finger on the carousel moves `left` units to the left (negative: to the right) over ten frames and
    // lets go; then the snap and the lock's bounce-in play out.
    void drag(float left) {
        const Vec2 from(VisibleHelper::getInstance()->getWidth() / 2, GameLayer::kGroundY + 110);
        touchDown(from);
        for (int i = 1; i <= 10; ++i) {
            touchMove(from - Vec2(left * i / 10, 0));
            step();
        }
        touchUp(from - Vec2(left, 0));
        step();
        advance(0.7);
    }
    static Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    static bool shows(Node* node, const std::string& image) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(image);
    }
    static std::string styled(const char* format, int style) {
        char name[64];
        std::snprintf(name, sizeof name, format, style);
        return name;
    }
    // The picture of a style's carousel item.
    Sprite* housePicture(int style) const {
        auto* view = dynamic_cast<ui::ImageView*>(
            game()->getHouseList()->getItem(style + 1)->getChildByTag(GameLayer::kImageTag));
        return view ? view->getRenderer() : nullptr;
    }
    std::string priceText() const {
        for (Node* child : game()->getPriceLayer()->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) return label->getString();
        return "";
    }
    bool priceShown() const {
        for (Node* child : game()->getPriceLayer()->getChildren())
            if (child->getOpacity() != 255) return false;
        return true;
    }
    bool priceHidden() const {
        for (Node* child : game()->getPriceLayer()->getChildren())
            if (child->getOpacity() != 0) return false;
        return true;
    }
    bool playButtonsShown() const {
        SmartButton* play = scenery()->getPlayButton();
        SmartButton* guest = scenery()->getGuestButton();
        return play->isEnabled() && guest->isEnabled() && play->getOpacity() == 255 &&
               guest->getOpacity() == 255;
    }
    bool playButtonsHidden() const {
        SmartButton* play = scenery()->getPlayButton();
        SmartButton* guest = scenery()->getGuestButton();
        return !play->isEnabled() && !guest->isEnabled() && play->getOpacity() == 0 &&
               guest->getOpacity() == 0;
    }
    int timesHeard(const std::string& line) const {
        int times = 0;
        for (const auto& l : AudioEngine::getInstance()->getLog()) times += l.find(line) != std::string::npos;
        return times;
    }

    TempDir dataDir{"vt-home"};
    RecordingBridge* host = nullptr;
    Config* config = nullptr;
    MainScene* main = nullptr;
};

// A third of an item (146.7 units) decides; one release moves one style at most; the ends hold.
TEST_F(HomePageTest, ReleasingTheCarouselSnapsToTheNearestStyle) {
    struct Case {
        int from;
        float left;
        int to;
    };
    const Case cases[] = {
        {1, 150, 2},  {1, 140, 1}, {1, -150, 0}, {1, -140, 1}, {2, 600, 3},  // past one item: still one
        {4, 300, 4},                                                         // the right end
        {0, -300, 0},                                                        // the left end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " dragged " + std::to_string(c.left));
        openHome(0, c.from);
        ASSERT_NEAR(game()->getHouseList()->getScrolledPercentHorizontal(), c.from * 25, 0.01);
        drag(c.left);
        EXPECT_EQ(config->houseType, c.to);
        EXPECT_NEAR(game()->getHouseList()->getScrolledPercentHorizontal(), c.to * 25, 0.01);
        // The current page's dot moved under the style.
        int currentDots = 0;
        for (Node* dot : game()->getPageDots()->getChildren())
            if (shows(dot, "images/p_current.png")) {
                ++currentDots;
                EXPECT_FLOAT_EQ(dot->getPositionX(), 40.0f * c.to - 80);
                EXPECT_FLOAT_EQ(dot->getScale(), 1.0f);
            }
        EXPECT_EQ(currentDots, 1);
        // The ground and the lowest sky show the style alone.
        SkyMgr* sky = SkyMgr::getInstance();
        EXPECT_TRUE(shows(sky->getHouseSky0(), styled("images/house%d_sky_0.png", c.to)));
        EXPECT_TRUE(shows(sky->getHouseFloor(), styled("images/house%d_floor.png", c.to)));
        EXPECT_EQ(sky->getHouseSky0()->getOpacity(), 255);
        EXPECT_EQ(sky->getHouseSky0Next()->getOpacity(), 0);
        MainScene::FreeInstance();
    }
}

// A screen taller than 9:16 puts the game layer off the origin; the sky follows the list alone.
TEST_F(HomePageTest, OnATallScreenTheSkyShowsTheChosenStyleAlone) {
    Director::getInstance()->getView()->setFrameSize(720, 1600);
    VisibleHelper::adaptScreen();
    openHome(0);
    ASSERT_GT(VisibleHelper::getInstance()->leftBottom().x, 0);
    SkyMgr* sky = SkyMgr::getInstance();
    for (int style : {1, 2}) {
        drag(200);
        ASSERT_EQ(config->houseType, style);
        EXPECT_TRUE(shows(sky->getHouseSky0(), styled("images/house%d_sky_0.png", style)));
        EXPECT_EQ(sky->getHouseSky0()->getOpacity(), 255);
        EXPECT_EQ(sky->getHouseFloorNext()->getOpacity(), 0);
        // The sky above the lowest, in view on such a screen, is the style's too.
        EXPECT_TRUE(shows(sky->getHouseSky1(), styled("images/house%d_sky_1.png", style)));
    }
}

TEST_F(HomePageTest, ALockedStyleHidesThePlayButtonsAndShowsItsPrice) {
    openHome(0);
    EXPECT_TRUE(playButtonsShown());
    EXPECT_TRUE(priceHidden());
    EXPECT_TRUE(shows(housePicture(0), "images/house0_0.png"));
    for (int style = 1; style <= 4; ++style)
        EXPECT_TRUE(shows(housePicture(style), styled("images/house%d_4.png", style))) << style;

    struct Step {
        float left;
        int style;
        const char* price;  // null: unlocked
    };
    const Step steps[] = {{200, 1, "1000"}, {200, 2, "2000"}, {-200, 1, "1000"}, {-200, 0, nullptr}};
    for (const Step& s : steps) {
        drag(s.left);
        ASSERT_EQ(config->houseType, s.style);
        ui::Button* lock = game()->getLockButton();
        if (s.price) {
            EXPECT_TRUE(playButtonsHidden()) << s.style;
            EXPECT_TRUE(priceShown()) << s.style;
            EXPECT_EQ(priceText(), s.price);
            EXPECT_TRUE(lock->isEnabled());
            EXPECT_NEAR(lock->getScale(), 1.0f, 1e-3);
            EXPECT_EQ(scenery()->getChildByTag(BackgroundTag::kBird)->getOpacity(), 0);
            // A hidden guest button takes no tap.
            tap(worldOf(scenery()->getGuestButton()));
            EXPECT_EQ(config->gameState, kStateNoGame);
        } else {
            EXPECT_TRUE(playButtonsShown());
            EXPECT_TRUE(priceHidden());
            EXPECT_FALSE(lock->isEnabled());
            EXPECT_FLOAT_EQ(lock->getScale(), 0.0f);
            EXPECT_EQ(scenery()->getChildByTag(BackgroundTag::kBird)->getOpacity(), 255);
        }
    }
}

// Style 2 costs 2000: one coin short shakes the price and takes nothing; the exact sum buys it.
TEST_F(HomePageTest, UnlockingAStyleWithCoins) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case& c : {Case{1999, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.coins);
        openHome(c.coins);
        drag(200);
        drag(200);
        ASSERT_EQ(config->houseType, 2);
        ui::Button* lock = game()->getLockButton();
        Node* price = game()->getPriceLayer();
        tap(worldOf(lock));
        EXPECT_EQ(timesHeard("effect_button.mp3"), 1);
        advance(0.05);
        if (!c.bought) {
            EXPECT_GT(std::fabs(price->getPositionX()), 5.0f) << "the price shakes";
            advance(0.5);
            EXPECT_EQ(price->getPosition(), Vec2(0, 0));
            EXPECT_EQ(config->coinCount, 1999);
            EXPECT_EQ(config->getHouseLockCoin(2), 2000);
            EXPECT_TRUE(lock->isEnabled());
            EXPECT_TRUE(priceShown());
            EXPECT_TRUE(playButtonsHidden());
            EXPECT_TRUE(shows(housePicture(2), "images/house2_4.png"));
            MainScene::FreeInstance();
            continue;
        }
        EXPECT_EQ(config->coinCount, 0);
        EXPECT_EQ(config->getHouseLockCoin(2), 0);
        EXPECT_FALSE(lock->isEnabled());
        EXPECT_EQ(price->getPosition(), Vec2(0, 0));
        advance(0.3);  // 0.35 s: still locked-looking, the price gone
        EXPECT_TRUE(priceHidden());
        EXPECT_TRUE(shows(housePicture(2), "images/house2_4.png"));
        EXPECT_TRUE(playButtonsHidden());
        advance(0.2);  // 0.55 s: the house, the sound and the buttons
        EXPECT_TRUE(shows(housePicture(2), "images/house2_0.png"));
        EXPECT_EQ(timesHeard("effect_getCoin.mp3"), 1);
        advance(0.6);  // the lock has flown off, spun by 500 degrees
        EXPECT_EQ(lock->getPosition(), Vec2(300, -500));
        EXPECT_NEAR(lock->getRotation(), 500, 1e-3);
        EXPECT_TRUE(playButtonsShown());
        // The bought style is played: the guest button starts the round, and it becomes the last house.
        tap(worldOf(scenery()->getGuestButton()));
        advance(1.0);
        MainScene::getInstance()->cb_gameStart();
        EXPECT_EQ(config->getLastHouse(), 2);
        EXPECT_EQ(game()->getHouseList(), nullptr);
        EXPECT_TRUE(shows(SkyMgr::getInstance()->getHouseSky1(), "images/house2_sky_1.png"));
        EXPECT_TRUE(host->sent(HostMsg::kPlayShown));
    }
}

// A swipe to a locked style within the half second after buying keeps the bought house's new picture
// and the play buttons hidden.
TEST_F(HomePageTest, ASwipeRightAfterBuyingKeepsTheBoughtHouseAndHidesThePlayButtons) {
    openHome(5000);
    drag(200);
    tap(worldOf(game()->getLockButton()));
    ASSERT_EQ(config->getHouseLockCoin(1), 0);
    // Ten frames of drag and the release: well within the half second.
    const Vec2 from(VisibleHelper::getInstance()->getWidth() / 2, GameLayer::kGroundY + 110);
    touchDown(from);
    for (int i = 1; i <= 10; ++i) {
        touchMove(from - Vec2(20.0f * i, 0));
        step();
    }
    touchUp(from - Vec2(200, 0));
    advance(1.0);
    ASSERT_EQ(config->houseType, 2);
    EXPECT_TRUE(shows(housePicture(1), "images/house1_0.png"));
    EXPECT_TRUE(playButtonsHidden());
    EXPECT_EQ(priceText(), "2000");
}

// The carousel still moves under the pre-round options panel; a locked style there hides the panel, and
// a Back that closes it anyway starts the round with the last house, not the locked one.
TEST_F(HomePageTest, ALockedStyleChosenUnderTheOptionsPanelIsNotPlayed) {
    openHome(0);
    tap(worldOf(scenery()->getGuestButton()));
    advance(1.2);
    Node* options = main->getMenuLayer()->getChildByTag(MenuTag::kOptions);
    ASSERT_NE(options, nullptr);
    drag(200);
    ASSERT_EQ(config->houseType, 1);
    EXPECT_FLOAT_EQ(options->getScale(), 0.0f);
    pressBack();
    advance(1.0);
    EXPECT_EQ(config->gameState, kStateStarting);
    EXPECT_EQ(config->houseType, 0);
    EXPECT_EQ(config->getLastHouse(), 0);
    EXPECT_TRUE(shows(game()->getBase(), "images/house0_0.png"));
}

TEST_F(HomePageTest, TheMiniGameButtonOpensTheNumberGameAndTheHostHearsOfThePage) {
    config->setCoinCount(0);
    main = MainScene::getInstance();
    scene()->addChild(main);
    // Built with the game layer: the page and the analytics event go out at once.
    ASSERT_TRUE(host->sent(HostMsg::kHomeShown));
    auto analytics = [this](const char* event) {
        int n = 0;
        for (const auto& m : host->messages) n += m.first == HostMsg::kAnalytics && m.second == event;
        return n;
    };
    EXPECT_EQ(analytics("CityShow"), 1);

    Node* button = game()->getMiniGameButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->getScale(), 0.0f);
    advance(0.5 + 0.7);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-3);
    // The light turns 20 degrees a second; the button wobbles after 1.5 s of every 2.12 s loop.
    Node* light = button->getChildren()[0];
    const float turned = light->getRotation();
    advance(1.0);
    EXPECT_NEAR(light->getRotation() - turned, 20, 0.5);
    Node* face = button->getChildren()[1];
    bool wobbled = false;
    for (int frame = 0; frame < 130 && !wobbled; ++frame) {
        step();
        wobbled = std::fabs(face->getScaleX() - face->getScaleY()) > 0.1f;
    }
    EXPECT_TRUE(wobbled);

    host->messages.clear();
    tap(worldOf(face));
    EXPECT_EQ(analytics("CityClick"), 1);
    EXPECT_FALSE(game()->isVisible());
    int numberLayers = 0;
    for (Node* child : main->getChildren()) numberLayers += dynamic_cast<NumberLayer*>(child) != nullptr;
    EXPECT_EQ(numberLayers, 1);
    // The hidden carousel does not follow a finger on the number game.
    drag(300);
    EXPECT_EQ(config->houseType, 0);
}

}  // namespace
}  // namespace vt::testing

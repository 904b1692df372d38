/*
 * Holds the background, the tower game and the menu as three layers of one node and passes game
 * events on to those they concern. Events come in as cb_ calls, from the routes, host callbacks,
 * keys or the closures init() hands to the layers; some also set Config's gameState, which
 * cb_gameFailed reads back. Weather and other effects are added as children above the layers, and
 * for rain, thunder and the rating prompt a child's tag is the mark that one is already there. The
 * routes use the layers unchecked, so init() must have succeeded before the first event.
 */
#include "app/MainScene.h"

#include <new>

#include "app/ResourceCatalogue.h"
#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameLayer.h"
#include "host/InvokeCallback.h"
#include "hud/DialogFrame.h"
#include "hud/MenuLayer.h"
#include "hud/RateWidget.h"
#include "minigame/NumberLayer.h"
#include "scenery/BackGroundLayer.h"
#include "scenery/EffectCommon.h"
#include "scenery/EffectLayerRain.h"
#include "scenery/EffectLayerTV.h"
#include "scenery/EffectNodeShake.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
MainScene* instance = nullptr;
const char* const kLogoSound = "music/effect_logo.mp3";
const char* const kThunderSound = "music/effect_thunder.mp3";
const char* const kCoinSound = "music/effect_getCoin.mp3";

// The weather by score: thunder, then rain, through the storm's last score; the rain stops a little higher.
constexpr int kThunderFrom = 15;
constexpr int kRainFrom = 20;
constexpr int kStormUntil = 39;
constexpr int kRainStopsAt = 45;
// The rain's bottom edge above the visible area's.
constexpr float kRainAboveBottom = 160;

MusicHelper* music() {
    return MusicHelper::getInstance();
}
}  // namespace

// Builds the scene on the first call. When init() fails nothing is kept: this call returns null
// and the next one tries again. The pointer is still null while init() runs, so nothing called
// from there may come back here, or a second scene would be built.
MainScene* MainScene::getInstance() {
    if (!instance) {
        auto* scene = new (std::nothrow) MainScene();
        if (scene && scene->init()) {
            // The singleton keeps one reference for the whole run; the scene holding it adds another.
            instance = scene;
            MainRoutes::install(scene);
        } else {
            delete scene;
        }
    }
    return instance;
}

// For callers that only want to look, such as GameDigest: unlike getInstance() it never builds a
// scene, and returns null when there is none.
MainScene* MainScene::peekInstance() {
    return instance;
}

// The pointer and the routes are emptied before the node is taken apart, so that code running
// during the teardown finds no half-dead scene through peekInstance() or the routes.
// removeFromParent() gives up the parent's reference, release() the singleton's own.
void MainScene::FreeInstance() {
    if (!instance) return;
    MainScene* leaving = instance;
    instance = nullptr;
    MainRoutes::install(nullptr);
    // The closure set in init() captures this scene's pointer, so it has to go before the scene
    // does.
    Config::getInstance()->setShowRateDialog(nullptr);
    leaving->removeFromParent();
    leaving->release();
}

void MainScene::pauseRunningRound() {
    // The mini-game's page and the rating prompt lie over the game; while either is up, no pause
    // panel is opened beneath it.
    if (!instance || instance->numberLayer || instance->getChildByTag(MainTag::kRateDialog)) return;
    // As the Back key does: from the crane's first swing on, and not over a dialog that already holds it.
    if (instance->menuLayer->canPauseRound()) instance->cb_gamePuase(true);
}

// A node has one parent at a time: while the main scene still hangs in another Scene, the one
// returned here is empty.
Scene* MainScene::createScene() {
    Scene* scene = Scene::create();
    if (scene && getInstance() && !getInstance()->getParent()) scene->addChild(getInstance());
    return scene;
}

bool MainScene::init() {
    if (!Layer::init()) return false;
    backGroundLayer = BackGroundLayer::create();
    gameLayer = GameLayer::create();
    menuLayer = MenuLayer::create();
    if (!backGroundLayer || !gameLayer || !menuLayer) return false;

    Vec2 origin = VisibleHelper::getInstance()->leftBottom();
    backGroundLayer->setPosition(origin);
    gameLayer->setPosition(origin);
    menuLayer->setPosition(origin);
    addChild(backGroundLayer, MainZ::kBackground);
    addChild(gameLayer, MainZ::kGame);
    addChild(menuLayer, MainZ::kMenu);

    gameLayer->addTagFunc = [this](bool perfect, Vec2 at) { menuLayer->cb_addTag(perfect, at); };
    menuLayer->propsSoonFunc = [this](int floors, std::function<void()> then) {
        gameLayer->cb_propsSoon(floors, std::move(then));
    };
    menuLayer->propsAimFunc = [this] { gameLayer->cb_onPropsAim(); };
    menuLayer->propsFirmFunc = [this] { gameLayer->cb_onPropsFirm(); };
    menuLayer->propsWingFunc = [this] { gameLayer->cb_onPropsWing(); };
    menuLayer->propsSlowFunc = [this] { gameLayer->cb_onPropsSlow(); };
    // The scene is looked up when a reward arrives rather than captured here, so this closure
    // holds no pointer that could go stale. Without a scene it answers false.
    menuLayer->gameContinueFunc = [this] { gameLayer->cb_gameContinue(); };
    // Rewards that arrive by host callback are paid through the same route as every other coin change.
    InvokeCallback::getInstance()->setUsingCoinsFunc([](int amount, bool show) {
        MainScene* scene = MainScene::getInstance();
        return scene && scene->cb_usingCoins(amount, show);
    });

    // The host's rating request opens one prompt over everything but the effects.
    Config::getInstance()->setShowRateDialog([this] {
        if (getChildByTag(MainTag::kRateDialog)) return;
        if (RateWidget* rate = RateWidget::create()) addChild(rate, MainZ::kRateDialog);
    });

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    music()->playBackgroundMusic(ResourceCatalogue::musicName, true);
    // The home page comes up after one second, as long as the fade with which LoadingScene brings
    // this scene in.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { cb_gameHome(); })));
    return true;
}

// ---- routes ----------------------------------------------------------------------------------------------

void MainScene::cb_gameHome() {
    music()->setBackgroundMusicVolume(0.5f);
    backGroundLayer->cb_gameHome();
    gameLayer->cb_gameHome();
    menuLayer->cb_gameHome();
    music()->playEffect(kLogoSound);
    // The old leaves must be faded before the new ones are added: both use the same tags, so in
    // the other order the lookup could catch the new leaves and fade them at once.
    fadeOutLeaves(1.0f);
    startLeaves();
}

void MainScene::cb_gameBegin() {
    music()->setBackgroundMusicVolume(0.5f);
    backGroundLayer->cb_gameBegin();
    gameLayer->cb_gameBegin();
    menuLayer->cb_gameBegin();
    // Back to the origin init() gave the layers. A dip cut short in doDownAction, for one, leaves
    // its layer a few points low until this runs.
    Vec2 origin = VisibleHelper::getInstance()->leftBottom();
    backGroundLayer->setPosition(origin);
    menuLayer->setPosition(origin);
    gameLayer->setPosition(origin);
}

void MainScene::cb_gameStart() {
    gameLayer->cb_gameStart();
    fadeOutLeaves(5.0f);
}

void MainScene::cb_gamePlay() {
    backGroundLayer->cb_gamePlay();
    gameLayer->cb_gamePlay();
    menuLayer->cb_gamePlay();
}

// With showPanel false only the tower is paused and the menu is not told. cb_gameResume likewise
// goes to the game layer alone.
void MainScene::cb_gamePuase(bool showPanel) {
    gameLayer->cb_gamePuase();
    if (showPanel) menuLayer->cb_gamePuase();
}

void MainScene::cb_gameResume() {
    gameLayer->cb_gameResume();
}

// Either ends the round or rewinds it. In kStateRelive or kStateFailed the call is ignored, so a
// second report of one fall does not count again. With reliveCount at 0 or below the round is lost
// and the menu takes over; otherwise Config is switched to reliving and the rewind effect is laid
// on top.
void MainScene::cb_gameFailed(float rewindTime) {
    Config* config = Config::getInstance();
    if (config->gameState == kStateRelive || config->gameState == kStateFailed) return;
    if (config->reliveCount <= 0) {
        config->gameState = kStateFailed;
        menuLayer->cb_gameFailed();
        return;
    }
    config->setRelive();
    // The effect is made a tenth of a second longer than the rewind: a rewindTime of 1.5 gives
    // 1.6.
    if (EffectLayerTV* rewind = EffectLayerTV::create(rewindTime + 0.1f)) addChild(rewind, MainZ::kEffect);
}

void MainScene::cb_gameOver() {
    Config* config = Config::getInstance();
    // Set before the layers are called, so whatever they read from Config already says that no
    // round is on.
    config->gameState = kStateNoGame;
    stopRainAction();
    menuLayer->cb_gameOver();
    gameLayer->cb_gameOver();
    backGroundLayer->cb_gameOver();
    // Config closes the round in two halves: this one at once, after the layers have been told,
    // the other 0.9 s later as an action of this scene.
    config->gameOverBefore();
    runAction(Sequence::create(DelayTime::create(0.9f),
                               CallFunc::create([] { Config::getInstance()->gameOverAfter(); })));
}

// Goes through state, weather and layers in the order of cb_gameOver, but leaves out
// gameOverBefore() and gameOverAfter(), as cb_gameGoHome does too.
void MainScene::cb_gameReplay() {
    Config::getInstance()->gameState = kStateNoGame;
    stopRainAction();
    menuLayer->cb_gameReplay();
    gameLayer->cb_gameReplay();
    backGroundLayer->cb_gameReplay();
}

void MainScene::cb_gameGoHome() {
    Config::getInstance()->gameState = kStateNoGame;
    stopRainAction();
    menuLayer->cb_gameGoHome();
    gameLayer->cb_gameGoHome();
    backGroundLayer->cb_gameGoHome();
}

void MainScene::cb_gameSlow(int level) {
    gameLayer->cb_gameSlow(level);
    menuLayer->cb_gameSlow(level);
}

void MainScene::cb_gameGift(bool on) {
    gameLayer->cb_gameGift(on);
}

void MainScene::cb_moving(float distance, float duration) {
    backGroundLayer->cb_moving(distance, duration);
    gameLayer->cb_moving(distance, duration);
    menuLayer->cb_moving(distance, duration);
    // Scores 15 to 19 start thunder only, 20 to 39 rain as well. From 40 to 44 nothing new starts
    // but what is running goes on, and 45 ends both. This is run again at each move, which works
    // because the two starters return when their tagged node is already there.
    int score = Config::getInstance()->score;
    if (score >= kThunderFrom && score <= kStormUntil) doThunderAction();
    if (score >= kRainFrom && score <= kStormUntil) doRainAction();
    if (score >= kRainStopsAt) stopRainAction();
}

// The result is the menu layer's answer; show adds only the badge or the coin sound.
bool MainScene::cb_usingCoins(int amount, bool show) {
    if (show) showCoinBadge(amount);
    return menuLayer->cb_usingCoins(amount);
}

void MainScene::cb_addFlySoins(int count, Vec2 from, int value) {
    menuLayer->cb_addFlySoins(count, from, value);
}

void MainScene::btn_in() {
    backGroundLayer->btn_in();
    menuLayer->btn_in();
}

void MainScene::btn_out() {
    backGroundLayer->btn_out();
    menuLayer->btn_out();
}

void MainScene::toBuildPage() {
    gameLayer->toBuildPage();
    menuLayer->toBuildPage();
    backGroundLayer->toBuildPage();
    // numberLayer doubles as the flag that the mini-game's page is open: pauseRunningRound() and
    // the Back key test it. An open page is kept, not built twice.
    if (!numberLayer) {
        numberLayer = NumberLayer::create();
        if (numberLayer) {
            numberLayer->setPosition(VisibleHelper::getInstance()->leftBottom());
            addChild(numberLayer, MainZ::kNumberGame);
        }
    }
    cleanUnUsedTexture();
}

void MainScene::toTowerPage() {
    gameLayer->toTowerPage();
    menuLayer->toTowerPage();
    backGroundLayer->toTowerPage();
    if (numberLayer) {
        NumberLayer* leaving = numberLayer;
        // Emptied before the call, so that from here on the Back key and pauseRunningRound() take
        // the page for closed.
        numberLayer = nullptr;
        leaving->toTowerPage();
        // The home page is back at once, its buttons under the page's: the rest of a double tap is not
        // theirs.
        DialogFrame::settle(this);
    }
}

void MainScene::hide_list() {
    gameLayer->toGamePage();
    cleanUnUsedTexture();
}

// ---- screen effects ---------------------------------------------------------------------------------

LayerColor* MainScene::createFlash() {
    // Past every edge by the shake's reach, so a shake never uncovers the frame (and two flashes that
    // both cover it can be drawn as one).
    const vt::Size design = vt::Director::getInstance()->getWinSize();
    // Starts fully transparent, so the caller's fades decide when it shows. With a strength of 10
    // and a frame 640 wide it is 660 wide and runs from -10 to 650.
    LayerColor* flash = LayerColor::create({255, 255, 255, 0}, design.width + 2 * kShakeStrength,
                                           design.height + 2 * kShakeStrength);
    if (flash) flash->setPosition(-kShakeStrength, -kShakeStrength);
    return flash;
}

// The tag keeps it to one shake at a time. The flash has no tag: calls in quick succession lay
// flashes over one another, and each removes itself after 0.65 s.
void MainScene::doShakeAction() {
    stopActionByTag(kShakeActionTag);
    if (Action* shake = EffectNodeShake::create(0.4f, kShakeStrength)) {
        shake->setTag(kShakeActionTag);
        runAction(shake);
    }
    LayerColor* flash = createFlash();
    if (!flash) return;
    addChild(flash, MainZ::kEffect);
    flash->runAction(
        Sequence::create(FadeTo::create(0.2f, 200), FadeTo::create(0.45f, 0), RemoveSelf::create()));
}

void MainScene::doDownAction() {
    int n = vt::random(5, 8);
    // Both layers dip by the same n, but each needs an action of its own, since an action runs on
    // one node. The two moves cancel out: with n = 6, down 6 in 0.05 s and up 6 in 0.1 s.
    for (Node* layer : {static_cast<Node*>(gameLayer), static_cast<Node*>(backGroundLayer)}) {
        layer->stopActionByTag(kDownActionTag);
        Action* dip =
            Sequence::create(MoveBy::create(0.05f, {0, float(-n)}), MoveBy::create(0.1f, {0, float(n)}));
        dip->setTag(kDownActionTag);
        layer->runAction(dip);
    }
}

void MainScene::doRainAction() {
    if (getChildByTag(MainTag::kRain)) return;
    EffectLayerRain* rain = EffectLayerRain::create();
    if (!rain) return;
    rain->setTag(MainTag::kRain);
    rain->setPositionY(VisibleHelper::getInstance()->leftBottom().y + kRainAboveBottom);
    addChild(rain, MainZ::kEffect, MainTag::kRain);
}

void MainScene::doThunderAction() {
    if (getChildByTag(MainTag::kThunder)) return;
    LayerColor* flash = createFlash();
    if (!flash) return;
    addChild(flash, MainZ::kThunder, MainTag::kThunder);
    // Makes a new action at each call, because the sequence needs two and one action object cannot
    // stand in it twice.
    auto thunder = [] {
        return CallFunc::create([] { MusicHelper::getInstance()->playEffect(kThunderSound); });
    };
    // One pass lasts 9.4 s. The first clap sounds at 3.0 and its flash rises from 3.2 to 3.4 and
    // is gone at 3.7; the second sounds at 8.7 with its flash from 8.9 to 9.4. The next pass then
    // claps at 12.4.
    flash->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(3.0f), thunder(), DelayTime::create(0.2f), FadeTo::create(0.2f, 200),
        FadeTo::create(0.3f, 0), DelayTime::create(5.0f), thunder(), DelayTime::create(0.2f),
        FadeTo::create(0.2f, 200), FadeTo::create(0.3f, 0))));
}

// Rain fades for 0.3 s before it is removed and keeps its tag meanwhile, so doRainAction() starts
// no second one in that time. Thunder goes at once, and its endless sequence with it.
void MainScene::stopRainAction() {
    if (auto* rain = dynamic_cast<EffectLayerRain*>(getChildByTag(MainTag::kRain))) {
        rain->stopEffect();
        rain->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
    }
    if (Node* thunder = getChildByTag(MainTag::kThunder)) thunder->removeFromParentAndCleanup(true);
}

void MainScene::cleanUnUsedTexture() {
    // On a small screen the listed pictures stay in the cache.
    if (VisibleHelper::getInstance()->getIsSmallScreen()) return;
    for (const char* name : ResourceCatalogue::pathImageNames)
        TextureCache::getInstance()->removeTextureForKey(name);
}

void MainScene::fadeOutLeaves(float duration) {
    // Relies on the leaf tags being consecutive, as startLeaves() hands them out. The leaves only
    // turn invisible here; the last step of their own sequence removes them.
    for (int tag = MainTag::kFirstLeaf; tag <= MainTag::kLastLeaf; ++tag)
        if (Node* leaf = getChildByTag(tag)) leaf->runAction(FadeOut::create(duration));
}

void MainScene::startLeaves() {
    VisibleHelper* visible = VisibleHelper::getInstance();
    // The sideways swing is three fifths of the width and the start lies one fifth in from an
    // edge, so a leaf swings between the two fifth marks. With a width of 640 and the left edge at
    // 0, a right-hand leaf goes from 512 to 128 and back.
    float w = visible->getWidth(), d = 3 * w / 5;
    struct Leaf {
        const char* image;
        int tag;
        float delay;
        float firstStep;  // sideways direction of the first move
    };
    const Leaf leaves[] = {{"leaf_right.png", MainTag::kFirstLeaf, 1.0f, -1},
                           {"leaf_right.png", MainTag::kFirstLeaf + 1, 2.0f, -1},
                           {"leaf_left.png", MainTag::kFirstLeaf + 2, 1.2f, +1},
                           {"leaf_left.png", MainTag::kLastLeaf, 2.2f, +1}};
    // The falls grow from swing to swing. Together they make 1760 points in six moves of 1.5 s, so
    // a leaf is under way for 9 s after its delay.
    const float drops[] = {150, 170, 220, 300, 400, 520};
    for (const Leaf& leaf : leaves) {
        SmartSprite* sprite = SmartSprite::create(leaf.image);
        if (!sprite) continue;
        float half = sprite->getContentSize().height / 2;
        Vec2 start = leaf.firstStep < 0 ? Vec2(visible->rightTop().x - w / 5, visible->rightTop().y + half)
                                        : Vec2(visible->leftTop().x + w / 5, visible->leftTop().y + half);
        sprite->setPosition(start);
        addChild(sprite, MainZ::kEffect, leaf.tag);
        std::vector<FiniteTimeAction*> steps{DelayTime::create(leaf.delay)};
        float side = leaf.firstStep * d;
        for (float drop : drops) {
            steps.push_back(EaseInOut::create(MoveBy::create(1.5f, {side, -drop}), 1.5f));
            side = -side;
        }
        steps.push_back(RemoveSelf::create());
        sprite->runAction(Sequence::create(steps));
    }
}

void MainScene::showCoinBadge(int amount) {
    // Just these three prices have a badge picture. Another amount gets the coin sound alone, and
    // 0 passes in silence.
    const char* badge = amount == -300    ? "tag_300.png"
                        : amount == -500  ? "tag_500.png"
                        : amount == -2000 ? "tag_2000.png"
                                          : nullptr;
    if (!badge) {
        if (amount != 0) music()->playEffect(kCoinSound);
        return;
    }
    SmartSprite* sprite = SmartSprite::create(badge);
    if (!sprite) return;
    sprite->setPosition(VisibleHelper::getInstance()->center());
    // Scale 0 keeps the badge unseen through the delay below, until the bounce action shows it.
    // The sound is a step of the same sequence, so it waits as well: 1.5 s for -500, 1 s for
    // -2000, no wait for -300.
    sprite->setScale(0);
    addChild(sprite, MainZ::kEffect);
    float delay = amount == -500 ? 1.5f : amount == -2000 ? 1.0f : 0.0f;
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(CallFunc::create([] { MusicHelper::getInstance()->playEffect(kCoinSound); }));
    steps.push_back(EffectCommon::getBounceShowAction());
    steps.push_back(DelayTime::create(1.0f));
    steps.push_back(FadeOut::create(0.5f));
    steps.push_back(RemoveSelf::create());
    sprite->runAction(Sequence::create(steps));
}

// ---- back key ---------------------------------------------------------------------------------------

void MainScene::onKeyReleased(KeyCode key, Event*) {
    // M switches the sound whatever is open. Back is offered from the top down: rating prompt,
    // mini-game page, menu, tower, and last the host. The first to take it ends the search, so the
    // order of these checks must follow what lies over what.
    if (key == KeyCode::KEY_M) {
        menuLayer->switchAllSound();
        return;
    }
    if (key != KeyCode::BACK) return;
    // The prompt stays for a second while it closes; a Back meanwhile is still its own.
    if (Node* rate = getChildByTag(MainTag::kRateDialog)) {
        // Only a RateWidget can close itself; another node found under this tag is simply removed.
        if (auto* prompt = dynamic_cast<RateWidget*>(rate)) {
            prompt->close();
        } else {
            rate->removeFromParent();
        }
        return;
    }
    // The purse stays on the mini-game's page, so the get-coins dialog may be open over it: that is on top.
    if (numberLayer && !menuLayer->getChildByTag(MenuTag::kStuff)) {
        toTowerPage();
        return;
    }
    // True means the layer has used the key. The host hears of Back only when both layers decline.
    if (menuLayer->cb_onKeyBack()) return;
    if (gameLayer->cb_onKeyBack()) return;
    QuorBridge::getInstance()->invokeQuor(HostMsg::kBack, "");
}

/*
 * Holds the controls of a round and moves them on and off screen as the route callbacks arrive.
 * init parks them outside the edges; cb_gameBegin brings the options panel and the Facebook strip,
 * cb_gamePlay slides in the bar, pause button and props, and endRound slides these three back out
 * before the next page. Those slides are relative, so cb_gamePlay and endRound have to alternate.
 * Dialogs are children found by tag, which is how pausing, the Back key and the page switches know
 * what is up. Rewards become flying coins that report back to the purse.
 */
#include "hud/MenuLayer.h"

#include <climits>
#include <new>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "hud/BarWidget.h"
#include "hud/CoinWidget.h"
#include "hud/Coins.h"
#include "hud/ContinueWidget.h"
#include "hud/DialogFrame.h"
#include "hud/FbWidget.h"
#include "hud/NumWidget.h"
#include "hud/OptionalWidget.h"
#include "hud/OverWidget.h"
#include "hud/PauseWidget.h"
#include "hud/StuffWidget.h"
#include "hud/TagWidget.h"
#include "scenery/EffectCommon.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {

const char* const kButtonSound = "music/effect_button.mp3";
// kEndDelay must stay longer than kSlideTime: the controls need 0.5 s to leave, and the next page
// comes at 0.8 s.
constexpr float kSlideTime = 0.5f, kEndDelay = 0.8f, kFailDelay = 0.5f;
// Gaps around the controls.
constexpr float kEdge = 15, kPropGap = 20;
// Flying coins land this far left of the purse's right end, on its coin picture.
constexpr float kCoinLanding = 28;
// Handed to the purse as coinValue before a reward coin is launched, so 12 reward coins stand for
// 24.
constexpr int kCoinWorth = 2;

MusicHelper* music() {
    return MusicHelper::getInstance();
}

// A widget that could not be created is null here and is simply skipped. Each call needs a new
// action, since a running action belongs to one node.
void slide(Node* node, ActionInterval* move) {
    if (node) node->runAction(move);
}

SmartButton* imageButton(const char* image) {
    return SmartButton::create(image, "", "");
}

// The reward of one settled floor by the judgement and the speed bonus.
struct Reward {
    bool pointTag, speedTag;
    int slowLevel;  // 0: none
    int coins, power;
};

// The values follow the field order of Reward: point tag, speed tag, slow level, coins, power. A
// floor with neither bonus still pays 3 coins and 1 power.
Reward rewardFor(bool perfect, bool speed) {
    if (perfect && speed) return {true, true, 2, 12, 7};
    if (perfect) return {true, false, 1, 6, 4};
    if (speed) return {false, true, 1, 6, 4};
    return {false, false, 0, 3, 1};
}

}  // namespace

MenuLayer* MenuLayer::create() {
    return createWith(&MenuLayer::init);
}

MenuLayer::~MenuLayer() = default;

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    // Sized to the visible area with its anchor at the lower left, so the positions below count
    // from that corner.
    setContentSize({visible->getWidth(), visible->getHeight()});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    Size size = getContentSize();
    Config* config = Config::getInstance();

    musicButton = imageButton(config->getMusicSwitch() ? "music_1.png" : "music_0.png");
    effectButton = imageButton(config->getEffectSwitch() ? "effect_1.png" : "effect_0.png");
    barWidget = BarWidget::create();
    pauseButton = imageButton("puase_1.png");
    coinWidget = CoinWidget::create(config->coinCount, this);
    numWidget = NumWidget::create();
    aimButton = imageButton("btn_aim.png");
    wingButton = imageButton("btn_wing.png");
    firmButton = imageButton("btn_firm.png");
    slowButton = imageButton("btn_slow.png");
    // The buttons are required, because the layout reads their sizes without a test. The bar, the
    // purse and the score may be null, and later code checks for that.
    if (!musicButton || !effectButton || !pauseButton || !aimButton || !wingButton || !firmButton ||
        !slowButton)
        return false;

    // The sound switches slide in from the left edge.
    float wm = musicButton->getContentSize().width, we = effectButton->getContentSize().width;
    // Both switches start hidden and travel twice their width plus 30. With buttons 80 wide, music
    // goes from x = -40 to 150 and effect from -135 to 55, which leaves a gap of 15 between them.
    musicButton->setPosition(musicHome());
    effectButton->setPosition(effectHome());
    musicButton->runAction(Sequence::create(
        DelayTime::create(kSlideTime), EaseBackOut::create(MoveBy::create(kSlideTime, {2 * wm + 30, 0}))));
    effectButton->runAction(Sequence::create(
        DelayTime::create(kSlideTime), EaseBackOut::create(MoveBy::create(kSlideTime, {2 * we + 30, 0}))));
    musicButton->addClickEventListener([this](Ref*) { switchMusic(musicButton); });
    effectButton->addClickEventListener([this](Ref*) { switchEffect(effectButton); });
    addChild(musicButton);
    addChild(effectButton);

    // The bar and, left of it, the pause button wait off the left edge for the first tap.
    float wb = barWidget ? barWidget->getContentSize().width : 0;
    float wp = pauseButton->getContentSize().width;
    Vec2 barAt(-wb / 2, size.height - musicButton->getContentSize().height / 2 - kEdge);
    if (barWidget) {
        barWidget->setPosition(barAt);
        addChild(barWidget);
    }
    // Placed so that one shared travel brings both in. With a bar 200 wide and a button 60 wide
    // the travel is 290: the button's centre goes from -245 to 45 and the bar's from -100 to 190,
    // leaving 15 at the edge and 15 between them.
    pauseButton->setPosition(barAt - Vec2(wp / 2 + kEdge + wb / 2, 0));
    pauseButton->addClickEventListener([this](Ref*) {
        // In the half-second after a fall the button is still on screen: a pause opened then would lie
        // under the continue offer, and its resume would bring back a failed round that nothing ends.
        if (!canPauseRound()) return;
        music()->playEffect(kButtonSound);
        MainRoutes::get()->cb_gamePuase(true);
    });
    addChild(pauseButton);

    // The purse slides in from the right edge; the score hangs below it.
    float purseY = musicButton->getPositionY(), hc = 0;
    if (coinWidget) {
        float wc = coinWidget->getContentSize().width;
        hc = coinWidget->getContentSize().height;
        // Starts one width beyond the right edge and stops 20 inside it, in line with the score at
        // width - 20.
        coinWidget->setPosition(size.width + wc, purseY);
        addChild(coinWidget);
        coinWidget->runAction(Sequence::create(
            DelayTime::create(kSlideTime), EaseBackOut::create(MoveBy::create(kSlideTime, {-wc - 20, 0}))));
    }
    // Without a purse hc stays 0 and the score moves up into its place.
    Vec2 scoreAt(size.width - 20, purseY - hc - 20);
    if (numWidget) {
        numWidget->setPosition(scoreAt);
        addChild(numWidget);
    }

    // The prop column waits off the right edge for the first tap.
    Size prop = aimButton->getContentSize();
    // The aim button's size spaces the whole column. On a screen 640 wide with props 90 wide, x
    // goes from 685 to 575 when the round starts, so the column's right edge stops 20 inside the
    // screen.
    Vec2 at(size.width + prop.width / 2, scoreAt.y - prop.height - 30);
    struct Prop {
        SmartButton* button;
        // A pointer to the layer's member, not a copy: the click runs whatever handler is set at
        // that moment, even one assigned after init. An unset handler makes the click do nothing.
        std::function<void()>* func;
    };
    for (Prop p : {Prop{aimButton, &propsAimFunc}, Prop{wingButton, &propsWingFunc},
                   Prop{firmButton, &propsFirmFunc}, Prop{slowButton, &propsSlowFunc}}) {
        p.button->setPosition(at);
        at -= Vec2(0, prop.height + 25);
        // The game layer's handler decides the sound: a refused purchase plays the button sound there.
        std::function<void()>* func = p.func;
        p.button->addClickEventListener([func](Ref*) {
            if (*func) (*func)();
        });
        addChild(p.button);
    }
    return true;
}

// ---- layout ---------------------------------------------------------------------------------------

Vec2 MenuLayer::musicHome() const {
    // The hidden place of the music switch. Its height uses the width too, and effectHome takes
    // the same value, which keeps the two switches level.
    float wm = musicButton->getContentSize().width;
    return {-wm / 2, getContentSize().height - wm / 2 - kEdge};
}

Vec2 MenuLayer::effectHome() const {
    float wm = musicButton->getContentSize().width, we = effectButton->getContentSize().width;
    return {-1.5f * we - kEdge, getContentSize().height - wm / 2 - kEdge};
}

// Used with both signs, by cb_gamePlay to bring the bar and pause button in and by endRound to
// take them out, so both must get the same value or the controls drift from round to round.
float MenuLayer::leftTravel() const {
    float wb = barWidget ? barWidget->getContentSize().width : 0;
    return wb + pauseButton->getContentSize().width + 30;
}

float MenuLayer::rightTravel() const {
    return aimButton->getContentSize().width + kPropGap;
}

// Read at each launch from the purse's current position: a purse at x = 620 gives 592. Without a
// purse the coins fly to the lower right corner.
Vec2 MenuLayer::coinTarget() const {
    return coinWidget ? coinWidget->getPosition() - Vec2(kCoinLanding, 0) : Vec2(getContentSize().width, 0);
}

// ---- clicks ---------------------------------------------------------------------------------------

void MenuLayer::switchMusic(SmartButton* button) {
    Config* config = Config::getInstance();
    config->setMusicSwitch(!config->getMusicSwitch());
    // The picture is chosen from what Config holds after the change. The button to repaint is a
    // parameter, because the pause dialog has a switch of its own; null only flips the setting.
    if (button) button->setImage(config->getMusicSwitch() ? "music_1.png" : "music_0.png", "", "");
    music()->playEffect(kButtonSound);
}

void MenuLayer::switchEffect(SmartButton* button) {
    Config* config = Config::getInstance();
    config->setEffectSwitch(!config->getEffectSwitch());
    if (button) button->setImage(config->getEffectSwitch() ? "effect_1.png" : "effect_0.png", "", "");
    music()->playEffect(kButtonSound);
}

void MenuLayer::switchAllSound() {
    Config* config = Config::getInstance();
    // Sound comes on only if both switches are off; otherwise both end up off. With music on and
    // effects off, on is false, so only the music switch changes.
    const bool on = !config->getMusicSwitch() && !config->getEffectSwitch();
    // A switch already where it goes is left alone: turning music on again would restart the track.
    if (config->getMusicSwitch() != on) config->setMusicSwitch(on);
    if (config->getEffectSwitch() != on) config->setEffectSwitch(on);
    const char* musicImage = on ? "music_1.png" : "music_0.png";
    const char* effectImage = on ? "effect_1.png" : "effect_0.png";
    musicButton->setImage(musicImage, "", "");
    effectButton->setImage(effectImage, "", "");
    // An open pause dialog has its own pair of switches, which must show the same state. A child
    // that is absent or of another type gives null and is skipped.
    if (Node* pause = getChildByTag(MenuTag::kPause)) {
        if (auto* button = dynamic_cast<SmartButton*>(pause->getChildByTag(PauseWidget::kMusicTag)))
            button->setImage(musicImage, "", "");
        if (auto* button = dynamic_cast<SmartButton*>(pause->getChildByTag(PauseWidget::kEffectTag)))
            button->setImage(effectImage, "", "");
    }
    music()->playEffect(kButtonSound);  // heard only when the sound came back
}

// Both halves are needed: right after a fall no dialog is up yet, so only the game state refuses;
// while a dialog is open, its tag does.
bool MenuLayer::canPauseRound() const {
    return roundCanPause(Config::getInstance()->gameState) && !hasRoundDialog();
}

// The Facebook strip is not in the list, as it does not block the round. A panel that is hidden or
// scaled to 0 still counts, because only its presence is tested.
bool MenuLayer::hasRoundDialog() const {
    for (int tag : {MenuTag::kStuff, MenuTag::kSoonMeter, MenuTag::kOptions, MenuTag::kPause,
                    MenuTag::kContinue, MenuTag::kGameOver})
        if (getChildByTag(tag)) return true;
    return false;
}

// ---- routes ---------------------------------------------------------------------------------------

// However the player came home (game over and Back, or pause and home), the sound switches are back on
// the home page; they are already there at the first one.
void MenuLayer::cb_gameHome() {
    for (SmartButton* side : {musicButton, effectButton}) {
        // The same place that the slide in init ends at, so the two sums have to change together.
        Vec2 shown = (side == musicButton ? musicHome() : effectHome()) +
                     Vec2(2 * side->getContentSize().width + 30, 0);
        if (side->getPosition().distance(shown) < 0.5f) continue;
        // A slide still running would go on moving the button alongside the new one and make it
        // miss its place.
        side->stopAllActions();
        side->runAction(EaseBackOut::create(MoveTo::create(kSlideTime, shown)));
    }
}

void MenuLayer::cb_gameBegin() {
    Config::getInstance()->resetGameDate();
    Size size = getContentSize();
    // A round set up twice keeps one panel and one strip.
    removeChildByTag(MenuTag::kOptions);
    removeChildByTag(MenuTag::kFacebook);

    if (OptionalWidget* options = OptionalWidget::create(this)) {
        options->setPosition(size.width / 2, size.height / 2);
        options->setScale(0);
        options->runAction(
            Sequence::create(DelayTime::create(kSlideTime), EffectCommon::getBounceShowAction()));
        addChild(options);
        // The guard counts from now, but the panel starts to pop in only after 0.5 s. The delay is
        // therefore added to the settle time, 0.5 + 0.3 = 0.8 s, or a second tap could reach the
        // fresh panel.
        DialogFrame::settle(options, kSlideTime + DialogFrame::kSettleTime);
    }
    if (FbWidget* friends = FbWidget::create()) {
        float wf = friends->getContentSize().width;
        // The strip is anchored at its lower right, so this puts its left edge on the screen's
        // right edge. It then stops 20 inside, and only after that does show start the gift. The
        // raw pointer in the callback holds because the action runs on the strip itself.
        friends->setPosition(size.width + wf, 120);
        friends->runAction(Sequence::create(DelayTime::create(kSlideTime),
                                            EaseBackOut::create(MoveBy::create(kSlideTime, {-(wf + 20), 0})),
                                            CallFunc::create([friends] { friends->show(); })));
        addChild(friends);
    }
    // From the first round on the switches are reached through the pause dialog.
    effectButton->runAction(EaseBackIn::create(MoveTo::create(kSlideTime, effectHome())));
    // An absolute target, because on a replay the switches are already hidden and a relative move
    // would push them further out at each round.
    musicButton->runAction(EaseBackIn::create(MoveTo::create(kSlideTime, musicHome())));
}

// The controls must be at their parking places when this runs, since the moves are relative and a
// second call without endRound between would shift them again.
void MenuLayer::cb_gamePlay() {
    if (barWidget) barWidget->restart();
    float d = leftTravel();
    slide(barWidget, EaseBackOut::create(MoveBy::create(kSlideTime, {d, 0})));
    slide(pauseButton, EaseBackOut::create(MoveBy::create(kSlideTime, {d, 0})));
    for (SmartButton* prop : {aimButton, wingButton, firmButton, slowButton})
        slide(prop, EaseBackOut::create(MoveBy::create(kSlideTime, {-rightTravel(), 0})));
    if (Node* friends = getChildByTag(MenuTag::kFacebook)) {
        float wf = friends->getContentSize().width;
        // Goes back the distance it came in by and then removes itself, so the tag is free again
        // about 0.8 s later.
        friends->runAction(
            Sequence::create(EaseBackIn::create(MoveBy::create(0.8f, {wf + 20, 0})), RemoveSelf::create()));
    }
    if (coinWidget) coinWidget->adRefresh();
}

void MenuLayer::cb_gamePuase() {
    if (PauseWidget* pause = PauseWidget::create(this)) addChild(pause);
    // The pause takes effect in two steps, the first at once and the second half a second later.
    // The timer runs on this layer, not on the dialog.
    Config::getInstance()->gamePauseBefore();
    runAction(Sequence::create(DelayTime::create(kSlideTime),
                               CallFunc::create([] { Config::getInstance()->gamePauseAfter(); })));
}

// The fall is answered at once with silence, noise and a shake; what follows waits 0.5 s. Whether
// a continue can be offered is settled now and carried by value into the delayed step. With 1000
// coins the offer stands without asking about a video; with 999 it depends on one being available.
void MenuLayer::cb_gameFailed() {
    music()->setBackgroundMusicVolume(0);
    music()->playEffect("music/effect_collapse.mp3");
    MainRoutes::get()->doShakeAction();
    Config* config = Config::getInstance();
    // The video is asked about only when the coins cannot pay.
    bool offer = config->coinCount >= 1000 || config->getCanShowVideo();
    runAction(Sequence::create(DelayTime::create(kFailDelay), CallFunc::create([this, offer] {
                                   if (coinWidget) coinWidget->adRefresh();
                                   if (offer) {
                                       if (ContinueWidget* offerDialog = ContinueWidget::create(this))
                                           addChild(offerDialog);
                                       return;
                                   }
                                   music()->playEffect("music/effect_pop.mp3");
                                   music()->playEffect("music/effect_gamefail.mp3");
                                   MainRoutes::get()->cb_gameOver();
                               })));
}

// The common way out of a round for game over, replay and home: it undoes the slides of
// cb_gamePlay, waits, and then runs the given step. The step is captured by value because this
// method returns long before it is called.
void MenuLayer::endRound(std::function<void()> then) {
    float d = leftTravel();
    slide(barWidget, EaseBackIn::create(MoveBy::create(kSlideTime, {-d, 0})));
    slide(pauseButton, EaseBackIn::create(MoveBy::create(kSlideTime, {-d, 0})));
    for (SmartButton* prop : {aimButton, wingButton, firmButton, slowButton})
        slide(prop, EaseBackOut::create(MoveBy::create(kSlideTime, {rightTravel(), 0})));
    Action* ending = Sequence::create(DelayTime::create(kEndDelay), CallFunc::create([this, then] {
                                          // Resets the displayed number only; the score in Config
                                          // is not touched here.
                                          if (numWidget) numWidget->setNum(0);
                                          then();
                                      }));
    // The tag is how cb_onKeyBack notices that a round is just ending, while no dialog is there to
    // be found.
    ending->setTag(kEndRoundActionTag);
    runAction(ending);
    if (coinWidget) coinWidget->adRefresh();
}

void MenuLayer::cb_gameOver() {
    endRound([this] {
        if (OverWidget* over = OverWidget::create()) addChild(over);
    });
}

void MenuLayer::cb_gameReplay() {
    endRound([] { MainRoutes::get()->cb_gameBegin(); });
}

void MenuLayer::cb_gameGoHome() {
    endRound([] { MainRoutes::get()->cb_gameHome(); });
}

void MenuLayer::cb_gameSlow(int level) {
    const char* const badges[] = {"slowx1.png", "slowx2.png", "slowx3.png"};
    // Keeps the index inside the three badges: level 2 reads badges[1], while 0 or 4 leaves
    // without badge or sound.
    if (level < 1 || level > 3) return;
    if (SmartSprite* badge = SmartSprite::create(badges[level - 1])) {
        Size size = getContentSize();
        badge->setPosition(size.width - 250, size.height - 200);
        badge->setScale(1.5f);
        // Shrinks, holds and fades in 0.1 + 0.5 + 0.5 = 1.1 s, then removes itself, so nobody has
        // to keep the pointer.
        badge->runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), DelayTime::create(0.5f),
                                          FadeOut::create(0.5f), RemoveSelf::create()));
        addChild(badge);
    }
    music()->playEffect("music/effect_tag.mp3");
}

void MenuLayer::cb_moving(float, float) {
    // Shows the score Config holds at this moment, so it must be raised before this call. The two
    // arguments are not used.
    if (numWidget) numWidget->setNum(Config::getInstance()->score);
    music()->playEffect("music/effect_score.mp3");
}

void MenuLayer::cb_addFlySoins(int index, Vec2 worldPos, int value) {
    // The value is left with the purse; the coin itself is given only its target and index.
    if (coinWidget) coinWidget->coinValue = value;
    launchCoin(worldPos, index);
}

// Spending 300 passes -300 to the purse, and granting 50, which arrives as -50, passes +50.
// Without a purse widget the change goes through the static changeCoins, so the amount is still
// booked.
int MenuLayer::cb_usingCoins(int amount) {
    // The purse adds: a spending arrives negated (the most negative int would not negate).
    int delta = amount == INT_MIN ? INT_MAX : -amount;
    if (!coinWidget) return CoinWidget::changeCoins(delta);
    coinWidget->adRefresh();
    return coinWidget->useCoin(delta);
}

// Returns 1 when the key is used up and 0 when the host may act on it. The first dialog found in
// this order takes the key, so one press closes at most one.
int MenuLayer::cb_onKeyBack() {
    // A rewarded video has the screen, as on a phone where it takes the Back key: closing its dialog now
    // would lose what it is watched for.
    if (auto* stuff = dynamic_cast<StuffWidget*>(getChildByTag(MenuTag::kStuff))) {
        if (!stuff->isVideoShowing()) stuff->close();
        return 1;
    }
    // The meter wants a tap: the Back key is swallowed, not passed on to the host's exit prompt.
    if (getChildByTag(MenuTag::kSoonMeter)) return 1;
    if (auto* options = dynamic_cast<OptionalWidget*>(getChildByTag(MenuTag::kOptions)))
        return options->close(), 1;
    if (auto* pause = dynamic_cast<PauseWidget*>(getChildByTag(MenuTag::kPause))) return pause->close(), 1;
    if (auto* offer = dynamic_cast<ContinueWidget*>(getChildByTag(MenuTag::kContinue))) {
        // The same hold as for the stuff dialog: while a video runs the key is used up but the
        // offer stays.
        if (!offer->isVideoShowing()) offer->close();
        return 1;
    }
    if (auto* over = dynamic_cast<OverWidget*>(getChildByTag(MenuTag::kGameOver))) return over->close(), 1;
    // Between a round's end and the game-over dialog or the home page there is nothing to close, and the
    // host would take Back for leaving the game.
    if (getActionByTag(kEndRoundActionTag)) return 1;
    return 0;
}

// Hides the two without removing them, so toTowerPage can bring the same ones back. Once the round
// has removed them there is nothing to do.
void MenuLayer::toBuildPage() {
    for (int tag : {MenuTag::kOptions, MenuTag::kFacebook})
        if (Node* child = getChildByTag(tag)) child->setVisible(false);
}

void MenuLayer::toTowerPage() {
    for (int tag : {MenuTag::kOptions, MenuTag::kFacebook})
        if (Node* child = getChildByTag(tag)) child->setVisible(true);
}

void MenuLayer::btn_in() {
    if (Node* options = getChildByTag(MenuTag::kOptions)) options->runAction(ScaleTo::create(0.3f, 1.0f));
}

// Shrinks the panel to nothing but keeps it as a child, so btn_in can grow it again and the Back
// key still finds it.
void MenuLayer::btn_out() {
    if (Node* options = getChildByTag(MenuTag::kOptions)) options->runAction(ScaleTo::create(0.3f, 0.0f));
}

// ---- rewards --------------------------------------------------------------------------------------

void MenuLayer::cb_addTag(bool perfect, Vec2 worldPos) {
    // Turns one settled floor into tags, a slow badge, coins and power. A perfect floor with the
    // speed bonus at coin rate 2 gives both tags, slow level 2, 12 * 2 = 24 coins and 7 power. The
    // speed bonus is read from Config, so it must be up to date before the call.
    Config* config = Config::getInstance();
    Reward reward = rewardFor(perfect, config->speedBonus);
    Size size = getContentSize();

    // The first tag sits at the upper left; a speed tag under a point tag goes one tag lower.
    TagWidget* point = reward.pointTag ? TagWidget::create(TagWidget::kPoint) : nullptr;
    TagWidget* speed = reward.speedTag ? TagWidget::create(TagWidget::kSpeed) : nullptr;
    auto firstPlace = [&](Node* tag) {
        Size s = tag->getContentSize();
        // On a screen 960 high, a tag of 200 by 60 lands at (125, 800); a speed tag of the same
        // size under it goes to y = 800 - 110 = 690.
        return Vec2(s.width / 2 + 25, size.height - s.height - 100);
    };
    if (point) {
        point->setPosition(firstPlace(point));
        addChild(point);
    }
    if (speed) {
        speed->setPosition(point ? point->getPosition() - Vec2(0, speed->getContentSize().height + 50)
                                 : firstPlace(speed));
        addChild(speed);
    }
    if (reward.slowLevel > 0) MainRoutes::get()->cb_gameSlow(reward.slowLevel);

    // A rate of 1 or less counts as 1, so a rate of 0 cannot wipe out the reward.
    int coins = reward.coins * (config->coinRate > 1 ? config->coinRate : 1);
    for (int i = 0; i < coins; ++i) {
        if (coinWidget) coinWidget->coinValue = kCoinWorth;
        launchCoin(worldPos, i);
    }
    if (barWidget) barWidget->addPower(reward.power);
}

void MenuLayer::launchCoin(Vec2 worldPos, int index) {
    Coins* coin = Coins::create(this);
    if (!coin) return;
    // The start comes in world coordinates, but a child is placed in the layer's own, which is
    // also what coinTarget returns.
    coin->setPosition(convertToNodeSpace(worldPos));
    addChild(coin);
    // Runs after addChild, since a coin asks the menu only while it has a parent. The target is
    // fixed at launch.
    coin->move(coinTarget(), index);
}

void MenuLayer::cb_addCoins() {
    if (coinWidget) coinWidget->addCoins();
}

void MenuLayer::refreshPurse() {
    if (coinWidget) coinWidget->adRefresh();
}

void MenuLayer::grantContinue() {
    // An empty std::function throws when called, so without a handler the request is dropped.
    if (gameContinueFunc) gameContinueFunc();
}

void MenuLayer::buildHeadStart(int floors, std::function<void()> done) {
    // done is moved on to the game's handler, which decides when to run it; this layer does not
    // call it.
    if (propsSoonFunc) propsSoonFunc(floors, std::move(done));
}

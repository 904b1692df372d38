// The home page of the game layer: page dots, the house carousel with its snap on release, the lock panel
// that sells a style, and the button to the number mini-game.
#include <cstdio>
#include <string>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/GameLayer.h"
#include "scenery/EffectCommon.h"
#include "scenery/SkyMgr.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {
constexpr int kStyles = 5;
constexpr float kItemWidth = 440, kListHeight = 221;
// Five houses and the two edge spacers make the content 1760 wider than the view, whatever its
// width, so 25 percent scrolls exactly one house of 440. The value is 100 / (kStyles - 1) and has
// to follow kStyles.
constexpr float kPercentPerStyle = 25;
constexpr float kSnapTime = 0.3f;
// Centres the dots on their layer: styles 0 to 4 stand at -80, -40, 0, 40 and 80.
constexpr float kDotGap = 40, kDotsLeft = -80;
constexpr float kLockY = 140;
constexpr float kFadeTime = 0.3f;

Config* config() {
    return Config::getInstance();
}

std::string houseImage(int style, bool locked) {
    // The suffix picks the picture: style 2 gives images/house2_4.png while locked and
    // images/house2_0.png once open.
    char name[40];
    std::snprintf(name, sizeof name, "images/house%d_%d.png", style, locked ? 4 : 0);
    return name;
}

float dotX(int style) {
    return kDotGap * style + kDotsLeft;
}

// The x of a node's origin in `frame`'s coordinates.
float xIn(Node* frame, Node* node) {
    // A node's position is in its parent's coordinates, so the parent has to convert it to world
    // space before `frame` can read it.
    return frame->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())).x;
}

// Each child of the price layer on its own: they do not cascade.
void fadePrice(Node* price, uint8_t opacity) {
    for (Node* child : price->getChildren()) {
        child->stopAllActions();
        child->runAction(FadeTo::create(kFadeTime, opacity));
    }
}

ui::Layout* spacer(float width) {
    ui::Layout* item = ui::Layout::create();
    item->setContentSize({width, kListHeight});
    return item;
}
}  // namespace

void GameLayer::toHomePage() {
    if (homeShown) return;
    QuorBridge::getInstance()->invokeQuor(HostMsg::kHomeShown, "");
    homeShown = true;
    buildCarousel();
    if (SkyMgr* sky = SkyMgr::getInstance()) sky->toHomePage(firstSpacer, kItemWidth);
    houseList->refreshView();
    // Has to come after refreshView, when the items have their places, and before the scroll to
    // the last house: this is the spacer's unscrolled x, from which onCarouselReleased works out
    // how far the list has moved.
    firstSpacerX = xIn(houseList, firstSpacer);
    houseList->scrollToPercentHorizontal(config()->getLastHouse() * kPercentPerStyle, kSnapTime, true);
    buildMiniGameButton();
    config()->addEventCityShow();
}

void GameLayer::buildCarousel() {
    float w = getContentSize().width;
    int last = config()->getLastHouse();

    pageDots = Layer::create();
    pageDots->setPosition(w / 2, 90);
    for (int i = 0; i < kStyles; ++i)
        if (SmartSprite* dot = SmartSprite::create("p_other.png")) {
            dot->setPosition(dotX(i), 0);
            pageDots->addChild(dot);
        }
    currentDot = SmartSprite::create("p_current.png");
    if (currentDot) {
        currentDot->setPosition(dotX(last), 0);
        pageDots->addChild(currentDot);
    }
    addChild(pageDots);

    houseList = ui::ListView::create();
    houseList->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    houseList->setTouchEnabled(true);
    // Without bounce and inertia the list stays where the finger left it, so the position read on
    // release is the drag's final one.
    houseList->setBounceEnabled(false);
    houseList->setInertiaScrollEnabled(false);
    houseList->setContentSize({w, kListHeight});
    houseList->setPosition(0, kGroundY);
    // Lets the first and the last house stand in the middle of the view. For w = 640 each spacer
    // is 100 wide and the content 2400, which leaves 1760 to scroll.
    float edge = (w - kItemWidth) / 2;
    firstSpacer = spacer(edge);
    houseList->pushBackCustomItem(static_cast<ui::Widget*>(firstSpacer));
    for (int style = 0; style < kStyles; ++style) {
        ui::Layout* item = spacer(kItemWidth);
        ui::ImageView* image =
            ui::ImageView::create(houseImage(style, config()->getHouseLockCoin(style) != 0));
        image->setPosition(kItemWidth / 2, image->getContentSize().height / 2);
        item->addChild(image, 0, kImageTag);
        houseList->pushBackCustomItem(item);
    }
    houseList->pushBackCustomItem(spacer(edge));
    // A cancelled touch has to snap as well, or the list would be left standing between two
    // houses.
    houseList->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED || type == ui::Widget::TouchEventType::CANCELED)
            onCarouselReleased();
    });
    addChild(houseList);

    lockPanel = Layer::create();
    lockPanel->setPosition(w / 2, 400);
    lockButton = SmartButton::create("lock.png", "", "");
    if (lockButton) {
        lockButton->setPosition(0, kLockY);
        // Scale 0 and disabled is the lock's hidden state; selectHouse bounces it in when a locked
        // style comes up.
        lockButton->setScale(0);
        lockButton->setEnabled(false);
        lockButton->addClickEventListener([this](Ref*) { onLockClicked(); });
        lockPanel->addChild(lockButton);
    }
    priceLayer = Layer::create();
    priceLayer->setPosition(0, 0);
    if (SmartSprite* background = SmartSprite::create("price_bg.png")) priceLayer->addChild(background);
    if (SmartSprite* coin = SmartSprite::create("coinNum_0.png")) {
        coin->setPosition(-55, 0);
        coin->setScale(0.8f);
        priceLayer->addChild(coin);
    }
    if (Label* price = Label::createWithBMFont("fonts/coin.fnt", "1000")) {
        price->setPosition(30, 0);
        priceLayer->addChild(price);
    }
    for (Node* child : priceLayer->getChildren()) child->setOpacity(0);
    lockPanel->addChild(priceLayer);
    addChild(lockPanel);
}

void GameLayer::onCarouselReleased() {
    if (!houseList || !firstSpacer) return;
    int s = config()->houseType;
    // The distance scrolled, less the resting place of the current style. On style 1, which rests
    // at 440, a spacer moved 600 to the left gives 160, more than a third of 440 (about 147), and
    // style 2 is chosen; 560 gives 120 and snaps back to 1. A release moves by one style at most,
    // however long the drag.
    float dragged = firstSpacerX - xIn(houseList, firstSpacer) - kItemWidth * s;
    if (dragged > kItemWidth / 3 && s < kStyles - 1) ++s;
    if (dragged < -kItemWidth / 3 && s > 0) --s;
    selectHouse(s);
}

void GameLayer::selectHouse(int s) {
    // The style becomes current even while it is locked; onLockClicked reads it from here to know
    // which one to sell.
    config()->houseType = s;
    houseList->scrollToPercentHorizontal(s * kPercentPerStyle, kSnapTime, true);
    // The dot shrinks to nothing before it jumps, so the move itself is not seen, and then pops up
    // at the new place.
    if (currentDot)
        currentDot->runAction(Sequence::create(ScaleTo::create(0.05f, 1.2f), ScaleTo::create(0.05f, 0),
                                               MoveTo::create(0.01f, {dotX(s), 0}),
                                               ScaleTo::create(0.05f, 1.2f), ScaleTo::create(0.05f, 1)));
    int price = config()->getHouseLockCoin(s);
    // Below 1 there is nothing to pay for the style. The label keeps its old figure, which is
    // still readable while it fades out.
    if (price < 1) {
        MainRoutes::get()->btn_in();
        if (lockButton) {
            lockButton->runAction(ScaleTo::create(kFadeTime, 0));
            lockButton->setEnabled(false);
        }
        fadePrice(priceLayer, 0);
        return;
    }
    if (lockButton) {
        // A purchase sends the lock to (300, -500) and turns it by 500 degrees. Stopping that
        // flight and restoring place and angle lets the same button serve the next locked style.
        lockButton->stopAllActions();
        lockButton->setPosition(0, kLockY);
        lockButton->setRotation(0);
    }
    MainRoutes::get()->btn_out();
    if (lockButton) {
        lockButton->runAction(EffectCommon::getBounceShowAction());
        lockButton->setEnabled(true);
    }
    fadePrice(priceLayer, 255);
    for (Node* child : priceLayer->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) label->setString(std::to_string(price));
}

void GameLayer::onLockClicked() {
    MusicHelper::getInstance()->playEffect("music/effect_button.mp3");
    int s = config()->houseType;
    int price = config()->getHouseLockCoin(s);
    // The price and the style in one write: a crash between them must not keep the coins without the style.
    bool paid = false;
    // The lambda works on locals by reference and `paid` is read right afterwards, so this relies
    // on writeTogether running it before it returns.
    DataHelper::getInstance()->writeTogether([&] {
        paid = MainRoutes::get()->cb_usingCoins(price, false);
        if (paid) config()->setUnLockHouse(s);
    });
    if (!paid) {
        // The steps are absolute and end at 0, so a second tap can cut a shake short and start
        // anew without leaving the price shifted.
        priceLayer->stopAllActions();
        priceLayer->runAction(Sequence::create(
            MoveTo::create(0.05f, {30, 0}), MoveTo::create(0.08f, {-30, 0}), MoveTo::create(0.08f, {20, 0}),
            MoveTo::create(0.08f, {-20, 0}), MoveTo::create(0.1f, {5, 0}), MoveTo::create(0.1f, {0, 0})));
        return;
    }
    // Two actions run side by side: this one shakes for 0.3 s, rises for 0.2 s and drops for 0.5
    // s, while the next waits out the shake and turns for the remaining 0.7 s.
    lockButton->runAction(
        Sequence::create(MoveTo::create(0.01f, {30, kLockY}), MoveTo::create(0.03f, {-30, kLockY}),
                         MoveTo::create(0.03f, {20, kLockY}), MoveTo::create(0.03f, {-20, kLockY}),
                         MoveTo::create(0.1f, {5, kLockY}), MoveTo::create(0.1f, {0, kLockY}),
                         EaseIn::create(MoveTo::create(0.2f, {200, 240}), 0.5f),
                         EaseOut::create(MoveTo::create(0.5f, {300, -500}), 0.5f)));
    lockButton->runAction(Sequence::create(DelayTime::create(0.3f), RotateBy::create(0.7f, 500)));
    fadePrice(priceLayer, 0);
    lockButton->setEnabled(false);
    // On the list, not on the lock: a swipe to a locked style within the half second stops the lock's
    // actions, and the bought house must still show unlocked. The play buttons come back only if the
    // style on show by then can be played.
    ui::ListView* list = houseList;
    list->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([list, s] {
            // Item 0 is the left spacer, hence s + 1. The lambda holds its own copy of s because
            // houseType may be another style by now.
            if (ui::Widget* item = list->getItem(s + 1))
                if (auto* image = dynamic_cast<ui::ImageView*>(item->getChildByTag(kImageTag)))
                    image->loadTexture(houseImage(s, false));
            MusicHelper::getInstance()->playEffect("music/effect_getCoin.mp3");
            if (config()->getHouseLockCoin(config()->houseType) < 1) MainRoutes::get()->btn_in();
        })));
}

void GameLayer::buildMiniGameButton() {
    miniGameButton = Layer::create();
    miniGameButton->setContentSize({10, 10});
    miniGameButton->setPosition(110, getContentSize().height / 2 - 50);
    if (SmartSprite* light = SmartSprite::create("fb_light.png")) {
        light->setScale(1.8f);
        light->runAction(RepeatForever::create(RotateBy::create(1.0f, 20)));
        miniGameButton->addChild(light);
    }
    if (SmartButton* button = SmartButton::create("btn_minigame.png", "", "")) {
        button->addClickEventListener([](Ref*) {
            MainRoutes::get()->toBuildPage();
            config()->addEventCityClick();
        });
        button->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(1.5f), ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.8f, 1.2f),
            ScaleTo::create(0.08f, 1.0666667f, 0.93333334f), ScaleTo::create(0.08f, 0.93333334f, 1.0666667f),
            ScaleTo::create(0.08f, 1.05f, 0.96f), ScaleTo::create(0.08f, 0.95f, 1.04f),
            EaseElasticOut::create(ScaleTo::create(0.1f, 1)))));
        miniGameButton->addChild(button);
    }
    miniGameButton->setScale(0);
    // The half second lets the 0.3 s scroll to the last house finish first.
    miniGameButton->runAction(Sequence::create(DelayTime::create(0.5f), EffectCommon::getBounceShowAction()));
    addChild(miniGameButton);
}

// The spacer, the dot, the lock button and the price layer sit inside the removed nodes, so their
// pointers have to be cleared with them. The cleanup also ends a picture change still waiting on
// the list; the next buildCarousel makes up for it by reading the lock state afresh.
void GameLayer::removeHomePage() {
    for (Node* node : {pageDots, static_cast<Node*>(houseList), lockPanel})
        if (node) node->removeFromParentAndCleanup(true);
    pageDots = lockPanel = nullptr;
    houseList = nullptr;
    firstSpacer = nullptr;
    currentDot = nullptr;
    lockButton = nullptr;
    priceLayer = nullptr;
    homeShown = false;
}

/*
 * Draws the purse and keeps the count on screen and the one in Config in step. Spending and gifts
 * come through useCoin(), which rests on the static changeCoins(); flying coins come through
 * addCoins(), which has no refusal because it is meant for gains. Both saturate at the int range.
 * The frame is laid out once in init(), so a count that later gains digits does not widen it. The
 * badge is separate: it changes when adRefresh() is called, first at the end of init().
 */
#include "hud/CoinWidget.h"

#include <climits>
#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "data/UsualHelper.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "hud/StuffWidget.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {

constexpr int kStuffZ = 1;

// Coin sums saturate rather than wrap: a grant never turns the purse negative.
int addSaturated(int a, int b) {
    // Summed in 64 bits, since the int sum could overflow before it was checked: 2147483000 + 1000
    // gives INT_MAX.
    long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

bool somethingFreeOnOffer() {
    // The host is asked first, and the two like offers are looked at when its answer is anything
    // but exactly "true".
    return QuorBridge::getInstance()->invokeQuor(HostMsg::kVideoReady, "") == "true" ||
           Config::getInstance()->getFbLikeValid() || Config::getInstance()->getTwLikeValid();
}

}  // namespace

// The menu is set after init() has run, so init() must not use it directly; the button's handler
// reads it at the click, when it is in place.
CoinWidget* CoinWidget::create(int coins, MenuCalls* menu) {
    CoinWidget* purse = createWith<CoinWidget, int>(&CoinWidget::init, coins);
    if (purse) purse->menu = menu;
    return purse;
}

CoinWidget::~CoinWidget() = default;

// One step per digit: 99 gives 0.45, 100 gives 0.6, 1000 gives 0.8, 10000 gives 0.9, and six
// digits or more the full width.
float CoinWidget::stretchFor(int coins) {
    return coins < 100 ? 0.45f : coins < 1000 ? 0.6f : coins < 10000 ? 0.8f : coins < 100000 ? 0.9f : 1.0f;
}

bool CoinWidget::init(int coins) {
    if (!Node::init()) return false;
    shownCoins = coins;
    frameLeft = SmartSprite::create("coinFrame_0.png");
    frameMiddle = SmartSprite::create("coinFrame_1.png");
    frameRight = SmartSprite::create("coinFrame_2.png");
    addButton = SmartButton::create("coinAdd.png", "", "");
    coinIcon = SmartSprite::create("coinNum_0.png");
    coinShine = SmartSprite::create("coinNum_1.png");
    countLabel = Label::createWithBMFont("fonts/coin.fnt", UsualHelper::parseString(coins));
    // Checked together before any use below; a single missing picture or font makes create() fail.
    if (!frameLeft || !frameMiddle || !frameRight || !addButton || !coinIcon || !coinShine || !countLabel)
        return false;

    // With pieces 40, 100 and 60 wide and k = 0.6 the frame is drawn 160 wide and the content
    // width is 80. The right end then lies at x = 80 and the left end at x = -80.
    float k = stretchFor(coins);
    float w0 = frameLeft->getContentSize().width, w1 = frameMiddle->getContentSize().width;
    float w2 = frameRight->getContentSize().width, h0 = frameLeft->getContentSize().height;
    // Half the drawn width: with the anchor at the right end the frame reaches twice as far to the left.
    setContentSize({(w0 + k * w1 + w2) / 2, h0});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({1, 0.5f});
    frameMiddle->setScaleX(k);

    // Placed from right to left, each piece against the edge of the one before. The middle piece
    // counts with its stretched width k * w1, or gaps would show.
    Size size = getContentSize();
    frameRight->setPosition(size.width - w2 / 2, size.height / 2);
    frameMiddle->setPosition(frameRight->getPosition() + Vec2(-w2 / 2 - k * w1 / 2, 0));
    frameLeft->setPosition(frameMiddle->getPosition() + Vec2(-k * w1 / 2 - w0 / 2, 0));
    addButton->setPosition(frameLeft->getPosition());
    coinIcon->setPosition(frameRight->getPosition());
    coinShine->setPosition(coinIcon->getPosition());
    coinShine->setOpacity(0);
    countLabel->setPosition(frameMiddle->getPosition() + Vec2(-7, 0));

    for (Node* child : std::initializer_list<Node*>{frameLeft, frameMiddle, frameRight, addButton, coinShine,
                                                    coinIcon, countLabel})
        addChild(child);

    addButton->addClickEventListener([this](Ref*) {
        if (Node* menuLayer = getParent())
            if (StuffWidget* stuff = StuffWidget::create(menu)) menuLayer->addChild(stuff, kStuffZ);
        MainRoutes::get()->cb_gamePuase(false);
        MusicHelper::getInstance()->playEffect("music/effect_button.mp3");
    });
    adRefresh();
    return true;
}

// A spending larger than the purse is refused whole, never paid in part. The comparison is in 64
// bits because negating the lowest int would overflow.
int CoinWidget::changeCoins(int delta) {
    Config* config = Config::getInstance();
    int coins = config->coinCount;
    // Spending exactly all coins is allowed.
    if (delta < 0 && static_cast<long long>(coins) < -static_cast<long long>(delta)) return 0;
    config->setCoinCount(addSaturated(coins, delta));
    return 1;
}

int CoinWidget::useCoin(int delta) {
    int done = changeCoins(delta);
    shownCoins = Config::getInstance()->coinCount;
    if (done) countLabel->setString(UsualHelper::parseString(shownCoins));
    return done;
}

void CoinWidget::addCoins() {
    Config* config = Config::getInstance();
    // Starts from Config's count, not the shown one, so changes made elsewhere through
    // changeCoins() are not lost.
    shownCoins = addSaturated(config->coinCount, coinValue);
    countLabel->setString(UsualHelper::parseString(shownCoins));
    config->setCoinCount(shownCoins);

    // Coins can land faster than the 0.1 s flash lasts. Stopping the old actions restarts it, and
    // as the scale and fade targets are absolute, it still ends at scale 1 with the shine hidden.
    coinIcon->stopAllActions();
    coinShine->stopAllActions();
    coinIcon->runAction(Sequence::create(ScaleTo::create(0.05f, 1.1f), ScaleTo::create(0.05f, 1.0f)));
    coinShine->runAction(Sequence::create(FadeIn::create(0.05f), FadeOut::create(0.05f)));
    MusicHelper::getInstance()->playEffect("music/effect_coin.mp3");
}

void CoinWidget::adRefresh() {
    bool onOffer = somethingFreeOnOffer();
    // A badge already up is left alone, so repeated calls neither stack badges nor restart the
    // wobble.
    if (Node* badge = getChildByTag(kBadgeTag)) {
        if (!onOffer) badge->removeFromParent();
        return;
    }
    if (!onOffer) return;
    SmartSprite* badge = SmartSprite::create("dot.png");
    if (!badge) return;
    Size size = getContentSize();
    // The frame's left end is at -size.width in local coordinates, so the badge sits 8 to the
    // right of it.
    badge->setPosition(8 - size.width, size.height / 2 + 13);
    badge->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.5f), ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.8f, 1.2f),
        ScaleTo::create(0.08f, 1.0666667f, 0.93333334f), ScaleTo::create(0.08f, 0.93333334f, 1.0666667f),
        ScaleTo::create(0.08f, 1.05f, 0.96f), ScaleTo::create(0.08f, 0.95f, 1.04f),
        EaseElasticOut::create(ScaleTo::create(0.1f, 1.0f)))));
    addChild(badge, 0, kBadgeTag);
}

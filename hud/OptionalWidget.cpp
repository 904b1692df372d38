/*
 * Sells double coins and a head start before a round and starts play when the panel goes. A
 * purchase is paid through the menu first; then its button leaves and the other offer slides to
 * the centre, or, when both have been bought, the panel shrinks away. What has been bought is read
 * back from Config: coinRate tells of double coins, a score other than 0 of the head start.
 * closing bars taps and close() while the panel shrinks or floors are being built.
 */
#include "hud/OptionalWidget.h"

#include <new>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "engine/actions/Actions.h"
#include "hud/DialogFrame.h"
#include "hud/MenuCalls.h"
#include "hud/SoonWidget.h"
#include "scenery/EffectCommon.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {
// Removal comes last because it may release the panel, and the lambdas that call this hold only a
// bare pointer to it.
void startPlay(Node* panel) {
    MainRoutes::get()->cb_gameStart();
    panel->removeFromParent();
}
}  // namespace

OptionalWidget* OptionalWidget::create(MenuCalls* menu) {
    OptionalWidget* widget = createWith(&OptionalWidget::init);
    // Set only after init has run, so init must not use menu; the click handlers read it later.
    if (widget) widget->menu = menu;
    return widget;
}

bool OptionalWidget::init() {
    if (!Node::init()) return false;
    closing = false;
    setTag(MenuTag::kOptions);
    SmartSprite* background = SmartSprite::create("frame.png");
    SmartButton* twice = SmartButton::create("double.png", "", "");
    SmartButton* soon = SmartButton::create("soon.png", "", "");
    SmartButton* closeButton = SmartButton::create("x.png", "", "");
    if (!background || !twice || !soon || !closeButton) return false;

    const Size size = background->getContentSize();
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const float w = size.width, h = size.height;
    background->setPosition(w / 2, h / 2);
    twice->setPosition(w / 3 - 23, h / 2);
    soon->setPosition(2 * w / 3 + 23, h / 2);
    closeButton->setPosition(w, h);
    addChild(background);
    addChild(twice, 0, kDoubleTag);
    addChild(soon, 0, kSoonTag);
    addChild(closeButton);

    closeButton->addClickEventListener([this, closeButton](Ref*) {
        closeButton->setEnabled(false);
        close();
    });
    twice->addClickEventListener([this](Ref*) { onDouble(); });
    soon->addClickEventListener([this](Ref*) { onSoon(); });
    return true;
}

void OptionalWidget::close() {
    if (closing) return;
    closing = true;
    DialogFrame::playEffect(DialogFrame::kPopSound);
    shrinkThen([this] { startPlay(this); });
}

void OptionalWidget::shrinkThen(std::function<void()> then) {
    runAction(Sequence::create(ScaleTo::create(0.3f, 0), CallFunc::create(std::move(then))));
}

void OptionalWidget::slideToCentre(int tag) {
    if (Node* other = getChildByTag(tag))
        other->runAction(EaseElasticOut::create(
            MoveTo::create(0.3f, Vec2(getContentSize().width / 2, getContentSize().height / 2))));
}

bool OptionalWidget::pay(int price) {
    // The purse is asked last, so a panel without menu or parent costs the player nothing. A
    // positive price is a spending, refused whole when the purse is too small.
    return menu && getParent() && menu->cb_usingCoins(price);
}

void OptionalWidget::onDouble() {
    // closing is tested before pay, so a tap on a shrinking panel takes no coins.
    if (closing || !pay(kDoublePrice)) return;
    auto* button = static_cast<SmartButton*>(getChildByTag(kDoubleTag));
    button->setEnabled(false);
    Config* config = Config::getInstance();
    config->coinRate = 2;
    // A score of 0 is read as no head start yet, so with the 200 paid the panel stays and offers
    // that alone.
    if (config->score == 0) {
        DialogFrame::playEffect(DialogFrame::kButtonSound);
        slideToCentre(kSoonTag);
        button->removeFromParent();
        return;
    }
    // The head start has been built: this was the last offer, so it starts play.
    closing = true;
    DialogFrame::playEffect(DialogFrame::kPopSound);
    shrinkThen([this] { startPlay(this); });
}

void OptionalWidget::onSoon() {
    if (closing || !pay(kSoonPrice)) return;
    MainRoutes::get()->hide_list();
    auto* button = static_cast<SmartButton*>(getChildByTag(kSoonTag));
    button->setEnabled(false);
    // coinRate 1 means double coins are still on offer: the panel goes away for the building and
    // comes back with that button alone. Buying it then finds a score above 0 and starts play.
    if (Config::getInstance()->coinRate == 1) {
        DialogFrame::playEffect(DialogFrame::kButtonSound);
        slideToCentre(kDoubleTag);
        button->removeFromParent();
        // Until the head start is built the panel is on its way out: a Back or a tap meanwhile would start
        // play and drop the paid head start.
        closing = true;
        // The first 0.3 s let the other button finish its slide to the centre before the panel
        // shrinks.
        runAction(Sequence::create(DelayTime::create(0.3f),
                                   CallFunc::create([] { DialogFrame::playEffect(DialogFrame::kPopSound); }),
                                   ScaleTo::create(0.3f, 0), CallFunc::create([this] {
                                       startSoon([this] {
                                           closing = false;
                                           runAction(EffectCommon::getBounceShowAction());
                                           DialogFrame::settle(this);
                                       });
                                   })));
        return;
    }
    closing = true;
    DialogFrame::playEffect(DialogFrame::kPopSound);
    shrinkThen([this] { startSoon([this] { startPlay(this); }); });
}

void OptionalWidget::startSoon(std::function<void()> onDone) {
    Node* menuLayer = getParent();
    if (!menuLayer) return;
    // The game layer calls back once the floors are built; the panel may have gone with its menu by then.
    RefPtr<Node> self(this);
    // The reference keeps the panel's memory valid until the callback has run, so getParent can be
    // asked even after its removal.
    auto done = [self, onDone = std::move(onDone)] {
        if (self->getParent()) onDone();
    };
    if (SoonWidget* meter = SoonWidget::create(menu, done)) {
        menuLayer->addChild(meter);
        return;
    }
    // Without its meter the head start cannot run; the round must still begin.
    done();
}

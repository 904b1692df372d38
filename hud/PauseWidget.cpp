/*
 * Builds the pause screen as a column of buttons hung from resume, and carries each tap to the
 * game through MainRoutes or to the menu layer. Resume, replay and home go through press and then
 * close, and the last two call their own route afterwards. The closing flag, set in close and read
 * in press, lets a single exit through. The tags given in init are how close finds the children it
 * animates.
 */
#include "hud/PauseWidget.h"

#include <new>

#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "engine/actions/Actions.h"
#include "hud/DialogFrame.h"
#include "hud/MenuCalls.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {
const char* musicImage(bool on) {
    return on ? "music_1.png" : "music_0.png";
}
const char* effectImage(bool on) {
    return on ? "effect_1.png" : "effect_0.png";
}
}  // namespace

PauseWidget* PauseWidget::create(MenuCalls* menu) {
    PauseWidget* widget = createWith(&PauseWidget::init);
    // The menu layer is stored after init has run, so the switch listeners read the member when
    // tapped and test it for null.
    if (widget) widget->menu = menu;
    return widget;
}

PauseWidget::~PauseWidget() = default;

bool PauseWidget::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
    closing = false;
    DialogFrame::frame(this, MenuTag::kPause, true);
    const Size size = getContentSize();
    Config* config = Config::getInstance();

    SmartButton* resume =
        DialogFrame::addButton(this, "btn_play_0.png", Vec2(size.width / 2, size.height / 2 + 100), true);
    SmartButton* replay = SmartButton::create("btn_replay_0.png", "", "");
    SmartButton* music = SmartButton::create(musicImage(config->getMusicSwitch()), "", "");
    SmartSprite* title = SmartSprite::create("pause.png");
    if (!resume || !replay || !music || !title) return false;
    // Replay's height sets the step of the column: with hr = 120, replay sits 160 below resume and
    // home 160 below replay.
    const float hr = replay->getContentSize().height;
    replay->setPosition(resume->getPosition() - Vec2(0, hr + 40));
    DialogFrame::bounceIn(replay);
    addChild(replay);
    SmartButton* home =
        DialogFrame::addButton(this, "btn_main.png", replay->getPosition() - Vec2(0, hr + 40), true);

    const float wm = music->getContentSize().width;
    music->setPosition(wm / 2 + 15, size.height - wm / 2 - 15);
    DialogFrame::bounceIn(music);
    addChild(music);
    SmartButton* effect = DialogFrame::addButton(this, effectImage(config->getEffectSwitch()),
                                                 music->getPosition() + Vec2(wm + 30, 0), true);
    if (!home || !effect) return false;

    const float hp = resume->getContentSize().height, ht = title->getContentSize().height;
    title->setPosition(resume->getPosition() + Vec2(0, hp / 2 + ht / 2 + 90));
    title->setOpacity(0);
    title->runAction(FadeIn::create(0.5f));
    addChild(title);

    resume->setTag(kResumeTag);
    replay->setTag(kReplayTag);
    title->setTag(kTitleTag);
    music->setTag(kMusicTag);
    effect->setTag(kEffectTag);
    home->setTag(kHomeTag);

    resume->addClickEventListener([this, resume](Ref*) {
        if (press(resume)) close();
    });
    replay->addClickEventListener([this, replay](Ref*) {
        if (!press(replay)) return;
        // close comes first, so the game is already resumed when the replay route runs; the dialog
        // itself lasts until its fade ends.
        close();
        MainRoutes::get()->cb_gameReplay();
    });
    home->addClickEventListener([this, home](Ref*) {
        if (!press(home)) return;
        close();
        MainRoutes::get()->cb_gameGoHome();
    });
    // The two switches skip press, so they stay enabled and can be flipped back and forth.
    music->addClickEventListener([this, music](Ref*) {
        if (menu && getParent()) menu->flipMusic(music);
    });
    effect->addClickEventListener([this, effect](Ref*) {
        if (menu && getParent()) menu->flipEffect(effect);
    });
    return true;
}

bool PauseWidget::press(SmartButton* button) {
    if (closing) return false;
    DialogFrame::playEffect(DialogFrame::kButtonSound);
    button->setEnabled(false);
    return true;
}

void PauseWidget::close() {
    if (closing) return;
    // Set before any route is called, so a call that comes back here returns at once.
    closing = true;
    Config::getInstance()->gamePauseOver();
    // The wait and the shrink add up to 0.2 + 0.3 = 0.5 s, the length of the layer's fade, so the
    // buttons have shrunk to nothing when RemoveSelf runs.
    for (int tag : {kResumeTag, kReplayTag, kHomeTag, kMusicTag, kEffectTag})
        if (Node* child = getChildByTag(tag))
            child->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.3f, 0)));
    if (Node* title = getChildByTag(kTitleTag)) title->runAction(FadeOut::create(0.5f));
    runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
    MainRoutes::get()->cb_gameResume();
}

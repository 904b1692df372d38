/*
 * Shows what lies behind the tower: the home page with its logo, buttons and bird, and in a round
 * the record markers, friends' faces and flying objects. cb_gameHome builds the page, cb_gameBegin
 * sends it away, cb_gamePlay sets up the markers, and cb_moving shifts the sky and scrollLayer
 * together and fires the events of each floor passed. The calls that end a round share resetRound.
 * Page pieces hang on this layer and are reached through member pointers, which sendAway clears.
 * Round pieces hang on scrollLayer, where a friend's tag is the bare score and a record's is the
 * score plus kRecordTagOffset.
 */
#include "scenery/BackGroundLayer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "host/FBPlayerInfo.h"
#include "host/InvokeCallback.h"
#include "scenery/EffectCommon.h"
#include "scenery/EffectLayerNewRecord.h"
#include "scenery/SkyMgr.h"
#include "ui/SmartButton.h"
#include "ui/SmartLayer.h"
#include "ui/SmartSprite.h"
#include "ui/VisibleHelper.h"

using namespace vt;

namespace {

const char* const kButtonSound = "music/effect_button.mp3";

bool loggedIn() {
    // The host answers in text, and anything but "true" counts as logged out. It is asked anew
    // each time, as the answer can change while the page is open.
    return QuorBridge::getInstance()->invokeQuor(HostMsg::kFbLoggedIn, "") == "true";
}

float W() {
    return VisibleHelper::getInstance()->getWidth();
}
float H() {
    return VisibleHelper::getInstance()->getHeight();
}
Vec2 T() {
    return VisibleHelper::getInstance()->CG_top();
}
Size sizeOf(const Node* node) {
    // A piece that could not be made counts with the default size, so the layout below needs no
    // test for each picture.
    return node ? node->getContentSize() : Size();
}
// The height of k floors.
float F(int k) {
    return Config::getInstance()->getBoxsHeight(k);
}
// Level with the middle of the tower's floor number `score` (the game layer and the scroll layer share
// their origin and their moves), so the marker reaches the top as that floor is placed.
float floorY(int score) {
    // Boxes are counted from 0 here, so floor 1 asks for box 0.
    return Config::getInstance()->getBoxHeight(score - 1);
}

FiniteTimeAction* delayed(float seconds, FiniteTimeAction* action) {
    return Sequence::create(DelayTime::create(seconds), action);
}
FiniteTimeAction* bounceInAfter(float seconds) {
    return delayed(seconds, EffectCommon::getBounceShowAction());
}
ActionInterval* flapForever() {
    return RepeatForever::create(SmartSprite::getFrameAction("bird_", 2, 0.1f));
}

}  // namespace

BackGroundLayer* BackGroundLayer::create() {
    return createWith(&BackGroundLayer::init);
}

BackGroundLayer::~BackGroundLayer() {
    // A ranking that arrives after this layer is gone must not reach it.
    if (rankAsked) InvokeCallback::getInstance()->setRankInvoke(nullptr);
}

bool BackGroundLayer::init() {
    if (!Layer::init()) return false;
    VisibleHelper* visible = VisibleHelper::getInstance();
    setContentSize({visible->getWidth(), visible->getHeight()});
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});

    skyMgr = SkyMgr::create();
    scrollLayer = Layer::create();
    // Both are used without a test by the methods of a round, so the layer is not made without
    // them. The sky is added first and so lies behind scrollLayer.
    if (!skyMgr || !scrollLayer) return false;
    addChild(skyMgr);
    scrollLayer->setContentSize(getContentSize());
    addChild(scrollLayer);
    return true;
}

template <typename T>
void BackGroundLayer::sendAway(T*& member, FiniteTimeAction* action) {
    // Runs the action, then removes the node and clears its pointer. The member is held by
    // reference and the node by value, so the callback can tell whether the member still means the
    // same node.
    T* node = member;
    if (!node) return;
    node->runAction(Sequence::create(action, CallFunc::create([this, node, &member] {
                                         // A new home page may have put another node into the
                                         // member while this one was leaving; that one must keep
                                         // its pointer.
                                         if (member == node) member = nullptr;
                                         // The glint is a child of the logo's clip and goes with
                                         // it. The test has to come before the removal, while the
                                         // clip is still there to compare.
                                         if (glint && glint->getParent() == node) glint = nullptr;
                                         node->removeFromParent();
                                     })));
}

// ---- the home page ----------------------------------------------------------------------------------

void BackGroundLayer::cb_gameHome() {
    // Lets btn_in and btn_out act on the buttons again, after cb_gameBegin had shut them off.
    leaving = false;
    userHeadClip = nullptr;
    if (Node* oldBird = getChildByTag(BackgroundTag::kBird)) {
        // Untagged at once, so the new page's bird is the only one the hops find.
        oldBird->setTag(-1);
        oldBird->runAction(Sequence::create(FadeOut::create(1.0f), RemoveSelf::create()));
    }
    // A page still on screen (home twice without a round between) leaves at once.
    for (Node* old :
         {static_cast<Node*>(logoBottom), static_cast<Node*>(logoClip), static_cast<Node*>(star),
          static_cast<Node*>(userHeadFrame), static_cast<Node*>(playButton), static_cast<Node*>(guestButton)})
        if (old) old->removeFromParent();
    // Cleared so that nothing reaches the removed nodes if a picture below is missing and its
    // pointer is not set again. The glint went with its clip.
    logoBottom = star = userHeadFrame = glint = nullptr;
    logoClip = nullptr;
    playButton = guestButton = nullptr;

    // Every piece is optional: without its picture the page still offers both ways into a round.
    const Vec2 t = T();
    SmartSprite* logo = SmartSprite::create("logo_0.png");
    const Size l0 = sizeOf(logo);
    logoBottom = SmartSprite::create("logo_1.png");
    // With a logo 300 high and a lower part 100 high, the lower part's centre lies 170 + 30 = 200
    // below T(). The logo comes to rest with its bottom edge 170 below, so the two overlap by 20.
    const Vec2 logoBottomAt = t - Vec2(0, l0.height - 130) - Vec2(0, sizeOf(logoBottom).height / 2 - 20);
    const float logoBottomHalf = sizeOf(logoBottom).height / 2;
    if (logoBottom) {
        logoBottom->setPosition(logoBottomAt);
        logoBottom->setOpacity(0);
        addChild(logoBottom);
        logoBottom->runAction(FadeIn::create(1.3f));
    }

    // The logo is both the stencil and, below, a visible child, so the glint shows only where the
    // logo itself has pixels.
    logoClip = logo ? ClippingNode::create(logo) : nullptr;
    if (logoClip) {
        logoClip->setContentSize(l0);
        // Starts half its height above T(), out of view, and drops from there.
        logoClip->setPosition(t + Vec2(0, l0.height / 2));
        logoClip->setAlphaThreshold(0.05f);
        logo->setPosition(0, 0);
        logoClip->addChild(logo);
        glint = SmartSprite::create("blick.png");
        if (glint) {
            // Held by its lower right corner at the logo's lower left one, so it begins wholly
            // beside the logo and is clipped away.
            glint->setAnchorPoint({1, 0});
            glint->setPosition(-l0.width / 2, -l0.height / 2);
            logoClip->addChild(glint);
        }
        addChild(logoClip);
        logoClip->runAction(
            Sequence::create(EaseElasticOut::create(MoveTo::create(1.3f, t - Vec2(0, l0.height / 2 - 130))),
                             CallFunc::create([this] { blickStartAction(); })));
    }

    star = SmartSprite::create("star.png");
    if (star) {
        star->setPosition(t + Vec2(l0.width / 2, -l0.height / 2) + Vec2(-20, -10));
        // Stays at nothing until blickStartAction makes it flash with the glint.
        star->setScale(0);
        addChild(star);
    }

    Vec2 playAt;
    float playDelay, guestDelay, guestGap;
    if (loggedIn()) {
        SmartSprite* stencil = SmartSprite::create("frame_head_clip.png");
        ui::ImageView* picture = ui::ImageView::create("images/frame_head_clip.png");
        // Both pictures are needed. Without the clip the page goes on without a head, and the play
        // button moves up under the logo.
        userHeadClip = stencil && picture ? ClippingNode::create(stencil) : nullptr;
        if (userHeadClip) {
            picture->setContentSize(stencil->getContentSize());
            picture->setAnchorPoint({0.5f, 0.5f});
            const Size clip = picture->getContentSize();
            userHeadClip->setContentSize(clip);
            userHeadClip->setIgnoreAnchorPointForPosition(false);
            userHeadClip->setAnchorPoint({0.5f, 0.5f});
            userHeadClip->setPosition(logoBottomAt - Vec2(0, logoBottomHalf + clip.height / 2 + 10));
            userHeadClip->setAlphaThreshold(0.05f);
            picture->setPosition(clip.width / 2, clip.height / 2);
            // The stencil is placed in the clip's own coordinates, so it needs the same centre as
            // the picture it cuts out.
            stencil->setPosition(picture->getPosition());
            userHeadClip->addChild(picture);
            userHeadClip->setScale(0);
            addChild(userHeadClip);
            userHeadClip->runAction(bounceInAfter(0.5f));
            InvokeCallback::setUserImage(picture, InvokeCallback::getUserHead());

            userHeadFrame = SmartSprite::create("frame_head.png");
            if (userHeadFrame) {
                // The frame is a sibling of the clip, not a child, or the stencil would cut it
                // too. It gets the same delay and bounce so that both pop in as one.
                userHeadFrame->setPosition(userHeadClip->getPosition());
                userHeadFrame->setScale(0);
                addChild(userHeadFrame);
                userHeadFrame->runAction(bounceInAfter(0.5f));
            }
        }
        playButton = SmartButton::create("play_user_0.png", "", "");
        const Vec2 above = userHeadClip
                               ? userHeadClip->getPosition() - Vec2(0, sizeOf(userHeadClip).height / 2)
                               : logoBottomAt - Vec2(0, logoBottomHalf);
        playAt = above - Vec2(0, sizeOf(playButton).height / 2 + 20);
        playDelay = 0.8f;
        guestDelay = 1.1f;
        guestGap = 20;
    } else {
        playButton = SmartButton::create("play_fb_0.png", "", "");
        playAt = logoBottomAt - Vec2(0, logoBottomHalf + sizeOf(playButton).height / 2 + 70);
        playDelay = 0.5f;
        guestDelay = 0.8f;
        guestGap = 50;
    }
    // The guest button and the bird take their places from this button, so without it neither is
    // made.
    if (!playButton) return;
    playButton->setPosition(playAt);
    playButton->setScale(0);
    playButton->addClickEventListener([this](Ref*) {
        MusicHelper::getInstance()->playEffect(kButtonSound);
        // Asked at the tap and not when the page was built, so a player who has logged in since
        // goes straight into the round.
        if (loggedIn()) {
            MainRoutes::get()->cb_gameBegin();
            return;
        }
        // This token marks a login that is still wanted. It expires when cb_gameBegin resets it,
        // when another tap replaces it or when the layer is destroyed, and a later answer then
        // does nothing. The callback therefore holds only the weak pointer and no pointer to the
        // layer.
        loginWanted = std::make_shared<int>(0);
        std::weak_ptr<int> wanted = loginWanted;
        InvokeCallback::getInstance()->setTypeInvoke(
            HostCallback::kFbLogin, [wanted](const std::string& payload) {
                if (wanted.expired()) return;
                // No login (none on this host, or refused): the button still says play, so the round
                // starts as the guest button's would.
                if (payload != "true") QuorBridge::getInstance()->invokeQuor(HostMsg::kGuestPlay, "");
                MainRoutes::get()->cb_gameBegin();
            });
        // Sent after the callback is registered, so even an immediate answer finds it.
        QuorBridge::getInstance()->invokeQuor(HostMsg::kFbLogin, "");
    });
    addChild(playButton);
    // The bird sets out only when the button has finished its bounce, as it comes to perch on it.
    playButton->runAction(
        Sequence::create(bounceInAfter(playDelay), CallFunc::create([this] { birdInAction(); })));

    guestButton = SmartButton::create("play_gs_0.png", "", "");
    if (!guestButton) return;
    // Placed from both half heights and the gap: buttons 100 and 80 high with a gap of 20 lie 50 +
    // 40 + 20 = 110 apart, centre to centre.
    guestButton->setPosition(
        playButton->getPosition() -
        Vec2(0, sizeOf(playButton).height / 2 + sizeOf(guestButton).height / 2 + guestGap));
    guestButton->setScale(0);
    guestButton->addClickEventListener([this](Ref*) {
        // Disabled first, so a quick second tap cannot begin another round.
        guestButton->setEnabled(false);
        MusicHelper::getInstance()->playEffect(kButtonSound);
        QuorBridge::getInstance()->invokeQuor(HostMsg::kGuestPlay, "");
        MainRoutes::get()->cb_gameBegin();
    });
    addChild(guestButton);
    guestButton->runAction(bounceInAfter(guestDelay));
}

void BackGroundLayer::blickStartAction() {
    // The glint calls this method again after each pass, so clearing either pointer is what ends
    // the loop.
    if (!glint || !logoClip) return;
    const Size clip = logoClip->getContentSize();
    glint->setPosition(-clip.width / 2, -clip.height / 2);
    // With a clip 400 wide and a glint 60 wide the move is 460: the glint starts with its right
    // edge at the logo's left side and ends with its left edge at the right side. A pass and its
    // pause take 4.5 s.
    glint->runAction(Sequence::create(MoveBy::create(1.0f, {clip.width + sizeOf(glint).width, 0}),
                                      DelayTime::create(3.5f),
                                      CallFunc::create([this] { blickStartAction(); })));
    // The star needs 0.8 + 2 = 2.8 s, so it has shrunk to nothing again well before the next pass
    // starts.
    if (star)
        star->runAction(delayed(
            0.8f, Spawn::create(Sequence::create(ScaleTo::create(1.0f, 1.0f), ScaleTo::create(1.0f, 0.0f)),
                                RotateBy::create(2.0f, 360))));
}

// ---- the bird -----------------------------------------------------------------------------------------

void BackGroundLayer::birdInAction() {
    // The perch is worked out from this button, which may have left by now.
    if (!playButton) return;
    SmartSprite* bird = SmartSprite::create("bird_.png");
    if (!bird) return;
    bird->setPosition(VisibleHelper::getInstance()->CG_rightBottom() + Vec2(100, H() * 0.25f));
    addChild(bird, 0, BackgroundTag::kBird);
    // The buttons were hidden (a locked style on show) before it came: it stays hidden with them until
    // btn_in fades it in.
    if (!playButton->isEnabled()) bird->setOpacity(0);
    // Runs beside the flight and would never end by itself; hop stops it when the bird has landed.
    bird->runAction(flapForever());
    const Size button = playButton->getContentSize();
    // Just inside the button's upper right corner. A button of 200 by 80 at (320, 400) gives 320 +
    // 100 - 25 = 395 and 400 + 40 + 15 = 455.
    const Vec2 perch = playButton->getPosition() + Vec2(button.width / 2, button.height / 2) + Vec2(-25, 15);
    bird->runAction(Sequence::create(MoveTo::create(2.5f, perch), CallFunc::create([this] { jumpLeft(); })));
}

void BackGroundLayer::jumpLeft() {
    hop(true);
}

void BackGroundLayer::jumpRight() {
    hop(false);
}

// Walks the bird along the button's top one way and then starts the walk back, so jumpLeft and
// jumpRight call each other until the bird is gone, loses its tag or has its actions stopped.
void BackGroundLayer::hop(bool left) {
    auto* bird = dynamic_cast<SmartSprite*>(getChildByTag(BackgroundTag::kBird));
    if (!bird) return;
    bird->stopAllActions();
    // That also ended a fade of btn_in or btn_out: it lands where the buttons are.
    bird->setOpacity(playButton && playButton->isEnabled() ? 255 : 0);
    // The flapping can stop on either frame, so the still picture is put back. The walk to the
    // left comes first after landing, and the one to the right keeps its picture.
    if (left) bird->setImage("bird_.png");
    bird->setFlippedX(!left);
    const float dir = left ? -1.0f : 1.0f;
    // A function and not a stored action, because each place in the sequence needs an action
    // object of its own.
    auto shortHop = [dir] {
        return Sequence::create(DelayTime::create(0.5f), JumpBy::create(0.9f, {10 * dir, 0}, 9, 4));
    };
    auto longHop = [dir] {
        return Sequence::create(DelayTime::create(0.5f), JumpBy::create(1.4f, {20 * dir, 0}, 5, 8));
    };
    std::vector<FiniteTimeAction*> hops;
    if (loggedIn()) {
        // Six short and five long: 160 units, the width of the logged-in button's free top.
        for (int i = 0; i < 5; ++i) {
            hops.push_back(shortHop());
            hops.push_back(longHop());
        }
        hops.push_back(shortHop());
    } else {
        // Eight of each make 8 * (10 + 20) = 240 units, in 8 * (1.4 + 1.9) = 26.4 s. The way back
        // has the same steps, so the bird returns to its perch.
        for (int i = 0; i < 8; ++i) {
            hops.push_back(shortHop());
            hops.push_back(longHop());
        }
    }
    // The turn follows the walk as a whole: at the end of one long sequence of floats its start can lie
    // a hair past the sequence's own total and never be reached.
    bird->runAction(Sequence::create(Sequence::create(hops),
                                     CallFunc::create([this, left] { left ? jumpRight() : jumpLeft(); })));
}

// ---- leaving the home page ------------------------------------------------------------------------------

void BackGroundLayer::cb_gameBegin() {
    // A login answered after this point must not start a second round.
    loginWanted.reset();
    // From here to the next cb_gameHome, btn_in and btn_out leave the buttons alone; otherwise
    // btn_in could enable one that is on its way out.
    leaving = true;
    const Vec2 t = T();
    const float logoHeight = sizeOf(logoClip).height;
    if (auto* bird = dynamic_cast<Sprite*>(getChildByTag(BackgroundTag::kBird))) {
        // Ends the walk along with its closing callback, so no further hop starts while the bird
        // flies off.
        bird->stopAllActions();
        bird->setFlippedX(false);
        bird->runAction(flapForever());
        const Vec2 away = VisibleHelper::getInstance()->CG_leftTop() + Vec2(-sizeOf(bird).width, -150);
        bird->runAction(Sequence::create(MoveTo::create(2.5f, away), RemoveSelf::create()));
    }
    if (logoBottom) logoBottom->stopAllActions();
    sendAway(logoBottom, EaseBackIn::create(ScaleTo::create(0.5f, 0.0f)));
    // Ends the drop if it is still under way, together with the callback that would start the
    // glint.
    if (logoClip) logoClip->stopAllActions();
    sendAway(logoClip, EaseBackIn::create(MoveTo::create(0.5f, t + Vec2(0, logoHeight / 2))));
    // The star's flash is not stopped: it changes scale and rotation, so it can go on during the
    // move.
    sendAway(star, EaseBackIn::create(MoveTo::create(0.5f, t + Vec2(0, logoHeight / 2))));
    // The buttons stop taking taps as they leave: one round per home page.
    if (playButton) {
        playButton->stopAllActions();
        playButton->setEnabled(false);
        // From the middle of a screen 640 wide, a button 200 wide moves 320 + 100 = 420 and is
        // then just out of view. The guest button does the same to the right.
        sendAway(playButton,
                 EaseBackIn::create(MoveBy::create(0.5f, {-(W() / 2 + sizeOf(playButton).width / 2), 0})));
    }
    if (guestButton) {
        guestButton->stopAllActions();
        guestButton->setEnabled(false);
        sendAway(guestButton,
                 EaseBackIn::create(MoveBy::create(0.5f, {W() / 2 + sizeOf(guestButton).width / 2, 0})));
    }
    if (userHeadClip) {
        // Swelling and shrinking take 0.2 + 0.3 = 0.5 s, as long as the other pieces need to
        // leave.
        sendAway(userHeadClip, Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.3f, 0.0f)));
        sendAway(userHeadFrame, Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.3f, 0.0f)));
    }
}

void BackGroundLayer::btn_out() {
    if (Node* bird = getChildByTag(BackgroundTag::kBird)) bird->runAction(FadeOut::create(0.3f));
    for (SmartButton* button : {playButton, guestButton}) {
        if (!button || leaving) continue;
        // Being disabled also serves as the sign that the buttons are hidden: birdInAction and hop
        // read it to choose the bird's opacity.
        button->setEnabled(false);
        button->runAction(FadeOut::create(0.3f));
    }
    if (userHeadClip) {
        // The clip is scaled while its frame is faded. btn_in has to bring each back in the same
        // way.
        userHeadClip->runAction(ScaleTo::create(0.3f, 0.0f));
        if (userHeadFrame) userHeadFrame->runAction(FadeOut::create(0.3f));
    }
}

void BackGroundLayer::btn_in() {
    if (Node* bird = getChildByTag(BackgroundTag::kBird)) bird->runAction(FadeIn::create(0.3f));
    // Buttons on their way out (the carousel still moves under the options panel) stay disabled.
    for (SmartButton* button : {playButton, guestButton}) {
        if (!button || leaving) continue;
        button->setEnabled(true);
        button->runAction(FadeIn::create(0.3f));
    }
    if (userHeadClip) {
        userHeadClip->runAction(ScaleTo::create(0.3f, 1.0f));
        if (userHeadFrame) userHeadFrame->runAction(FadeIn::create(0.3f));
    }
}

// ---- the round ------------------------------------------------------------------------------------------

void BackGroundLayer::addRecordMarker(const char* image, int score) {
    SmartSprite* marker = SmartSprite::create(image);
    if (!marker) return;
    // Leaves 20 units between the screen's left edge and the picture: a marker 80 wide is centred
    // at 60.
    marker->setPosition(sizeOf(marker).width / 2 + 20, floorY(score));
    marker->setOpacity(0);
    // The offset keeps records apart from friends, whose tag is the bare score; cb_moving would
    // otherwise take a record for a friend and knock it off.
    scrollLayer->addChild(marker, 0, score + kRecordTagOffset);
    marker->runAction(FadeIn::create(0.5f));
}

void BackGroundLayer::cb_gamePlay() {
    Config* config = Config::getInstance();
    eventsUpTo = 0;
    const int best = config->bestScore, last = config->lastScore;
    // A best score of 0 gives no marker at all. The last score gets its own only when it differs,
    // since both would stand on the same spot.
    if (best != 0) {
        addRecordMarker("record.png", best);
        if (last != best && last != 0) addRecordMarker("lastRecord.png", last);
    }
    if (!loggedIn()) return;
    // Remembered because the callback below holds this layer; the destructor and resetRound
    // withdraw it.
    rankAsked = true;
    InvokeCallback::getInstance()->getRank(
        [this](std::map<int, FBPlayerInfo*>* ranking) { addFriendMarkers(ranking); });
}

void BackGroundLayer::addFriendMarkers(const std::map<int, FBPlayerInfo*>* ranking) {
    if (!ranking) return;
    // The map runs by rising position, which settles who takes a floor that two friends share.
    for (const auto& [position, info] : *ranking) {
        // The player's own entry is left out, as cb_gamePlay has already marked that score; a
        // score of 0 has no floor to stand at.
        if (!info || info->isMe || info->score == 0) continue;
        const int s = info->score;
        // The first friend in ranking order takes a floor.
        if (scrollLayer->getChildByTag(s)) continue;
        if (Node* record = scrollLayer->getChildByTag(s + kRecordTagOffset)) {
            // Its fade-in may still be running and would work against the fade-out.
            record->stopAllActions();
            record->runAction(FadeOut::create(0.5f));
        }
        SmartLayer* frame = SmartLayer::create("headFrame.png");
        if (!frame) continue;
        frame->setPosition(90, floorY(s));
        frame->setOpacity(0);
        // The score as tag is how cb_moving finds the marker when that floor is placed, and how
        // the test above sees that a floor is taken.
        scrollLayer->addChild(frame, 0, s);
        frame->runAction(FadeIn::create(0.5f));

        if (ui::ImageView* face = ui::ImageView::create("images/fb_head.png")) {
            face->setScale(0.93f);
            const Size box = frame->getContentSize();
            face->setPosition(Vec2(box.width / 2, box.height / 2) + Vec2(-8.5f, 2.0f));
            frame->addChild(face);
            info->showImgView(face);
        }

        // A random first wait keeps the friends from wobbling in step; the starter ends that loop.
        const float wait = random(1.0f, 2.5f);
        auto wobble = [frame] {
            // This also ends the loop that called it. The fade-in is not cut short, as it takes
            // 0.5 s and the first wait is at least 1 s.
            frame->stopAllActions();
            frame->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(2.5f), ScaleTo::create(0.1f, 1.1f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.1f),
                ScaleTo::create(0.08f, 1.0333f, 0.9667f), ScaleTo::create(0.08f, 0.9667f, 1.0333f),
                ScaleTo::create(0.08f, 1.025f, 0.98f), ScaleTo::create(0.08f, 0.975f, 1.02f),
                EaseElasticOut::create(ScaleTo::create(0.1f, 1.0f)))));
        };
        frame->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(wait), CallFunc::create(wobble))));
    }
}

void BackGroundLayer::cb_moving(float dy, float duration) {
    // The sky gets the same distance and duration as scrollLayer, so both move together.
    skyMgr->gameMove(dy, duration);
    Action* camera = MoveBy::create(duration, {0, dy});
    // The tag lets resetRound stop this move alone.
    camera->setTag(kCameraActionTag);
    scrollLayer->runAction(camera);

    // A gift or a head start passes several floors in one move: each passed floor has its events, in
    // order, and the move shows one burst however many friends and records it passed.
    const int n = Config::getInstance()->score;
    bool burst = false;
    // Starts after the last floor handled: with eventsUpTo at 4 and a score of 7, floors 5, 6 and
    // 7 have their turn. A call with an unchanged score does nothing here.
    for (int k = eventsUpTo + 1; k <= n; ++k) {
        spawnFlyingObjects(k);
        if (Node* friendMarker = scrollLayer->getChildByTag(k)) {
            burst = true;
            knockOffFriend(friendMarker);
        } else if (k == Config::getInstance()->bestScore) {
            burst = true;
        }
    }
    // Never lowered during a round, so a floor's events cannot come twice; only a new round or a
    // reset puts it back to 0.
    eventsUpTo = std::max(eventsUpTo, n);
    if (burst) showNewRecordLater();
}

void BackGroundLayer::showNewRecordLater() {
    runAction(delayed(0.5f, CallFunc::create([this] {
                          // Looked up when the delay has passed, not before. The burst goes to the
                          // parent so that it lies over the whole screen and does not scroll with
                          // the tower.
                          Node* main = getParent();
                          if (!main) return;
                          if (EffectLayerNewRecord* effect = EffectLayerNewRecord::create())
                              main->addChild(effect, MainZ::kEffect);
                      })));
}

void BackGroundLayer::knockOffFriend(Node* marker) {
    // Untagged, so a later move at the same score does not knock it twice.
    marker->setTag(-1);
    marker->stopAllActions();
    // The wobble may have been stopped in the middle of a squeeze.
    marker->setScale(1);
    std::vector<FiniteTimeAction*> spin;
    // Each three turns cancel out, such as 20 - 40 + 20, and take 0.2 s. The four swings end after
    // 0.8 s, which is when the jump below starts. The full turn and the fall then both last 1 s,
    // and the marker is removed at 1.8 s.
    for (float degrees : {20.0f, 25.0f, 30.0f, 35.0f}) {
        spin.push_back(RotateBy::create(0.05f, degrees));
        spin.push_back(RotateBy::create(0.1f, -2 * degrees));
        spin.push_back(RotateBy::create(0.05f, degrees));
    }
    spin.push_back(RotateBy::create(1.0f, 360));
    marker->runAction(
        Spawn::create(Sequence::create(spin),
                      Sequence::create(DelayTime::create(0.8f), JumpBy::create(1.0f, {-160, -568}, 80, 1),
                                       RemoveSelf::create())));
}

// Expects an object that exists and has no parent yet. It waits 1 s, flies and removes itself. As
// a child of scrollLayer it moves with the tower, and resetRound can take it away earlier.
void BackGroundLayer::flyFrom(SmartSprite* object, Vec2 start, Vec2 by, float seconds) {
    object->setPosition(start);
    scrollLayer->addChild(object);
    object->runAction(
        Sequence::create(DelayTime::create(1.0f), MoveBy::create(seconds, by), RemoveSelf::create()));
}

void BackGroundLayer::spawnFlyingObjects(int n) {
    struct Flight {
        int score;
        const char* image;
        bool mirrored;
        bool fromLeft;
        float rise;  // vertical part of the move
        float seconds;
    };
    // The rows that start from a side at F(n) and cross the screen.
    static const Flight flights[] = {
        {5, "effect_hot_0.png", false, true, 200, 10},
        {15, "effect_hot_1.png", false, false, 200, 10},
        {25, "effect_boat.png", false, true, 100, 20},
        {45, "effect_plane.png", false, false, -100, 17},
        {55, "effect_plane.png", true, true, 100, 17},
        {75, "effect_satellite_0.png", false, false, 500, 60},
        {85, "effect_satellite_0.png", false, true, 500, 60},
        {95, "effect_satellite_1.png", false, true, 500, 70},
        {100, "effect_satellite_1.png", true, false, 500, 70},
        {105, "effect_satellite_1.png", false, true, 500, 70},
    };
    const float w = W(), h = H();
    auto sideStart = [w](bool fromLeft, const Size& size, float y) {
        // Half a width outside the screen: an object 100 wide on a screen of 640 starts at -50 or
        // 690. The way across is 740, so it ends just out of view on the other side.
        return Vec2(fromLeft ? -size.width / 2 : w + size.width / 2, y);
    };
    for (const Flight& flight : flights) {
        // More than one row may name the same floor, so the search goes on after a match.
        if (flight.score != n) continue;
        SmartSprite* object = SmartSprite::create(flight.image);
        if (!object) continue;
        object->setFlippedX(flight.mirrored);
        const Size size = object->getContentSize();
        const float across = (w + size.width) * (flight.fromLeft ? 1 : -1);
        flyFrom(object, sideStart(flight.fromLeft, size, F(n)), {across, flight.rise}, flight.seconds);
    }
    if (n == 35) {
        // Two balloons rise from below the top of the tower.
        const struct {
            float x;
            int floorsDown;
            float seconds;
        } balloons[] = {{w / 3, 6, 8}, {2 * w / 3, 8, 7}};
        // At floor 35 the two start at the heights of 29 and 27 floors. They are anchored at their
        // top edge, so they hang wholly below those heights. The lower one is the faster, 7 s
        // against 8 for the same two screen heights.
        for (const auto& balloon : balloons) {
            SmartSprite* object = SmartSprite::create("effect_air.png");
            if (!object) continue;
            object->setAnchorPoint({0.5f, 1});
            flyFrom(object, {balloon.x, F(n - balloon.floorsDown)}, {0, 2 * h}, balloon.seconds);
        }
    }
    if (n == 65) {
        if (SmartSprite* rocket = SmartSprite::create("effect_rocket.png")) {
            const Size size = rocket->getContentSize();
            const float across = w + size.width;
            // The rocket climbs along the diagonal of its own picture: 200 by 100 on a screen of
            // 640 goes 840 across and 420 up. The test avoids dividing by a width of 0.
            const float rise = size.width > 0 ? across * size.height / size.width : 0;
            flyFrom(rocket, sideStart(true, size, F(n)), {across, rise}, 8);
        }
    }
    // Floors 115, 120, 125 and so on, without an upper end.
    if (n >= 115 && (n - 110) % 5 == 0) {
        SmartSprite* ufo = SmartSprite::create("effect_ufo.png");
        if (!ufo) return;
        const Size size = ufo->getContentSize();
        // Starts higher above the floor each time: 500 units at floor 115, 1000 at floor 120.
        const float y = F(n) + (n - 110) * 100.0f;
        struct Path {
            bool mirrored, fromLeft;
            Vec2 by;
        };
        const Path paths[] = {{false, true, {w + size.width, 300}},
                              {false, false, {-(w + size.width), -300}},
                              {true, true, {w - size.width, -300}},
                              {true, false, {size.width - w, 300}}};
        // lrand48 gives no negative numbers, so the remainder is a valid index from 0 to 3.
        const Path& path = paths[lrand48() % 4];
        ufo->setFlippedX(path.mirrored);
        flyFrom(ufo, sideStart(path.fromLeft, size, y), path.by, 70);
        // Rocks beside the flight without an end of its own; the removal at the end of flyFrom
        // stops it.
        ufo->runAction(
            RepeatForever::create(Sequence::create(RotateBy::create(5, 10), RotateBy::create(5, -10))));
    }
}

// ---- the end of a round -----------------------------------------------------------------------------------

void BackGroundLayer::resetRound() {
    // Withdrawn first, so a ranking that comes late cannot put friends into the emptied layer.
    InvokeCallback::getInstance()->setRankInvoke(nullptr);
    rankAsked = false;
    // The next round counts from floor 1 again, so its events can come anew.
    eventsUpTo = 0;
    // Markers and flying objects vanish at once, while the sky and the empty layer start back 0.2
    // s later.
    scrollLayer->removeAllChildren();
    runAction(delayed(0.2f, CallFunc::create([this] {
                          skyMgr->gameOver();
                          // A camera move still running would pull against the return to the
                          // origin, and floors and markers would no longer line up in the next
                          // round.
                          scrollLayer->stopActionByTag(kCameraActionTag);
                          scrollLayer->runAction(MoveTo::create(0.5f, {0, 0}));
                      })));
}

// This and the two calls below clear the round in the same way. None of them builds the home page;
// that is left to cb_gameHome.
void BackGroundLayer::cb_gameOver() {
    resetRound();
}
void BackGroundLayer::cb_gameReplay() {
    resetRound();
}
void BackGroundLayer::cb_gameGoHome() {
    resetRound();
}

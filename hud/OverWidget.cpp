/*
 * Shows the end of a round: a result frame drops in from above, a friends panel slides in from the
 * right, and a promotion icon may pop up in the corner. Questions to the host go through ask;
 * answers that come later arrive through InvokeCallback receivers, which check the life token
 * before they touch the dialog. init must make frame and panel first, since everything else hangs
 * on them, and addResult must run before addButtons, which places its row under the best score.
 * Both exits set closing and end in leave, which slides everything out, runs the next phase and
 * removes the dialog.
 */
#include "hud/OverWidget.h"

#include <algorithm>
#include <new>

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/DataHelper.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "data/UsualHelper.h"
#include "engine/actions/Actions.h"
#include "engine/files/JsonText.h"
#include "engine/render/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "host/FBPlayerInfo.h"
#include "host/InvokeCallback.h"
#include "hud/TagWidget.h"
#include "scenery/EffectCommon.h"
#include "ui/SmartButton.h"
#include "ui/SmartLayer.h"
#include "ui/SmartSprite.h"

using namespace vt;

namespace {

constexpr float kItemW = 93, kItemH = 144;
constexpr float kFrameTopGap = 100;  // from the screen's top down to the result frame's
constexpr float kScreenMargin = 12;  // what keeps the ribbon and the promotion off the screen's edges
constexpr float kMarkGap = 5;        // between the promotion's icon and its "new" mark
constexpr float kHolderH = 144;
// In the panel's coordinates. The x is the list's left edge at 9 plus four items of 93, so the
// pinned copy covers the fifth slot; the list's y is worked out from the y here.
const Vec2 kPinnedPos(381, 33.5f);
const Color3B kNameColor(255, 241, 192);
const Color3B kMeColor(144, 81, 10);
const Color4B kPanelGround(29, 52, 86, 255);  // the friends panel's own colour
// An item's rows from the bottom: score, name, head picture, crown. They fit the list's height with the
// 70 px picture, so nothing is cut at the list's edges; the crown sits on the picture's top.
constexpr float kHeadTopGap = 24;            // from the item's top down to the picture's top
constexpr float kNameBelowHead = 10;         // from the picture's bottom down to the name's centre
constexpr float kScoreBelowName = 26;        // between the centres of the name and the score
constexpr float kPodiumCrownAboveHead = 44;  // crowns 1-3, from the picture's centre
constexpr float kCrownAboveHead = 40;        // the numbered crown, from the picture's centre
constexpr float kPinnedGroundH = 113;        // from the list's bottom edge up to the crown
constexpr float kListMargin = 8;             // between the list's bottom edge and an item's

// The host's reply comes back as the return value, and yes is the text "true". Results that take
// time, such as a watched video or a login, come through a receiver set on InvokeCallback instead.
std::string ask(int code, const std::string& argument = "") {
    return QuorBridge::getInstance()->invokeQuor(code, argument);
}

void rotateForever(Node* node) {
    // 20 degrees a second, so one full turn takes 18 s.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 20)));
}

void setLabelColor(Label* label, const Color3B& c) {
    label->setTextColor(Color4B(c.r, c.g, c.b, 255));
}

}  // namespace

// Gives the first icon's path, so {"icons":["a.png","b.png"]} yields "a.png". Each failed check
// returns an empty string, which addPromotion takes as no promotion.
std::string OverWidget::promotionPath(const std::string& answer) {
    // A list of a few icon paths; nothing that size nests more than twice.
    constexpr vt::JsonLimits kLimits{64u << 10, 8};
    rapidjson::Document doc;
    if (!vt::parseJson(doc, answer, kLimits) || !doc.IsObject()) return "";
    const rapidjson::Value& root = doc;
    auto icons = root.FindMember("icons");
    // The tests must stay in this order: rapidjson allows Empty and [0] only on an array, and [0]
    // only when it has an element.
    if (icons == root.MemberEnd() || !icons->value.IsArray() || icons->value.Empty()) return "";
    const auto& first = icons->value[0];
    return first.IsString() ? std::string(first.GetString(), first.GetStringLength()) : "";
}

OverWidget* OverWidget::create() {
    return createWith(&OverWidget::init);
}

OverWidget::~OverWidget() = default;

bool OverWidget::init() {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
    Config* config = Config::getInstance();
    config->finishLevel("Tower");
    closing = false;
    // Paid videos allowed per dialog. onVideoResult counts down, and at 0 the share button takes
    // the video button's place.
    config->videoRewardsLeft = 3;
    DialogFrame::frame(this, MenuTag::kGameOver, true);
    const Size size = getContentSize();

    frame = SmartLayer::create("over_frame.png");
    panel = SmartLayer::create("leaderboard.png");
    if (!frame || !panel) return false;
    const Size fs = frame->getContentSize(), ps = panel->getContentSize();
    // Starts just above the screen, its lower edge on the screen's top, and drops to kFrameTopGap
    // below it.
    frame->setPosition(size.width / 2, size.height + fs.height / 2);
    frame->runAction(EaseElasticOut::create(
        MoveTo::create(1.0f, Vec2(size.width / 2, size.height - fs.height / 2 - kFrameTopGap))));
    addChild(frame, 0, kFrameTag);
    // The panel rests 25 below the frame's resting place. On a 1136 high screen with a 500 high
    // frame and a 200 high panel, the frame ends at 536 and the panel's centre is 411, its top
    // 511. Only x is animated, so leave can reuse the current y.
    const float panelY = size.height - fs.height - kFrameTopGap - ps.height / 2 - 25;
    panel->setPosition(size.width + ps.width / 2, panelY);
    panel->runAction(EaseElasticOut::create(MoveTo::create(1.0f, Vec2(size.width / 2, panelY))));
    addChild(panel, 0, kPanelTag);

    addResult();
    addButtons();
    // addButtons has no return value; it reports a missing picture by leaving both pointers null.
    if (!videoButton || !fbShareButton) return false;

    // A true result brings the record ribbon. The 0.9 s delay lets the frame's one-second entrance
    // nearly finish first.
    if (config->saveGameDate()) {
        runAction(Sequence::create(DelayTime::create(0.9f), CallFunc::create([this] {
                                       DialogFrame::playEffect(DialogFrame::kTagSound);
                                       if (TagWidget* tag = TagWidget::create(TagWidget::kRecord)) {
                                           const Size s = frame->getContentSize();
                                           // On the frame's corner, but in from the screen's edge: a
                                           // 640-wide screen leaves less beside the frame than the
                                           // ribbon's half.
                                           const float fromEdge = (getContentSize().width - s.width) / 2;
                                           // For a 640 wide screen, a 600 wide frame and a 120
                                           // wide ribbon, fromEdge is 20 and most is 548, which
                                           // wins over 560. The ribbon's right end is then at 628
                                           // on the screen, 12 in from the edge.
                                           const float most = s.width + fromEdge - kScreenMargin -
                                                              tag->getContentSize().width / 2;
                                           tag->setPosition(std::min(s.width - 40, most), s.height - 40);
                                           frame->addChild(tag);
                                       }
                                   })));
    }
    // Without a login the panel shows the connect offer, and a successful login there calls
    // addRank to replace it.
    if (ask(HostMsg::kFbLoggedIn) == "true") {
        addRank();
    } else {
        addConnectOffer();
    }
    addPromotion();
    return true;
}

// ---- result frame -------------------------------------------------------------------------------------

void OverWidget::addResult() {
    Config* config = Config::getInstance();
    const Size fs = frame->getContentSize();
    Label* score = Label::createWithBMFont("fonts/score.fnt", UsualHelper::parseString(config->score));
    // The score sits in a holder of its own so that the bounce scales it about the holder's
    // centre. The holder is made and placed even when the font is missing, because the title's
    // position is measured from it.
    Node* holder = Node::create();
    const float labelW = score ? score->getContentSize().width : 0;
    holder->setContentSize(Size(labelW, kHolderH));
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    holder->setPosition(fs.width / 2, fs.height - 118);
    if (score) {
        score->setPosition(labelW / 2, 125);
        holder->addChild(score);
    }
    holder->setScale(0);
    holder->runAction(Sequence::create(DelayTime::create(0.6f), EffectCommon::getBounceShowAction()));
    frame->addChild(holder);

    SmartSprite* title = SmartSprite::create("over_title.png");
    const float th = title ? title->getContentSize().height : 0;
    // Stacked downwards from the holder's centre. With a frame 500 high the holder is at 382, and
    // a title 40 high lands at 382 - 72 - 20 - 22 = 268. A missing title counts as height 0, so
    // the best score still finds its place.
    const Vec2 titlePos = holder->getPosition() + Vec2(0, -kHolderH / 2 - th / 2 - 22);
    if (title) {
        title->setPosition(titlePos);
        frame->addChild(title);
    }
    Label* best = Label::createWithBMFont("fonts/best.fnt", UsualHelper::parseString(config->bestScore));
    if (best) {
        best->setPosition(titlePos + Vec2(0, -th / 2 - best->getContentSize().height / 2 - 22));
        // addButtons finds the label by this name; change both together.
        best->setName("best");
        frame->addChild(best);
    }
}

void OverWidget::addButtons() {
    Config* config = Config::getInstance();
    Node* best = frame->getChildByName("best");
    // Without the label the row of buttons still needs an anchor, so it hangs from a fixed height
    // in the frame's middle.
    const Vec2 bestPos = best ? best->getPosition() : Vec2(frame->getContentSize().width / 2, 300);
    const float bestH = best ? best->getContentSize().height : 0;

    videoButton = SmartButton::create("vedio_1.png", "", "");
    SmartButton* twitter = SmartButton::create("share_1.png", "", "");
    fbShareButton = SmartButton::create("fbshare_1.png", "", "");
    SmartButton* board = SmartButton::create("rank_1.png", "", "");
    SmartButton* replay = SmartButton::create("btn_play_0.png", "", "");
    // All or nothing: a single missing button clears both members, before any button is added to
    // the frame, and init then fails.
    if (!videoButton || !twitter || !fbShareButton || !board || !replay) {
        videoButton = fbShareButton = nullptr;
        return;
    }
    const Size rs = board->getContentSize();
    // The board button is the middle of the row, with the share buttons 30 to either side. The
    // spacing uses the board's width for all of them.
    board->setPosition(bestPos + Vec2(0, -bestH / 2 - rs.height / 2 - 50));
    twitter->setPosition(board->getPosition() - Vec2(rs.width + 30, 0));
    fbShareButton->setPosition(board->getPosition() + Vec2(rs.width + 30, 0));
    // Video and Facebook share occupy the same place, so one of them must be hidden; the choice is
    // made just below and again in showFbShare.
    videoButton->setPosition(fbShareButton->getPosition());
    frame->addChild(twitter);
    frame->addChild(fbShareButton);
    frame->addChild(board);
    frame->addChild(videoButton);

    // One tag serves whichever of the two buttons is showing. It starts with the video's picture
    // and is switched or hidden when the share button shows instead.
    bonusTag =
        DialogFrame::addSprite(frame, "tag_get300.png", videoButton->getPosition() - Vec2(0, 35), false);
    if (ask(HostMsg::kVideoReady) == "true") {
        fbShareButton->setVisible(false);
    } else {
        videoButton->setVisible(false);
        if (bonusTag) bonusTag->setImage("tag_get500.png");
        if (bonusTag && !config->getFbShareValid()) bonusTag->setVisible(false);
    }
    if (config->getTwShareValid())
        twitterTag =
            DialogFrame::addSprite(frame, "tag_get500.png", twitter->getPosition() - Vec2(0, 35), false);

    videoButton->addClickEventListener([this](Ref*) { onVideo(); });
    twitter->addClickEventListener([this](Ref*) { onTwitterShare(); });
    board->addClickEventListener([board](Ref*) {
        const std::string id = ask(HostMsg::kScoreBoard, "PRODUCT_KEY_SCORE");
        ask(HostMsg::kShowBoard, id);
        // No board on this host (the desktop's offline one): shake no rather than stay mute.
        if (id.empty()) DialogFrame::shakeNo(board);
    });
    fbShareButton->addClickEventListener([this](Ref*) { onFbShare(); });

    replay->setPosition(board->getPosition() -
                        Vec2(0, rs.height / 2 + replay->getContentSize().height / 2 + 30));
    replay->addClickEventListener([this](Ref*) { onReplay(); });
    frame->addChild(replay);
}

void OverWidget::onVideo() {
    // Asked again at the tap, because the video that was ready when the dialog opened may be gone
    // by now.
    if (ask(HostMsg::kVideoReady) != "true") return;
    // InvokeCallback may still hold the receiver after the dialog has gone. The weak token lets
    // stillUp find that out before any member is used. The receiver is set before the request, so
    // an answer given during the call is caught too.
    std::weak_ptr<int> alive = life;
    InvokeCallback::getInstance()->setTypeInvoke(HostCallback::kVideo, [this, alive](std::string payload) {
        if (DialogFrame::stillUp(alive, this)) onVideoResult(payload);
    });
    ask(HostMsg::kVideoPlay);
    ask(HostMsg::kVideoAfter);
}

void OverWidget::onVideoResult(const std::string& payload) {
    if (payload != "true") return;
    Config* config = Config::getInstance();
    // With three videos to start with, the third success brings the count to 0 and the swap to
    // sharing, even if the host has another video ready. A failed or broken-off video leaves the
    // count and the purse alone.
    --config->videoRewardsLeft;
    // A negative amount is a grant.
    MainRoutes::get()->cb_usingCoins(-kVideoReward, true);
    if (ask(HostMsg::kVideoReady) != "true" || config->videoRewardsLeft <= 0) showFbShare();
}

// The swap is one way: nothing here shows the video button again.
void OverWidget::showFbShare() {
    fbShareButton->setVisible(true);
    videoButton->setVisible(false);
    // Null when its picture was missing or when a paid share has already removed it.
    if (!bonusTag) return;
    if (Config::getInstance()->getFbShareValid()) {
        bonusTag->setImage("tag_get500.png");
    } else {
        bonusTag->setVisible(false);
    }
}

void OverWidget::onTwitterShare() {
    Config* config = Config::getInstance();
    ask(HostMsg::kTwitterShare, config->getTwShareText());
    // Read once before setTwShare stamps the share, so that the payment and the removal of the tag
    // below follow the same answer.
    const bool valid = config->getTwShareValid();
    // The reward and its time stamp in one write: a kill between them would pay the share again.
    DataHelper::getInstance()->writeTogether([&] {
        if (valid) MainRoutes::get()->cb_usingCoins(-kShareReward, true);
        config->setTwShare();
    });
    if (valid) {
        if (twitterTag) twitterTag->removeFromParent();
        twitterTag = nullptr;
    }
}

void OverWidget::onFbShare() {
    // Nothing is paid at the tap; onFbShareResult pays when the host answers "true".
    std::weak_ptr<int> alive = life;
    InvokeCallback::getInstance()->setTypeInvoke(HostCallback::kFbShare, [this, alive](std::string payload) {
        if (DialogFrame::stillUp(alive, this)) onFbShareResult(payload);
    });
    ask(HostMsg::kFbShare, Config::getInstance()->getFbShareText());
}

void OverWidget::onFbShareResult(const std::string& payload) {
    Config* config = Config::getInstance();
    // Validity is checked when the answer comes, not at the tap, so the reward depends on whether
    // a share still counts at that moment.
    if (payload != "true" || !config->getFbShareValid()) return;
    DataHelper::getInstance()->writeTogether([&] {
        MainRoutes::get()->cb_usingCoins(-kShareReward, true);
        config->setFbShare();
    });
    if (bonusTag) bonusTag->removeFromParent();
    // Cleared so that a later showFbShare does not touch the removed sprite.
    bonusTag = nullptr;
    fbShareButton->setEnabled(false);
}

// ---- friends panel ------------------------------------------------------------------------------------

void OverWidget::addConnectOffer() {
    // Everything in the offer is placed from the light, so without its picture there is no offer.
    // The pieces carry tags because addRank has to take them away again after a login.
    const Size ps = panel->getContentSize();
    SmartSprite* light = SmartSprite::create("fb_lightX2.png");
    if (!light) return;
    const float lightW = light->getContentSize().width;
    light->setPosition(lightW / 2, ps.height / 2 - 20);
    rotateForever(light);
    panel->addChild(light, 0, kConnectLightTag);
    SmartButton* gift = DialogFrame::addButton(panel, "fb_gift.png", light->getPosition(), false);
    if (gift) {
        gift->setTag(kConnectGiftTag);
        DialogFrame::runGiftHop(gift, 1.0f);
    }
    if (Config::getInstance()->getFirstLogin())
        if (SmartSprite* text =
                DialogFrame::addSprite(panel, "fb_txConnect.png", light->getPosition(), false))
            text->setTag(kConnectTextTag);
    SmartButton* title = SmartButton::create("fb_title.png", "", "");
    if (title) {
        title->setPosition(light->getPosition() +
                           Vec2(lightW / 2 + title->getContentSize().width / 2 - 5, 0));
        panel->addChild(title, 0, kConnectTitleTag);
    }
    // One handler serves both the gift and the title. It sets its receiver before it asks for the
    // login, so an early answer is not lost.
    auto login = [this](Ref*) {
        std::weak_ptr<int> alive = life;
        InvokeCallback::getInstance()->setTypeInvoke(
            HostCallback::kFbLogin, [this, alive](const std::string& payload) {
                if (!DialogFrame::stillUp(alive, this)) return;
                if (payload != "true") {
                    // No login on this host (or refused): the offer shakes no rather than stay mute.
                    for (int tag : {kConnectGiftTag, kConnectTitleTag})
                        if (panel) DialogFrame::shakeNo(panel->getChildByTag(tag));
                    return;
                }
                addRank();
                // Right after this handler the dispatcher asks for the ranking again, which drops the
                // receiver addRank left; the answer to that request must still reach the list.
                runAction(CallFunc::create([this] {
                    // Run as an action so that it comes after the dispatcher has finished. closing
                    // is tested because leave has by then emptied the receiver, and it must stay
                    // empty; a filled list needs no further answer.
                    if (!closing && !rankFilled) InvokeCallback::getInstance()->setRankInvoke(rankReceiver());
                }));
            });
        ask(HostMsg::kFbLogin);
    };
    if (gift) gift->addClickEventListener(login);
    if (title) title->addClickEventListener(login);
}

void OverWidget::addRank() {
    // Relies on the offer's tags being consecutive, from the light's to the title's. When the
    // player was logged in from the start there is nothing to remove.
    for (int tag = kConnectLightTag; tag <= kConnectTitleTag; ++tag) panel->removeChildByTag(tag);
    // A second login answer must not build a second ranking.
    if (list) return;
    const Size ps = panel->getContentSize();

    SmartButton* inviteButton = SmartButton::create("btn_invite.png", "", "");
    SmartSprite* light = SmartSprite::create("fb_lightX2.png");
    if (!inviteButton || !light) return;
    const Size is = inviteButton->getContentSize();
    // It hangs from the panel's lower edge: on the upper edge it would cover the crowns of the last slots.
    inviteButton->setPosition(ps.width - is.width / 2, -is.height / 2 + 10);
    panel->addChild(inviteButton);
    light->setPosition(inviteButton->getPosition() + Vec2(-is.width / 2 - 25, 5));
    light->setScale(0.5f);
    rotateForever(light);
    panel->addChild(light);
    if (SmartButton* gift = DialogFrame::addButton(panel, "fb_gift.png", light->getPosition(), false)) {
        gift->setScale(0.5f);
        DialogFrame::runGiftHop(gift, 0.5f);
        gift->addClickEventListener([this](Ref*) { invite(); });
    }
    inviteButton->addClickEventListener([this](Ref*) { invite(); });

    list = ui::ListView::create();
    list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    // For a panel 190 high the list is 160 high and is placed at y 25.5; a 144 high item centred
    // in it starts 8 higher, at 33.5, which is the y of kPinnedPos.
    const Size listSize(ps.width - 18, ps.height - 30);
    list->setContentSize(listSize);
    // Items are centred in the list's height; this y lines them up with the pinned copy.
    list->setPosition(Vec2(9, kPinnedPos.y - (listSize.height - kItemH) / 2));
    panel->addChild(list);

    SmartSprite* wait =
        DialogFrame::addSprite(panel, "loading.png", Vec2(ps.width / 2 - 20, ps.height / 2 - 25), false);
    if (wait) {
        // The slots hold the picture and its three dots so that fillRank can clear them once the
        // ranking is there.
        loading[0] = wait;
        const Size ws = wait->getContentSize();
        Vec2 at = wait->getPosition() + Vec2(ws.width / 2 + 10, -ws.height / 2 + 9);
        for (int d = 1; d <= 3; ++d, at.x += 20) {
            SmartSprite* dot = DialogFrame::addSprite(panel, "loading_dot.png", at, false);
            if (!dot) continue;
            dot->setVisible(false);
            // The dots appear at 0.5, 1.0 and 1.5 s and vanish together at 2.0 s, since both
            // delays add up to 2 for each dot. That keeps the three loops in step.
            const float before = 0.5f * d, shown = 2.0f - before;
            dot->runAction(RepeatForever::create(Sequence::create(DelayTime::create(before), Show::create(),
                                                                  DelayTime::create(shown), Hide::create())));
            loading[d] = dot;
        }
    }

    // Asked last, because fillRank needs the list and the loading sprites if the answer comes at
    // once.
    InvokeCallback::getInstance()->getRank(rankReceiver());
}

InvokeCallback::RankHandler OverWidget::rankReceiver() {
    std::weak_ptr<int> alive = life;
    return [this, alive](std::map<int, FBPlayerInfo*>* rank) {
        if (DialogFrame::stillUp(alive, this)) fillRank(rank);
    };
}

void OverWidget::invite() {
    DialogFrame::playEffect(DialogFrame::kButtonSound);
    if (ask(HostMsg::kFbLoggedIn) == "true") ask(HostMsg::kFbInvite);
}

void OverWidget::fillRank(std::map<int, FBPlayerInfo*>* rank) {
    // An empty answer returns before rankFilled is set, so the loading picture stays and a later
    // answer can still fill the list. After the first real one, further answers are ignored.
    if (!rank || rank->empty() || !list || rankFilled) return;
    rankFilled = true;
    for (Node*& node : loading) {
        if (node) node->removeFromParent();
        node = nullptr;
    }
    int i = 0;
    // The map is walked in key order, and the place shown is the position in that walk, not the
    // key. Null entries use up no place: keys 1, 4 and 7 with a null at 4 show as places 1 and 2.
    for (const auto& [key, entry] : *rank) {
        if (!entry) continue;
        ui::Layout* item = makeItem(entry, i, false);
        if (item) list->pushBackCustomItem(item);
        // From the sixth place on, the player's own item starts beyond the fifth slot, so a copy
        // is pinned there. The tag test allows only one copy.
        if (item && entry->isMe && i >= 5 && !panel->getChildByTag(kPinnedTag)) {
            if (ui::Layout* copy = makeItem(entry, i, true)) {
                // The copy sits over the list's last slot: the friend's item there must not show through
                // below the crown, which covers the friend's own crown and number.
                if (LayerColor* ground = LayerColor::create(kPanelGround, kItemW, kPinnedGroundH)) {
                    // In the copy's coordinates the ground runs from -8 to 105. With a 70 px
                    // picture the numbered crown is centred at 125 and stays above it. Order -1
                    // puts the ground behind the copy's own content.
                    ground->setPosition(0, -kListMargin);
                    copy->addChild(ground, -1);
                }
                copy->setPosition(kPinnedPos);
                panel->addChild(copy, 0, kPinnedTag);
                // The reference keeps the real item valid for the comparison even if the list
                // drops it; its parent is then null and the copy hides. The copy itself is
                // captured bare, as it runs this action and a reference would make it keep itself
                // alive.
                RefPtr<ui::Layout> real(item);
                copy->runAction(RepeatForever::create(Sequence::create(
                    CallFunc::create([this, real, copy] {
                        Node* holder = real->getParent();
                        const float realX = holder ? holder->convertToWorldSpace(real->getPosition()).x : 0;
                        // The copy shows while the real item is still to the right of the pinned
                        // slot. Once scrolling brings the item to that slot or further left, the
                        // copy hides and the real one takes over.
                        copy->setVisible(holder && realX > panel->convertToWorldSpace(copy->getPosition()).x);
                    }),
                    DelayTime::create(1.0f / 60))));
            }
        }
        ++i;
    }
}

// index counts from 0. The first three places get a crown picture of their own, crown_1 to
// crown_3; later ones share one crown with the number on it, so index 5 shows 6.
ui::Layout* OverWidget::makeItem(FBPlayerInfo* entry, int index, bool pinned) {
    ui::Layout* item = ui::Layout::create();
    ui::ImageView* head = ui::ImageView::create("images/fb_head.png");
    Label* name = Label::createWithSystemFont("", "arial", 15);
    Label* score = Label::createWithSystemFont("", "arial", 27);
    if (!item || !head || !name || !score) return nullptr;
    item->setContentSize(Size(kItemW, kItemH));
    if (entry->isMe) DialogFrame::addSprite(item, "meFrame.png", Vec2(kItemW / 2, kItemH - 83), false);

    const float hh = head->getContentSize().height;
    // With a 70 px picture in the 144 high item, the picture's centre is at 85, the name at 40 and
    // the score at 14.
    head->setPosition(Vec2(kItemW / 2, kItemH - hh / 2 - kHeadTopGap));
    item->addChild(head);
    name->setPosition(head->getPosition() - Vec2(0, hh / 2 + kNameBelowHead));
    name->setMaxLineWidth(kItemW);
    score->setPosition(name->getPosition() - Vec2(0, kScoreBelowName));
    const Color3B color = entry->isMe ? kMeColor : kNameColor;
    setLabelColor(name, color);
    setLabelColor(score, color);
    item->addChild(name);
    item->addChild(score);

    if (index < 3 && !pinned) {
        DialogFrame::addSprite(item, "crown_" + UsualHelper::parseString(index + 1) + ".png",
                               head->getPosition() + Vec2(0, kPodiumCrownAboveHead), false);
    } else if (SmartSprite* crown = DialogFrame::addSprite(
                   item, "crown.png", head->getPosition() + Vec2(0, kCrownAboveHead), false)) {
        if (Label* number =
                Label::createWithBMFont("fonts/rank_num.fnt", UsualHelper::parseString(index + 1))) {
            number->setPosition(crown->getPosition() - Vec2(0, 7));
            item->addChild(number);
        }
    }
    entry->showImgView(head);
    entry->showMsg(name, score);
    return item;
}

// ---- promotion ----------------------------------------------------------------------------------------

void OverWidget::addPromotion() {
    const std::string path = promotionPath(ask(HostMsg::kPromotion, "1"));
    if (path.empty()) return;
    ui::Button* icon = ui::Button::create(path);
    // A picture the device does not have is a malformed answer too.
    if (!icon || !icon->isNormalTextureLoaded()) return;
    const Size bs = icon->getContentSize();
    Node* holder = Node::create();
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    holder->addChild(icon);
    SmartSprite* mark = SmartSprite::create("native_new.png");
    // A missing mark counts as size 0, so the icon is still placed, with only the gap added to its
    // box.
    const Size ms = mark ? mark->getContentSize() : Size();
    // The top-left corner, in from the edges and clear of the result frame: beside the frame where the
    // screen is wide enough (the mark under the icon), else above it (the mark beside the icon), the
    // picture scaled down to the room there.
    const Size size = getContentSize();
    const Size fs = frame->getContentSize();
    // Take a 600 wide frame, a 120 x 120 icon and a 60 x 30 mark. A 960 wide screen leaves 156
    // beside the frame, enough for the 120 wide column at full size. A 640 wide one gives -4, so
    // the 76 high strip above wins with scale 76 / 120, about 0.63.
    const float besideW = (size.width - fs.width) / 2 - 2 * kScreenMargin;
    const float aboveH = kFrameTopGap - 2 * kScreenMargin;
    const Size under(std::max(bs.width, ms.width), bs.height + kMarkGap + ms.height);
    const Size beside(bs.width + kMarkGap + ms.width, std::max(bs.height, ms.height));
    const float besideScale =
        std::min({1.0f, besideW / under.width, (size.height - 2 * kScreenMargin) / under.height});
    const float aboveScale =
        std::min({1.0f, aboveH / beside.height, (size.width - 2 * kScreenMargin) / beside.width});
    const bool markUnder = besideScale >= aboveScale;
    // Clamped because the room, and with it the scale, can be negative, and a negative scale would
    // mirror the picture.
    const float k = std::max(0.0f, markUnder ? besideScale : aboveScale);
    const Size box = markUnder ? under : beside;
    // The fit is applied to the children and to the holder's size, not to the holder's scale,
    // because the entrance below and the exit in leave animate that scale themselves.
    holder->setContentSize({box.width * k, box.height * k});
    icon->setScale(k);
    icon->setPosition(markUnder ? Vec2(box.width * k / 2, (box.height - bs.height / 2) * k)
                                : Vec2(bs.width * k / 2, box.height * k / 2));
    if (mark) {
        mark->setScale(k);
        mark->setPosition(markUnder ? Vec2(box.width * k / 2, ms.height * k / 2)
                                    : Vec2((bs.width + kMarkGap + ms.width / 2) * k, box.height * k / 2));
        // Five tints of 0.15 s make a cycle of 0.75 s. The last one is white, which gives the
        // picture its own colours back before the cycle repeats.
        mark->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(0.15f, 255, 210, 0), TintTo::create(0.15f, 180, 255, 0),
                             TintTo::create(0.15f, 0, 228, 255), TintTo::create(0.15f, 255, 0, 0),
                             TintTo::create(0.15f, 255, 255, 255))));
        holder->addChild(mark);
    }
    // The anchor is the centre, so half the box is added to keep the left and top edges 12 in from
    // the screen's.
    holder->setPosition(kScreenMargin + box.width * k / 2, size.height - kScreenMargin - box.height * k / 2);
    holder->setScale(0);
    holder->runAction(Sequence::create(DelayTime::create(0.5f), EffectCommon::getBounceShowAction()));
    addChild(holder, 0, kPromotionTag);
    icon->addClickEventListener([](Ref*) {
        DialogFrame::playEffect(DialogFrame::kButtonSound);
        ask(HostMsg::kPromotionClick, "0");
    });
}

// ---- exits --------------------------------------------------------------------------------------------

void OverWidget::onReplay() {
    // closing is shared with close(), so whichever exit comes first wins and the next phase starts
    // once.
    if (closing) return;
    closing = true;
    leave([] { MainRoutes::get()->cb_gameBegin(); });
}

void OverWidget::close() {
    if (closing) return;
    closing = true;
    Config::getInstance()->gameOverOver();
    // Home again: the menu layer brings the sound switches back.
    leave([] { MainRoutes::get()->cb_gameHome(); });
}

void OverWidget::leave(std::function<void()> then) {
    const Size size = getContentSize();
    // There may be no promotion. Its 0.2 s swell and 0.3 s shrink take the same 0.5 s as the
    // slides and the fade.
    if (Node* holder = getChildByTag(kPromotionTag))
        holder->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.3f, 0)));
    // Moves are additive: the entrance must stop, or the exit would end where the two sum.
    frame->stopAllActions();
    frame->runAction(EaseBackIn::create(
        MoveTo::create(0.5f, Vec2(frame->getPositionX(), size.height + frame->getContentSize().height / 2))));
    // Stopped for the same reason as the frame. The panel leaves to the right, where it came from.
    panel->stopAllActions();
    panel->runAction(EaseBackIn::create(
        MoveTo::create(0.5f, Vec2(size.width + panel->getContentSize().width / 2, panel->getPositionY()))));
    // The next phase starts when the fade ends, while the dialog is still in the scene; the
    // removal must stay last, since the sequence runs on the dialog itself.
    runAction(
        Sequence::create(FadeOut::create(0.5f), CallFunc::create(std::move(then)), RemoveSelf::create()));
    DialogFrame::playEffect(DialogFrame::kPopSound);
    // Drops the ranking receiver, so that a late ranking is not delivered to a dialog on its way
    // out.
    InvokeCallback::getInstance()->setRankInvoke({});
}

// The game-over dialog: without a host (no video, the bonus tags, the connect offer, no promotion) and with
// the demo host (videos, the promotion icon, the friends' ranking with its crowns and the pinned copy);
// the record tag; replay and Back, each acting once; callbacks that arrive after the dialog has gone.
#include "engine/render/Label.h"
#include "engine/ui/ListView.h"
#include "hud/DialogFixture.h"
#include "hud/OptionalWidget.h"
#include "hud/OverWidget.h"
#include "hud/TagWidget.h"
#include "support/CommitLog.h"

namespace {

using vt::testing::DialogFixture;

class OverWidgetTest : public DialogFixture {
protected:
    // A round that ends with the score, and the dialog from the frame it is added on.
    OverWidget* roundOver(int score) {
        startRound();
        config->score = score;
        clearLogs();
        routes.cb_gameOver();
        for (int frames = 0; frames < 120 && !dialog<OverWidget>(MenuTag::kGameOver); ++frames) step();
        return dialog<OverWidget>(MenuTag::kGameOver);
    }
    // The demo host with the player logged in (and the first-login bonus paid).
    void demoLoggedIn() {
        useDemoHost();
        host->invokeQuor(HostMsg::kFbLogin, "");
        advance(1.1);
    }
    static vt::Node* frameOf(OverWidget* d) { return d->getChildByTag(OverWidget::kFrameTag); }
    static vt::Node* panelOf(OverWidget* d) { return d->getChildByTag(OverWidget::kPanelTag); }
    static vt::Node* inFrame(OverWidget* d, const std::string& image) {
        return findShowing(frameOf(d), image);
    }
    static vt::ui::ListView* listOf(OverWidget* d) {
        for (vt::Node* child : panelOf(d)->getChildren())
            if (auto* list = dynamic_cast<vt::ui::ListView*>(child)) return list;
        return nullptr;
    }
    static bool hasRecordTag(OverWidget* d) {
        for (vt::Node* child : frameOf(d)->getChildren())
            if (dynamic_cast<TagWidget*>(child)) return true;
        return false;
    }
    // A node's box on screen (it is neither rotated nor flipped).
    static vt::Rect worldBox(vt::Node* node) {
        const vt::Rect local = node->getBoundingBox();
        vt::Node* parent = node->getParent();
        const vt::Vec2 low = parent->convertToWorldSpace(local.origin);
        const vt::Vec2 high = parent->convertToWorldSpace(vt::Vec2(local.getMaxX(), local.getMaxY()));
        return vt::Rect(low, vt::Size(high.x - low.x, high.y - low.y));
    }
    // More than touching.
    static bool overlaps(const vt::Rect& a, const vt::Rect& b) {
        return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 &&
               a.getMinY() < b.getMaxY() - 1 && b.getMinY() < a.getMaxY() - 1;
    }
    // What an item of the ranking shows: its crown, rank number, and whether it is the player's.
    static std::string describe(vt::Node* item) {
        std::string crown, number;
        bool me = false;
        for (vt::Node* child : item->getChildren()) {
            const std::string image = imageOf(child);
            if (image.rfind("crown", 0) == 0) crown = image;
            if (image == "meFrame.png") me = true;
            if (auto* label = dynamic_cast<vt::Label*>(child))
                if (label->getBMFontFilePath().find("rank_num.fnt") != std::string::npos)
                    number = label->getString();
        }
        return crown + (number.empty() ? "" : " " + number) + (me ? " me" : "");
    }
};

TEST_F(OverWidgetTest, WithoutAHostTheBonusesDecideTheTagsAndTheConnectOfferShows) {
    struct Case {
        bool fbShareDue, twShareDue, firstLoginDue;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}}) {
        if (!c.fbShareDue) config->setFbShare();
        if (!c.twShareDue) config->setTwShare();
        if (!c.firstLoginDue) config->setFirstLogin();
        OverWidget* over = roundOver(7);
        ASSERT_NE(over, nullptr);
        advance(1.5);
        EXPECT_FALSE(inFrame(over, "vedio_1.png")->isVisible()) << c.fbShareDue;
        EXPECT_TRUE(inFrame(over, "fbshare_1.png")->isVisible());
        // The tag under the shared place speaks for the Facebook share once there is no video.
        EXPECT_EQ(countShowing(frameOf(over), "tag_get500.png", true), int(c.fbShareDue) + int(c.twShareDue));
        EXPECT_EQ(countShowing(frameOf(over), "tag_get300.png", true), 0);
        vt::Node* panel = panelOf(over);
        for (int tag :
             {OverWidget::kConnectLightTag, OverWidget::kConnectGiftTag, OverWidget::kConnectTitleTag})
            EXPECT_NE(panel->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(panel->getChildByTag(OverWidget::kConnectTextTag) != nullptr, c.firstLoginDue);
        EXPECT_EQ(listOf(over), nullptr);
        EXPECT_EQ(over->getChildByTag(OverWidget::kPromotionTag), nullptr);
        EXPECT_TRUE(heard(HostMsg::kPromotion, "1"));
        pressBack();
        advance(1.0);
    }
}

TEST_F(OverWidgetTest, ANewBestShowsThePreviousBestAndTheRecordTagAfterNineTenths) {
    OverWidget* over = roundOver(4);  // the first round is a new best over 0
    ASSERT_NE(over, nullptr);
    pressBack();
    advance(1.5);
    over = roundOver(9);
    ASSERT_NE(over, nullptr);
    auto* best = dynamic_cast<vt::Label*>(frameOf(over)->getChildByName("best"));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getString(), "4");
    advance(0.85);
    EXPECT_FALSE(hasRecordTag(over));
    advance(0.1);
    EXPECT_TRUE(hasRecordTag(over));
    EXPECT_EQ(played("effect_tag.mp3"), 1);
    EXPECT_EQ(config->bestScore, 4);  // the round's own value; the store has the new one
    pressBack();
    advance(1.5);
    over = roundOver(2);  // not a best
    advance(1.5);
    EXPECT_FALSE(hasRecordTag(over));
}

TEST_F(OverWidgetTest, DemoHostRankingHasCrownsAndPinsThePlayerWhenSixth) {
    demoLoggedIn();
    // The demo friends score 55, 41, 33, 27, 19, 12, 8 and 5: a best of 15 is sixth.
    OverWidget* over = roundOver(15);
    ASSERT_NE(over, nullptr);
    vt::ui::ListView* list = listOf(over);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(panelOf(over)->getChildByTag(OverWidget::kConnectGiftTag), nullptr);
    EXPECT_EQ(countShowing(panelOf(over), "loading_dot.png"), 3);
    EXPECT_EQ(countShowing(panelOf(over), "loading.png"), 1);
    advance(1.0);  // the ranking arrives
    EXPECT_EQ(countShowing(panelOf(over), "loading_dot.png"), 0);
    EXPECT_EQ(countShowing(panelOf(over), "loading.png"), 0);
    const auto items = list->getItems();
    ASSERT_EQ(items.size(), 9u);
    const std::vector<std::string> expected = {"crown_1.png", "crown_2.png", "crown_3.png",
                                               "crown.png 4", "crown.png 5", "crown.png 6 me",
                                               "crown.png 7", "crown.png 8", "crown.png 9"};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(describe(items[i]), expected[i]) << i;

    vt::Node* pinned = panelOf(over)->getChildByTag(OverWidget::kPinnedTag);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(describe(pinned), "crown.png 6 me");
    step(2);
    EXPECT_TRUE(pinned->isVisible());  // the real item is off to the right
    // A swipe to the left brings the player's own item into view, and the copy gives way.
    const vt::Vec2 from = list->convertToWorldSpace(vt::Vec2(list->getContentSize().width - 20, 60));
    touchDown(from);
    for (int i = 1; i <= 20; ++i) {
        touchMove(from - vt::Vec2(20.0f * i, 0));
        step();
    }
    touchUp(from - vt::Vec2(400, 0));
    advance(1.0);
    EXPECT_FALSE(pinned->isVisible());
}

// Every picture and label of a ranking slot (the pinned copy's too) lies inside the list, where the list
// does not cut it off, and the invite button and its gift cover none of them.
TEST_F(OverWidgetTest, DemoHostRankingSlotsFitTheListAndTheInviteCoversNone) {
    demoLoggedIn();
    OverWidget* over = roundOver(15);  // sixth: the pinned copy too
    ASSERT_NE(over, nullptr);
    advance(2.0);
    vt::ui::ListView* list = listOf(over);
    ASSERT_NE(list, nullptr);
    const vt::Rect listBox = worldBox(list);
    const auto items = list->getItems();
    std::vector<vt::Node*> slots(items.begin(), items.end());
    ASSERT_EQ(slots.size(), 9u);
    vt::Node* pinned = panelOf(over)->getChildByTag(OverWidget::kPinnedTag);
    ASSERT_NE(pinned, nullptr);
    slots.push_back(pinned);
    std::vector<vt::Node*> covers;
    for (vt::Node* child : panelOf(over)->getChildren())
        if (imageOf(child) == "btn_invite.png" || imageOf(child) == "fb_gift.png") covers.push_back(child);
    ASSERT_EQ(covers.size(), 2u);
    int checked = 0;
    for (vt::Node* slot : slots) {
        for (vt::Node* part : slot->getChildren()) {
            if (!part->isVisible() || part->getLocalZOrder() < 0) continue;  // the copy's ground
            const vt::Rect box = worldBox(part);
            const std::string what = imageOf(part).empty() ? "a label" : imageOf(part);
            EXPECT_GE(box.getMinY(), listBox.getMinY() - 0.5f) << what << " cut at the list's bottom";
            EXPECT_LE(box.getMaxY(), listBox.getMaxY() + 0.5f) << what << " cut at the list's top";
            for (vt::Node* cover : covers)
                EXPECT_FALSE(overlaps(worldBox(cover), box)) << imageOf(cover) << " covers " << what;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

TEST_F(OverWidgetTest, DemoHostVideosPayThreeTimesThenTheShareTakesTheirPlace) {
    demoLoggedIn();
    OverWidget* over = roundOver(30);  // fifth: no pinned copy
    ASSERT_NE(over, nullptr);
    advance(1.5);
    EXPECT_EQ(panelOf(over)->getChildByTag(OverWidget::kPinnedTag), nullptr);
    vt::Node* video = inFrame(over, "vedio_1.png");
    vt::Node* share = inFrame(over, "fbshare_1.png");
    EXPECT_TRUE(video->isVisible());
    EXPECT_FALSE(share->isVisible());
    EXPECT_EQ(countShowing(frameOf(over), "tag_get300.png", true), 1);
    const int coins = config->coinCount;
    for (int n = 1; n <= 3; ++n) {
        tapOn(video);
        advance(2.1);
        EXPECT_EQ(config->coinCount, coins + 300 * n) << n;
        EXPECT_EQ(video->isVisible(), n < 3) << n;
    }
    EXPECT_TRUE(share->isVisible());
    EXPECT_EQ(countShowing(frameOf(over), "tag_get300.png", true), 0);
    EXPECT_EQ(countShowing(frameOf(over), "tag_get500.png", true), 2);  // the Facebook and Twitter bonuses

    // The Facebook share pays once, takes its tag away and disables the button.
    vt::testing::CommitLog log;
    tapOn(share);
    advance(1.0);
    EXPECT_TRUE(log.together({"Zuzez7", "Zuzez4"})) << "the share was paid in another write than its time";
    EXPECT_EQ(config->coinCount, coins + 1400);
    EXPECT_FALSE(config->getFbShareValid());
    EXPECT_FALSE(dynamic_cast<vt::ui::Button*>(share)->isEnabled());
    EXPECT_EQ(countShowing(frameOf(over), "tag_get500.png", true), 1);
    // The Twitter share pays once too; the share text goes with it.
    vt::Node* twitter = inFrame(over, "share_1.png");
    tapOn(twitter);
    EXPECT_TRUE(log.together({"Zuzez7", "Zuzez13"})) << "the share was paid in another write than its time";
    tapOn(twitter);
    EXPECT_EQ(config->coinCount, coins + 1900);
    EXPECT_EQ(heard(HostMsg::kTwitterShare), 2);
    EXPECT_EQ(countShowing(frameOf(over), "tag_get500.png", true), 0);

    // The leaderboard and the promotion icon reach the host.
    tapOn(inFrame(over, "rank_1.png"));
    EXPECT_TRUE(heard(HostMsg::kScoreBoard, "PRODUCT_KEY_SCORE"));
    EXPECT_TRUE(heard(HostMsg::kShowBoard, "vantorra.best"));
    vt::Node* promotion = over->getChildByTag(OverWidget::kPromotionTag);
    ASSERT_NE(promotion, nullptr);
    EXPECT_FLOAT_EQ(promotion->getScale(), 1.0f);
    EXPECT_EQ(countShowing(promotion, "native_new.png"), 1);
    tapOn(promotion);
    EXPECT_TRUE(heard(HostMsg::kPromotionClick, "0"));
}

TEST_F(OverWidgetTest, ReplayTwiceStartsOneRoundAndBackDuringItsFadeDoesNothing) {
    OverWidget* over = roundOver(3);
    ASSERT_NE(over, nullptr);
    advance(1.5);
    clearLogs();
    vt::Node* replay = inFrame(over, "btn_play_0.png");
    tapOn(replay);
    tapOn(replay);
    pressBack();
    advance(0.6);
    EXPECT_EQ(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
    EXPECT_EQ(routes.count("cb_gameBegin"), 1);
    EXPECT_EQ(routes.count("cb_gameHome"), 0);
    EXPECT_FALSE(heard(HostMsg::kLocation, "QSLocationOverOver"));  // only Back's exit says so
    EXPECT_EQ(heard(HostMsg::kBack), 0);
    EXPECT_EQ(played("effect_pop.mp3"), 1);
    advance(1.0);
    int panels = 0;
    for (vt::Node* child : menu->getChildren()) panels += dynamic_cast<OptionalWidget*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
}

TEST_F(OverWidgetTest, BackGoesHomeOnceAndBringsTheSwitchesBack) {
    OverWidget* over = roundOver(3);
    ASSERT_NE(over, nullptr);
    advance(1.5);
    const float musicX = menu->getMusicButton()->getPositionX();
    clearLogs();
    pressBack();
    pressBack();
    tapOn(inFrame(over, "btn_play_0.png"));
    advance(1.2);
    EXPECT_EQ(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
    EXPECT_EQ(routes.count("cb_gameHome"), 1);
    EXPECT_EQ(routes.count("cb_gameBegin"), 0);
    EXPECT_TRUE(heard(HostMsg::kLocation, "QSLocationOverOver"));
    EXPECT_EQ(heard(HostMsg::kBack), 0);
    EXPECT_GT(menu->getMusicButton()->getPositionX(), musicX);
    EXPECT_GT(menu->getMusicButton()->getPositionX(), 0);
}

TEST_F(OverWidgetTest, CallbacksAfterTheDialogHasGoneTouchNothing) {
    host->answers[HostMsg::kVideoReady] = "true";
    OverWidget* over = roundOver(3);
    ASSERT_NE(over, nullptr);
    advance(1.5);
    tapOn(inFrame(over, "vedio_1.png"));
    tapOn(findShowing(panelOf(over), "fb_title.png"));  // a login on its way
    tapOn(inFrame(over, "btn_play_0.png"));
    advance(1.0);
    ASSERT_EQ(dialog<OverWidget>(MenuTag::kGameOver), nullptr);
    const int coins = config->coinCount;
    const int rewards = config->videoRewardsLeft;
    callback(HostCallback::kVideo, "true");
    callback(HostCallback::kFbLogin, "false");
    advance(1.0);
    EXPECT_EQ(config->coinCount, coins);
    EXPECT_EQ(config->videoRewardsLeft, rewards);
}

TEST_F(OverWidgetTest, ALoginFromTheConnectOfferFillsTheRanking) {
    useDemoHost();
    OverWidget* over = roundOver(3);
    ASSERT_NE(over, nullptr);
    advance(1.5);
    ASSERT_NE(panelOf(over)->getChildByTag(OverWidget::kConnectGiftTag), nullptr);
    tapOn(panelOf(over)->getChildByTag(OverWidget::kConnectGiftTag));
    advance(2.0);
    EXPECT_EQ(panelOf(over)->getChildByTag(OverWidget::kConnectGiftTag), nullptr);
    ASSERT_NE(listOf(over), nullptr);
    EXPECT_EQ(listOf(over)->getItems().size(), 9u);
}

// What a host without Facebook or a leaderboard (the desktop's offline one) cannot do: the tapped control
// shakes no and ends level, rather than leave the tap unanswered.
TEST_F(OverWidgetTest, WhatTheHostCannotDoShakesNo) {
    OverWidget* over = roundOver(3);
    ASSERT_NE(over, nullptr);
    advance(1.5);
    auto widestShake = [&](vt::Node* node) {
        float widest = 0;
        for (int frame = 0; frame < 30; ++frame, step())
            widest = std::max(widest, std::abs(node->getRotation()));
        EXPECT_EQ(node->getRotation(), 0.0f);
        return widest;
    };
    vt::Node* gift = panelOf(over)->getChildByTag(OverWidget::kConnectGiftTag);
    ASSERT_NE(gift, nullptr);
    tapOn(gift);
    callback(HostCallback::kFbLogin, "false");
    EXPECT_GE(widestShake(gift), 5.0f);
    EXPECT_EQ(listOf(over), nullptr);

    vt::Node* board = inFrame(over, "rank_1.png");
    ASSERT_NE(board, nullptr);
    tapOn(board);
    EXPECT_TRUE(heard(HostMsg::kShowBoard, ""));
    EXPECT_GE(widestShake(board), 5.0f);
}

TEST_F(OverWidgetTest, OnlyAnAnswerNamingAPictureOnTheDeviceAddsThePromotionIcon) {
    const std::string picture = std::string(VT_BUILD_RESOURCES) + "/images/fb_gift.png";
    struct Case {
        std::string answer;
        bool icon;
    };
    for (const Case& c :
         {Case{"{\"icons\":[\"" + picture + "\"]}", true}, Case{"", false}, Case{"not json", false},
          Case{"[\"" + picture + "\"]", false}, Case{"{\"icons\":[]}", false}, Case{"{\"icons\":[7]}", false},
          Case{"{\"icons\":\"" + picture + "\"}", false},
          Case{"{\"icons\":[\"/no/such/picture.png\"]}", false}}) {
        host->argAnswers[{HostMsg::kPromotion, "1"}] = c.answer;
        OverWidget* over = roundOver(3);
        ASSERT_NE(over, nullptr) << c.answer;
        advance(1.5);
        vt::Node* holder = over->getChildByTag(OverWidget::kPromotionTag);
        EXPECT_EQ(holder != nullptr, c.icon) << c.answer;
        if (holder) {
            clearLogs();
            tapOn(holder);
            EXPECT_TRUE(heard(HostMsg::kPromotionClick, "0"));
            EXPECT_EQ(played("effect_button.mp3"), 1);
        }
        pressBack();
        advance(1.5);
    }
}

TEST_F(OverWidgetTest, WhileNoRankingArrivesTheLoadingDotsKeepCycling) {
    host->answers[HostMsg::kFbLoggedIn] = "true";  // logged in, but the host never sends the ranking
    OverWidget* over = roundOver(3);
    ASSERT_NE(over, nullptr);
    ASSERT_NE(listOf(over), nullptr);
    auto shownDots = [&] { return countShowing(panelOf(over), "loading_dot.png", true); };
    // Each 2 s cycle lights the dots one by one, half a second apart, and clears them together.
    advance(0.25);
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int lit = 0; lit <= 3; ++lit) {
            EXPECT_EQ(shownDots(), lit) << cycle << " " << lit;
            advance(0.5);
        }
    }
    EXPECT_EQ(countShowing(panelOf(over), "loading.png"), 1);
}

}  // namespace

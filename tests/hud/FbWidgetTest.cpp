// The Facebook corner of a round being prepared: its three looks, a login whatever its outcome, the
// invitation only when logged in, and a login answer after the corner has gone.
#include "engine/ui/ImageView.h"
#include "hud/DialogFixture.h"
#include "hud/FbWidget.h"

namespace {

using vt::testing::DialogFixture;

class FbWidgetTest : public DialogFixture {
protected:
    FbWidget* begin() {
        main->cb_gameBegin();
        advance(2.5);  // slid in, the gift has landed
        clearLogs();
        return dialog<FbWidget>(MenuTag::kFacebook);
    }
    static vt::Node* shown(FbWidget* fb, const std::string& image) {
        for (vt::Node* child : fb->getChildren())
            if (imageOf(child) == image && child->isVisible()) return child;
        return nullptr;
    }
    static bool hasPicture(FbWidget* fb) {
        for (vt::Node* child : fb->getChildren())
            if (dynamic_cast<vt::ui::ImageView*>(child)) return true;
        return false;
    }
};

TEST_F(FbWidgetTest, LooksFollowTheLoginAndTheFirstLoginBonus) {
    struct Look {
        bool loggedIn, bonusDue;
        const char* button;
        const char* caption;  // "" for none
    };
    for (const Look& l : {Look{true, true, "fb_invite.png", "fb_txInvite.png"},
                          Look{false, true, "fb_connect.png", "fb_txConnect.png"},
                          Look{false, false, "fb_connect.png", ""}}) {
        host->answers[HostMsg::kFbLoggedIn] = l.loggedIn ? "true" : "";
        if (!l.bonusDue) config->setFirstLogin();
        FbWidget* fb = begin();
        ASSERT_NE(fb, nullptr);
        EXPECT_NE(shown(fb, l.button), nullptr) << l.button;
        EXPECT_EQ(shown(fb, l.loggedIn ? "fb_connect.png" : "fb_invite.png"), nullptr);
        const bool anyCaption = shown(fb, "fb_txInvite.png") || shown(fb, "fb_txConnect.png");
        EXPECT_EQ(anyCaption, *l.caption != 0) << l.loggedIn << l.bonusDue;
        if (*l.caption) {
            EXPECT_NE(shown(fb, l.caption), nullptr) << l.caption;
        }
        EXPECT_EQ(hasPicture(fb), l.loggedIn);
        EXPECT_NE(shown(fb, "fb_gift.png"), nullptr);
        main->cb_gameGoHome();
        advance(1.5);
    }
}

TEST_F(FbWidgetTest, AFailedLoginKeepsTheConnectLookAndInviteAsksFirst) {
    FbWidget* fb = begin();
    ASSERT_NE(fb, nullptr);
    tapOn(shown(fb, "fb_connect.png"));
    EXPECT_EQ(heard(HostMsg::kFbLogin), 1);
    callback(HostCallback::kFbLogin, "false");
    EXPECT_NE(shown(fb, "fb_connect.png"), nullptr);
    EXPECT_EQ(shown(fb, "fb_invite.png"), nullptr);
    EXPECT_FALSE(hasPicture(fb));
    tapOn(shown(fb, "fb_connect.png"));
    callback(HostCallback::kFbLogin, "true");
    EXPECT_NE(shown(fb, "fb_invite.png"), nullptr);
    EXPECT_EQ(shown(fb, "fb_connect.png"), nullptr);
    EXPECT_NE(shown(fb, "fb_txInvite.png"), nullptr);
    EXPECT_TRUE(hasPicture(fb));
    clearLogs();
    tapOn(shown(fb, "fb_invite.png"));
    EXPECT_EQ(heard(HostMsg::kFbLoggedIn), 1);
    EXPECT_EQ(heard(HostMsg::kFbInvite), 0);  // the host says not logged in after all
    // The gift logs in while logged out, and invites once logged in.
    tapOn(shown(fb, "fb_gift.png"));
    EXPECT_EQ(heard(HostMsg::kFbLogin), 1);
    host->answers[HostMsg::kFbLoggedIn] = "true";
    tapOn(shown(fb, "fb_gift.png"));
    tapOn(shown(fb, "fb_invite.png"));
    EXPECT_EQ(heard(HostMsg::kFbInvite), 2);
}

// A host without Facebook (the desktop's offline one) answers every login with a failure at once: the
// tapped offer shakes no and ends level, rather than leave the tap unanswered.
TEST_F(FbWidgetTest, AFailedLoginShakesTheConnectOfferNo) {
    FbWidget* fb = begin();
    ASSERT_NE(fb, nullptr);
    vt::Node* connect = shown(fb, "fb_connect.png");
    ASSERT_NE(connect, nullptr);
    tapOn(connect);
    callback(HostCallback::kFbLogin, "false");
    float widest = 0;
    for (int frame = 0; frame < 30; ++frame, step())
        widest = std::max(widest, std::abs(connect->getRotation()));
    EXPECT_GE(widest, 5.0f);
    EXPECT_EQ(connect->getRotation(), 0.0f);
}

TEST_F(FbWidgetTest, ALoginAnswerAfterPlayStartedTouchesNothing) {
    FbWidget* fb = begin();
    ASSERT_NE(fb, nullptr);
    tapOn(shown(fb, "fb_connect.png"));
    tapOn(findShowing(dialog<vt::Node>(MenuTag::kOptions), "x.png"));
    advance(2.0);
    dropFloor();  // play begins and the corner slides out
    advance(1.0);
    ASSERT_EQ(dialog<FbWidget>(MenuTag::kFacebook), nullptr);
    const int coins = config->coinCount;
    callback(HostCallback::kFbLogin, "true");
    advance(0.5);
    EXPECT_EQ(config->coinCount, coins + 2000);  // delivered: the dispatcher paid the first login
    EXPECT_EQ(dialog<FbWidget>(MenuTag::kFacebook), nullptr);
    EXPECT_GT(config->gameState, kStateStarting);  // the round goes on
    EXPECT_GT(config->gameState, kStateNoGame);
}

}  // namespace

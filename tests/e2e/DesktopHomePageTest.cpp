// The home page on the default desktop host, as a new player meets it: the big Facebook play button
// answers at once although there is no Facebook here, and Back asks before it leaves the program.
#include <gtest/gtest.h>

#include <string>

#include "bridge/HostCodes.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/render/Label.h"
#include "game/GameLayer.h"
#include "host/LeaveConfirm.h"
#include "support/GameRun.h"

namespace {

class DesktopHomePageTest : public vt::testing::GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        vt::PlatformLoop::get().reset();
    }
    void TearDown() override {
        vt::PlatformLoop::get().reset();
        GameRun::TearDown();
    }
    bool reachHome() {
        launch("offline");
        return until([&] { return onHomePage(); }, 60 * 30);
    }
    // The leave prompt over the running scene, or null.
    static vt::Label* prompt() {
        vt::Scene* scene = vt::Director::getInstance()->getRunningScene();
        for (vt::Node* child : scene ? scene->getChildren() : std::vector<vt::Node*>{})
            for (vt::Node* inner : child->getChildren())
                if (auto* label = dynamic_cast<vt::Label*>(inner))
                    if (label->getString() == LeaveConfirm::kPrompt) return label;
        return nullptr;
    }
    int backsSent() const {
        int n = 0;
        for (const HostLine& line : hostLog()) n += line.kind == "message" && line.code == HostMsg::kBack;
        return n;
    }
};

TEST_F(DesktopHomePageTest, TheFacebookPlayButtonStartsAGuestRoundAtOnce) {
    ASSERT_TRUE(reachHome());
    ASSERT_TRUE(press("play_fb_0.png", main()->getBackGroundLayer()));
    // Within half a second the round is being set up: its options panel is there.
    EXPECT_TRUE(until([&] { return menuChild(MenuTag::kOptions) != nullptr; }, 30));
    bool loginFailed = false, guest = false;
    for (const HostLine& line : hostLog()) {
        loginFailed |= line.kind == "callback" && line.code == HostCallback::kFbLogin && line.text == "false";
        guest |= line.kind == "message" && line.code == HostMsg::kGuestPlay;
    }
    EXPECT_TRUE(loginFailed);
    EXPECT_TRUE(guest);
}

TEST_F(DesktopHomePageTest, BackAsksFirstAndASecondBackWithinTwoSecondsLeaves) {
    ASSERT_TRUE(reachHome());
    pressBack();
    EXPECT_EQ(backsSent(), 1);
    ASSERT_NE(prompt(), nullptr);
    EXPECT_FALSE(vt::PlatformLoop::get().quitRequested());
    // Two seconds of game time, however long they take: the prompt goes and leaving is off again.
    frameN(119);
    EXPECT_NE(prompt(), nullptr);
    frameN(2);
    EXPECT_EQ(prompt(), nullptr);
    pressBack();
    EXPECT_FALSE(vt::PlatformLoop::get().quitRequested());
    ASSERT_NE(prompt(), nullptr);
    frameN(60);
    pressBack();
    EXPECT_TRUE(vt::PlatformLoop::get().quitRequested());
    EXPECT_EQ(backsSent(), 3);
}

// The prompt asks about this Back and the next one: a player who went into the mini-game instead and came
// back is asked again rather than let go by the Back that closes the page and the next.
TEST_F(DesktopHomePageTest, APromptLeftForTheMiniGameDoesNotLetTheNextBackLeave) {
    ASSERT_TRUE(reachHome());
    pressBack();
    ASSERT_NE(prompt(), nullptr);
    vt::Node* miniGame = main()->getGameLayer()->getMiniGameButton();
    ASSERT_NE(miniGame, nullptr);
    tap(miniGame->getParent()->convertToWorldSpace(miniGame->getPosition()));
    ASSERT_NE(main()->getNumberLayer(), nullptr);
    pressBack();  // closes the page
    ASSERT_EQ(main()->getNumberLayer(), nullptr);
    pressBack();
    EXPECT_FALSE(vt::PlatformLoop::get().quitRequested());
    EXPECT_NE(prompt(), nullptr);
}

}  // namespace

// The home page on the default desktop host, as a new player meets it: the big Facebook play button
// answers at once although there is no Facebook here.
#include <gtest/gtest.h>

#include <string>

#include "host/HostCodes.h"
#include "support/GameRun.h"

namespace {

class DesktopHomePageTest : public vt::testing::GameRun {
protected:
    bool reachHome() {
        launch("offline");
        return until([&] { return onHomePage(); }, 60 * 30);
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

}  // namespace

// The codes belong to the app's Java half: every sender, receiver and test names them through the same
// constants, so only the host's own numbers, written out here, catch a constant that was changed.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

#include "bridge/HostCodes.h"

namespace {

// Compares each listed constant with its literal number and checks that no two in the same space
// are equal. VT_CODE builds the entries, and the test runs both checks over a table of messages
// and a table of callbacks.
struct Code {
    int constant;
    int hosts;
    const char* name;
};
// The stringized parts join into one literal, so VT_CODE(HostMsg, kBack, 10) gives
// {HostMsg::kBack, 10, "HostMsg::kBack"} and a failure can name the constant.
#define VT_CODE(space, name, number)           \
    Code {                                     \
        space::name, number, #space "::" #name \
    }

TEST(HostCodesTest, EveryMessageAndCallbackHasTheHostsNumber) {
    const Code messages[] = {
        VT_CODE(HostMsg, kLoadingDone, 1),      VT_CODE(HostMsg, kNativeAd, 2),
        VT_CODE(HostMsg, kHomeShown, 3),        VT_CODE(HostMsg, kPlayShown, 4),
        VT_CODE(HostMsg, kLocation, 6),         VT_CODE(HostMsg, kPromotion, 8),
        VT_CODE(HostMsg, kPromotionClick, 9),   VT_CODE(HostMsg, kBack, 10),
        VT_CODE(HostMsg, kScoreBoard, 256),     VT_CODE(HostMsg, kSubmitScore, 257),
        VT_CODE(HostMsg, kShowBoard, 260),      VT_CODE(HostMsg, kRate, 261),
        VT_CODE(HostMsg, kTwitterShare, 262),   VT_CODE(HostMsg, kFacebookLike, 263),
        VT_CODE(HostMsg, kTwitterLike, 264),    VT_CODE(HostMsg, kAnalytics, 276),
        VT_CODE(HostMsg, kLevel, 297),          VT_CODE(HostMsg, kVideoReady, 512),
        VT_CODE(HostMsg, kVideoAfter, 513),     VT_CODE(HostMsg, kVideoPlay, 514),
        VT_CODE(HostMsg, kFbLogin, 768),        VT_CODE(HostMsg, kGuestPlay, 769),
        VT_CODE(HostMsg, kFbLoggedIn, 770),     VT_CODE(HostMsg, kFbShare, 771),
        VT_CODE(HostMsg, kFbInvite, 772),       VT_CODE(HostMsg, kFbProfile, 773),
        VT_CODE(HostMsg, kFbScores, 774),       VT_CODE(HostMsg, kFbSubmitScore, 775),
        VT_CODE(HostMsg, kFbFetchPicture, 777), VT_CODE(HostMsg, kFbPicturePath, 778),
    };
    const Code callbacks[] = {
        VT_CODE(HostCallback, kLoadingDone, 1), VT_CODE(HostCallback, kVideo, 514),
        VT_CODE(HostCallback, kFbLogin, 768),   VT_CODE(HostCallback, kFbShare, 771),
        VT_CODE(HostCallback, kFbInvite, 772),  VT_CODE(HostCallback, kFbScores, 774),
    };
    // The two arrays differ in length and so in type; copying them into vectors lets one loop run
    // over both.
    for (const auto& table : {std::vector<Code>(std::begin(messages), std::end(messages)),
                              std::vector<Code>(std::begin(callbacks), std::end(callbacks))}) {
        // A new set for each table, because a message and a callback may share a number: 1, 514
        // and 768 stand in both.
        std::set<int> numbers;
        for (const Code& code : table) {
            EXPECT_EQ(code.constant, code.hosts) << code.name;
            // The second member of insert()'s result is false when the number is already there, so
            // the later of two equal constants is the one reported.
            EXPECT_TRUE(numbers.insert(code.constant).second) << code.name << " shares its number";
        }
    }
}

}  // namespace

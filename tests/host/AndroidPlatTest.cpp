// The JVM bridge in a process without a JVM: every message answers "" and nothing crashes. The real JVM
// is driven by the host_jvm tests.
#include <gtest/gtest.h>

#include "bridge/HostCodes.h"
#include "engine/jni/JniHelper.h"
#include "host/AndroidPlat.h"

TEST(AndroidPlatTest, WithoutAJvmEveryMessageAnswersNothing) {
    ASSERT_EQ(vt::JniHelper::getJavaVM(), nullptr);
    AndroidPlat plat;
    for (int code : {HostMsg::kLoadingDone, HostMsg::kScoreBoard, HostMsg::kVideoReady, HostMsg::kFbLoggedIn,
                     HostMsg::kFbProfile, HostMsg::kFbPicturePath})
        EXPECT_EQ(plat.invokeQuor(code, "x"), "") << code;
    EXPECT_EQ(invokeJFunc("com/quorbel/quorplatform/QuorPlatform", "invokePlat", 1, ""), "");
    EXPECT_EQ(vt::JniHelper::getEnv(), nullptr);
}

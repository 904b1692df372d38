// The JVM host bridge.
#include "host/AndroidPlat.h"

#include "engine/jni/JniHelper.h"

namespace {
// The order matters: a host class answers "" for every code it does not own.
const char* const kHostClasses[] = {
    "com/quorbel/quorplatform/QuorPlatform",
    "com/quorbel/quorvideo/QuorVideo",
    "com/quorbel/quorads/QuorAds",
    "com/quorbel/quorfacebook/QuorFacebook",
};
}  // namespace

void AndroidPlat::initQuor(void* /*context*/) {}

std::string AndroidPlat::invokeQuor(int code, std::string argument) {
    for (const char* hostClass : kHostClasses) {
        std::string answer = invokeJFunc(hostClass, "invokePlat", code, argument);
        if (!answer.empty() && answer[0] != '\0') return answer;
    }
    return "";
}

std::string invokeJFunc(std::string className, std::string methodName, int code, std::string argument) {
    return vt::JniHelper::callStaticStringMethod(className, methodName, code, argument);
}

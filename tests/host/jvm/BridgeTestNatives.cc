// Test hooks the JVM driver calls into the game library with (a .cc file, so the test_host glob leaves it
// to the JVM test's own library).
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/QuorBridge.h"
#include "engine/jni/JniHelper.h"
#include "host/AndroidPlat.h"
#include "host/InvokeCallback.h"

namespace {

using vt::JniHelper;

// Gives the JVM driver native entry points into both directions of the bridge. Calls out to the
// host go through the installed QuorBridge or straight through invokeJFunc, and the answer returns
// as a Java string. For calls into the game, the driver first installs either the recorder or the
// game's own dispatcher, then reads back what arrived. These globals hold that record between JNI
// calls and are not reset here, so counts and results add up over a run.
int gInboundCount = 0;
std::string gLastInbound;
std::vector<std::string> gResults;

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_vtest_Natives_bridgeKind(JNIEnv* env, jclass) {
    // With no bridge installed the cast yields null too, so the answer is "other".
    const bool android = dynamic_cast<AndroidPlat*>(QuorBridge::getInstance()) != nullptr;
    return env->NewStringUTF(android ? "android" : "other");
}

JNIEXPORT jstring JNICALL Java_vtest_Natives_send(JNIEnv* env, jclass, jint code, jstring argument) {
    const std::string answer =
        QuorBridge::getInstance()->invokeQuor(code, JniHelper::toStdString(env, argument));
    return JniHelper::newJString(env, answer);
}

JNIEXPORT jstring JNICALL Java_vtest_Natives_sendFromThread(JNIEnv* env, jclass, jint code,
                                                            jstring argument) {
    // A JNIEnv belongs to its own thread, so both string conversions stay on the calling thread
    // and the new one handles only C++ strings.
    const std::string text = JniHelper::toStdString(env, argument);
    std::string answer;
    // The join must come before the return: the lambda holds references to these locals, and
    // answer is complete only once the thread has ended.
    std::thread([&] { answer = QuorBridge::getInstance()->invokeQuor(code, text); }).join();
    return JniHelper::newJString(env, answer);
}

JNIEXPORT jstring JNICALL Java_vtest_Natives_jfunc(JNIEnv* env, jclass, jstring className, jstring methodName,
                                                   jint code, jstring argument) {
    const std::string answer =
        invokeJFunc(JniHelper::toStdString(env, className), JniHelper::toStdString(env, methodName), code,
                    JniHelper::toStdString(env, argument));
    return JniHelper::newJString(env, answer);
}

JNIEXPORT void JNICALL Java_vtest_Natives_installRecorder(JNIEnv*, jclass) {
    QuorBridge::setOnInvokeGame([](int type, std::string payload) {
        ++gInboundCount;
        // Type 514 with payload "true" is kept as "514|true", and the caller is answered
        // "answer:514".
        gLastInbound = std::to_string(type) + "|" + payload;
        return "answer:" + std::to_string(type);
    });
}

JNIEXPORT jint JNICALL Java_vtest_Natives_inboundCount(JNIEnv*, jclass) {
    return gInboundCount;
}

JNIEXPORT jstring JNICALL Java_vtest_Natives_lastInbound(JNIEnv* env, jclass) {
    return JniHelper::newJString(env, gLastInbound);
}

JNIEXPORT jint JNICALL Java_vtest_Natives_lastInboundBytes(JNIEnv*, jclass) {
    // The type is written as a number, so the first bar is the separator even when the payload
    // contains bars. "514|true" gives 8 - 3 - 1 = 4; an empty payload gives 0, and -1 means
    // nothing has arrived. The count is taken on the C++ string, before any conversion back to
    // Java.
    const size_t bar = gLastInbound.find('|');
    return static_cast<jint>(bar == std::string::npos ? -1 : gLastInbound.size() - bar - 1);
}

JNIEXPORT void JNICALL Java_vtest_Natives_installGame(JNIEnv*, jclass) {
    InvokeCallback::getInstance()->initInvoke();
}

JNIEXPORT void JNICALL Java_vtest_Natives_registerResult(JNIEnv*, jclass, jint type) {
    // Payloads from all registered types share one list, in order of arrival and without their
    // type.
    InvokeCallback::getInstance()->setTypeInvoke(type,
                                                 [](std::string payload) { gResults.push_back(payload); });
}

JNIEXPORT jstring JNICALL Java_vtest_Natives_results(JNIEnv* env, jclass) {
    std::string joined;
    // Payloads "a" and "b" come back as "a|b".
    for (const std::string& r : gResults) joined += (joined.empty() ? "" : "|") + r;
    return JniHelper::newJString(env, joined);
}

}  // extern "C"

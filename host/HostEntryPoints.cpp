// The native side of the host classes' `static native String invokeGame(int, String)`: every host
// callback enters the game here, on the thread the host calls from.
#include <jni.h>

#include <string>

#include "engine/jni/JniHelper.h"
#include "host/QuorBridge.h"

namespace {

jstring deliver(JNIEnv* env, jint type, jstring payload) {
    // A null payload never reaches the game.
    if (!payload) return env->NewStringUTF("");
    std::string text = vt::JniHelper::toStdString(env, payload);
    env->DeleteLocalRef(payload);
    QuorBridge::getInstance();
    const std::string answer = QuorBridge::getOnInvokeGame()(static_cast<int>(type), text);
    return vt::JniHelper::newJString(env, answer);
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_quorbel_quorads_QuorAds_invokeGame(JNIEnv* env, jclass, jint type,
                                                                      jstring payload) {
    return deliver(env, type, payload);
}

JNIEXPORT jstring JNICALL Java_com_quorbel_quorplatform_QuorPlatform_invokeGame(JNIEnv* env, jclass,
                                                                                jint type, jstring payload) {
    return deliver(env, type, payload);
}

JNIEXPORT jstring JNICALL Java_com_quorbel_quorvideo_QuorVideo_invokeGame(JNIEnv* env, jclass, jint type,
                                                                          jstring payload) {
    return deliver(env, type, payload);
}

JNIEXPORT jstring JNICALL Java_com_quorbel_quorfacebook_QuorFacebook_invokeGame(JNIEnv* env, jclass,
                                                                                jint type, jstring payload) {
    return deliver(env, type, payload);
}

}  // extern "C"

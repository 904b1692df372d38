// The library's JNI entry points: JNI_OnLoad, where a JVM that loads the game hands over its VM and the
// Android host becomes the bridge, and the native side of the host classes'
// `static native String invokeGame(int, String)`, where every host callback enters the game on the
// thread the host calls from.
#include <jni.h>

#include <string>

#include "bridge/QuorBridge.h"
#include "data/GameIds.h"
#include "engine/base/Report.h"
#include "engine/jni/JniHelper.h"
#include "host/AndroidPlat.h"

namespace {

jstring deliver(JNIEnv* env, jint type, jstring payload) {
    // A null payload never reaches the game.
    if (!payload) return env->NewStringUTF("");
    std::string text = vt::JniHelper::toStdString(env, payload);
    env->DeleteLocalRef(payload);
    const std::string answer = QuorBridge::getOnInvokeGame()(static_cast<int>(type), text);
    return vt::JniHelper::newJString(env, answer);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    vt::setProgramName(kProgramName);
    vt::JniHelper::setJavaVM(vm);
    QuorBridge::setInstance(new AndroidPlat());
    return JNI_VERSION_1_6;
}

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

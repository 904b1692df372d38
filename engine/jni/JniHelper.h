// A small JNI layer: the JavaVM handed to JNI_OnLoad, a per-thread JNIEnv (attaching threads the VM has not
// seen), string conversion and calls of static String methods. Without a VM every call fails safe.
#pragma once

#include <jni.h>

#include <string>

namespace vt {

class JniHelper {
public:
    // Set by JNI_OnLoad when a JVM loads the library; null in a plain desktop process.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment. A thread the VM does not know is attached here and detached again
    // when it ends. Null without a VM or when attaching fails.
    static JNIEnv* getEnv();

    // Standard UTF-8 both ways (JNI's own "modified UTF-8" mangles characters outside the BMP); invalid
    // input becomes U+FFFD. A null jstring gives "".
    static std::string toStdString(JNIEnv* env, jstring text);
    static jstring newJString(JNIEnv* env, const std::string& text);

    // Calls the static method `String methodName(int, String)` of classPath ("a/b/C"). "" when there is no
    // VM, the class or method is missing, the method throws or returns null; no exception is left pending.
    static std::string callStaticStringMethod(const std::string& classPath, const std::string& methodName,
                                              int code, const std::string& argument);
};

}  // namespace vt

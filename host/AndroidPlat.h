// The host bridge inside the Android app (or any JVM that loads the library): each message is offered to
// the four Java host classes in a fixed order and the first non-empty answer wins.
#pragma once

#include <string>

#include "bridge/QuorBridge.h"

class AndroidPlat : public QuorBridge {
public:
    void initQuor(void* context) override;
    std::string invokeQuor(int code, std::string argument) override;
};

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
// Calls the static Java method `String methodName(int, String)` of className ("a/b/C"); "" when the class
// or method is missing, the call throws or answers null. Unmangled so the host's tooling can find it.
extern "C" std::string invokeJFunc(std::string className, std::string methodName, int code,
                                   std::string argument);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

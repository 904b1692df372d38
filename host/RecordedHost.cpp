/*
 * Passes each message to the supplied answer function, or answers "" without one.
 */
#include "host/RecordedHost.h"

void RecordedHost::initQuor(void* /*context*/) {}

std::string RecordedHost::invokeQuor(int code, std::string argument) {
    return answer ? answer(code, argument) : "";
}

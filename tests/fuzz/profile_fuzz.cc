// The player's profile (the answer to message 773), read for the player's uid and picture.
#include "bridge/HostCodes.h"
#include "fuzz/FuzzSetup.h"
#include "host/InvokeCallback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeBridge* host = fuzz::setUpGame();
    host->answers[HostMsg::kFbProfile] = fuzz::text(data, size);
    InvokeCallback::getUserHead();
    return 0;
}

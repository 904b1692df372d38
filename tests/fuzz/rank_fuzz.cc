// The friends ranking (callback 774): a JSON array of {"score", "user": {"id", "name"}} from the host.
#include <cstdlib>

#include "bridge/HostCodes.h"
#include "fuzz/FuzzSetup.h"
#include "host/FBPlayerInfo.h"
#include "host/InvokeCallback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeBridge* host = fuzz::setUpGame();
    host->answers[HostMsg::kFbProfile] = "{\"uid\":\"100000\"}";
    InvokeCallback* callbacks = InvokeCallback::getInstance();
    size_t seen = 0;
    callbacks->setRankInvoke([&](std::map<int, FBPlayerInfo*>* rank) { seen = rank->size(); });
    callbacks->callInvoke(HostCallback::kFbScores, fuzz::text(data, size));
    if (seen > static_cast<size_t>(InvokeCallback::kMaxRankEntries)) std::abort();
    return 0;
}

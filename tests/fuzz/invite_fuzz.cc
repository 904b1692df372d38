// The invited friends (callback 772): ids separated by ",", paid once a day each.
#include <cstdlib>

#include "bridge/HostCodes.h"
#include "data/Config.h"
#include "fuzz/FuzzSetup.h"
#include "host/InvokeCallback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    Config* config = Config::getInstance();
    config->setCoinCount(1000);
    vt::KeyValueStore::getInstance()->deleteValueForKey("Zuzez6");  // the friends paid today
    InvokeCallback::getInstance()->callInvoke(HostCallback::kFbInvite, fuzz::text(data, size));
    if (config->coinCount < 1000 || config->coinCount > Config::kMaxCoins) std::abort();
    if (DataHelper::getInstance()->getIntByKey(7, 0) != config->coinCount) std::abort();
    return 0;
}

// The demo host's own state file in the data folder (host-demo.json).
#include "fuzz/FuzzSetup.h"
#include "host/DesktopPlat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DesktopPlat::State state;
    DesktopPlat::parseState(fuzz::text(data, size), state);
    return 0;
}

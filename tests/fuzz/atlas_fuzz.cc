// Texture atlases of the skeleton (libGDX text format).
#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vt::skeleton::Atlas atlas;
    std::string error;
    if (atlas.parse(fuzz::text(data, size), &error)) atlas.findRegion("logo");
    return 0;
}

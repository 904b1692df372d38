// Particle definitions (.plist, XML or binary property lists).
#include "engine/render/ParticleDefinition.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vt::ParticleDefinition definition;
    std::string error;
    definition.parse(fuzz::text(data, size), "particles/", &error);
    return 0;
}

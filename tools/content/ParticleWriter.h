// Particle emitters as Particle-Designer-style XML property lists (rain streaks, confetti, sparks), and the
// textures beside them.
#pragma once

#include <string>

#include "ImageRegistry.h"

namespace content {

class ParticleWriter {
public:
    static void registerTextures(ImageRegistry& registry);
    static bool writeAll(const std::string& outDir);
};

}  // namespace content

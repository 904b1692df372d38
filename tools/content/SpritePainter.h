// Game sprites: the crane, wings, clamp, smoke, the spinning coin, bird, leaves, balls, the flying objects
// of the sky, the logo's glint and star, and the rewind overlay.
#pragma once

#include "ImageRegistry.h"

namespace content {

class SpritePainter {
public:
    static void registerAll(ImageRegistry& registry);
};

}  // namespace content

// Dialog and page pictures: the word buttons, titles and panels of the pause, continue, get-coins,
// options, floor-skip, game-over, Facebook and rating screens, the home page's buttons and the mini-game.
#pragma once

#include "ImageRegistry.h"

namespace content {

class DialogPainter {
public:
    static void registerAll(ImageRegistry& registry);
};

}  // namespace content

// The in-game HUD: sound switches, pause, power bar, coin purse, score digits, prop buttons, tags, badges,
// hints, the aim marker and the record markers beside the tower.
#pragma once

#include <cairo.h>

#include "Color.h"
#include "ImageRegistry.h"

namespace content {

class HudPainter {
public:
    static void registerAll(ImageRegistry& registry);
    // A round button filling a w x w square (shared with the dialogs).
    static void roundButton(cairo_t* cr, double w, const Color& base);
    // A price pill: a coin and the amount, centred at (cx, cy).
    static void pricePill(cairo_t* cr, double cx, double cy, double w, double h, const char* amount);
};

}  // namespace content

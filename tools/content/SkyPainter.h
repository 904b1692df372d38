// The shared sky column above the houses' own skies: afternoon, sunset, dusk, night, the edge of space and
// the endlessly repeated space image (sky_2 ... sky_7).
#pragma once

#include <cairo.h>

#include <cstdint>

#include "Color.h"
#include "ImageRegistry.h"

namespace content {

class SkyPainter {
public:
    static constexpr double kScreen = 1136;
    // Where the houses' two sky images end and sky_2 begins, measured up from the bottom of house sky 0.
    static constexpr double kHouseSkyTop = 2 * kScreen;

    static void registerAll(ImageRegistry& registry);
    // The colour of the column at an altitude of sky_2 or above.
    static Color columnColor(double altitude);
    // Paints a vertical gradient for the part of the column [base, base + height) into an image of that
    // height, using colorAt(altitude).
    template <class F>
    static void column(cairo_t* cr, int width, int height, double base, F colorAt);
    // Scattered twinkling stars, kept clear of the top and bottom edges so images can repeat.
    static void stars(cairo_t* cr, int width, int height, uint32_t seed, int count, double alphaTop,
                      double alphaBottom);
};

template <class F>
void SkyPainter::column(cairo_t* cr, int width, int height, double base, F colorAt) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, height, 0, 0);
    constexpr int kStops = 48;
    for (int i = 0; i <= kStops; ++i) {
        double t = static_cast<double>(i) / kStops;
        Color c = colorAt(base + t * height);
        cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, 1);
    }
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace content

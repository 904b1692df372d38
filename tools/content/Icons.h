// Small flat icons for buttons and badges, each drawn in a square of side s centred at (cx, cy),
// filled with one colour and outlined in the palette's ink.
#pragma once

#include <cairo.h>

#include "Color.h"

namespace content {

class Icons {
public:
    static void play(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void replay(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void home(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void pause(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void note(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void speaker(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void slash(cairo_t* cr, double cx, double cy, double s);
    static void cross(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void lock(cairo_t* cr, double cx, double cy, double s, const Color& body, const Color& shackle);
    static void video(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void facebook(cairo_t* cr, double cx, double cy, double s);
    static void twitter(cairo_t* cr, double cx, double cy, double s);
    static void podium(cairo_t* cr, double cx, double cy, double s);
    static void share(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void plus(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void check(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void back(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void crosshair(cairo_t* cr, double cx, double cy, double s, const Color& c);
    // A feathered wing whose root is at (rootX, rootY), reaching length to the left; a positive angle lifts
    // the tip (degrees), mirror makes it reach to the right.
    static void wing(cairo_t* cr, double rootX, double rootY, double length, double angleDeg,
                     bool mirror = false);
    static void clamp(cairo_t* cr, double cx, double cy, double s);
    static void snail(cairo_t* cr, double cx, double cy, double s);
    static void gift(cairo_t* cr, double cx, double cy, double s);
    static void person(cairo_t* cr, double cx, double cy, double s, const Color& c);
    static void crown(cairo_t* cr, double cx, double cy, double w, double h, const Color& c);
    static void rocket(cairo_t* cr, double cx, double cy, double s);
};

}  // namespace content

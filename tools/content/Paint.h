// Drawing helpers shared by the painters: paths, fills, outlined text and the common button and panel look.
// Coordinates are cairo's: origin at the top left, y down, in pixels of the picture.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "Color.h"
#include "FontBook.h"

namespace content {

struct TextStyle {
    Face face = Face::Bold;
    double size = 32;
    Color fill = pal::white;
    Color fillBottom = {0, 0, 0, 0};  // alpha 0: plain fill, otherwise a top-to-bottom gradient
    Color outline = pal::ink;
    double outlineWidth = 0;  // drawn outside the letters
    Color shadow = {0, 0, 0, 0};
    double shadowDy = 0;
    double maxWidth = 0;  // shrink the size until the ink fits, 0 for no limit
};

class Paint {
public:
    // Paths (they replace the current path).
    static void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void circle(cairo_t* cr, double cx, double cy, double r);
    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                     double rotationDeg = -90);
    static void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

    // Sources and painting of the current path.
    static void color(cairo_t* cr, const Color& c);
    static void vgradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
    static void hgradient(cairo_t* cr, double x0, double x1, const Color& left, const Color& right);
    static void radial(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer);
    static void fill(cairo_t* cr, const Color& c);
    static void stroke(cairo_t* cr, const Color& c, double width);
    static void fillStroke(cairo_t* cr, const Color& fill, const Color& line, double width);

    // Text centred on its ink at (cx, cy); returns the size used.
    static double text(cairo_t* cr, std::string_view s, double cx, double cy, const TextStyle& style);
    // Ink width of a text at a size.
    static double textWidth(cairo_t* cr, std::string_view s, Face face, double size);

    // The game's button: a rounded body with a darker lip below and a soft shine on top, filling the box.
    static void button(cairo_t* cr, double x, double y, double w, double h, const Color& base,
                       double radius = -1);
    // A cream dialog panel with a warm edge and a drop shadow, filling the box.
    static void panel(cairo_t* cr, double x, double y, double w, double h, double radius = 28);
    // A soft round glow, transparent at its edge.
    static void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);
    // A gold coin face of radius r with a star emblem.
    static void coin(cairo_t* cr, double cx, double cy, double r);
    // A puffy flat cloud about w wide, its base at y.
    static void cloud(cairo_t* cr, double cx, double y, double w, const Color& c);
    // Light rays around a centre (for bursts and glows), alternating with transparent gaps.
    static void rays(cairo_t* cr, double cx, double cy, double r, int count, const Color& c);
};

}  // namespace content

// Drawing helpers shared by the painters: paths, fills, outlined text and the common button and panel look.
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {
// Builds shapes on a cairo context and paints them. The shape functions only replace the current
// path, and the gradient functions only set the source, so a caller makes a path, picks a colour
// and then fills. The fill and stroke helpers consume the path, so a second layer needs a new one
// or a preserving fill. Text, buttons, panels, coins and clouds are stacked from these pieces,
// back to front.
constexpr double kPi = 3.14159265358979323846;
}

void Paint::roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side: 100 by 20 with radius 30 gets 10 and becomes a
    // pill. The four arcs run clockwise from the top right, and cairo joins them with the straight
    // sides.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Paint::circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void Paint::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    // The scale is undone before any stroking, so the path stays an ellipse but its outline keeps
    // an even width. Both radii must be nonzero, as cairo rejects a zero scale.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void Paint::star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                 double rotationDeg) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, half a point apart: five points
        // give ten corners 36 degrees apart. At rotation 0 the first tip points right, and angles
        // grow clockwise on screen.
        double a = rotationDeg * kPi / 180 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Paint::polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_path(cr);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void Paint::color(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The colours blend between y0 and y1 in absolute coordinates, not relative to the shape, and stay
// constant beyond them.
void Paint::vgradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so releasing ours here doesn't affect
    // the coming fill.
    cairo_pattern_destroy(p);
}

void Paint::hgradient(cairo_t* cr, double x0, double x1, const Color& left, const Color& right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Paint::radial(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Paint::fill(cairo_t* cr, const Color& c) {
    color(cr, c);
    cairo_fill(cr);
}

// Width, round joins and round caps remain set on the context afterwards.
void Paint::stroke(cairo_t* cr, const Color& c, double width) {
    color(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Paint::fillStroke(cairo_t* cr, const Color& fillColor, const Color& line, double width) {
    color(cr, fillColor);
    // Keeps the path for the outline, whose inner half then covers the fill's edge.
    cairo_fill_preserve(cr);
    stroke(cr, line, width);
}

// Measures the ink, not the advance, so trailing spaces add nothing. Save and restore keep the
// caller's font unchanged.
double Paint::textWidth(cairo_t* cr, std::string_view s, Face face, double size) {
    std::string str(s);
    cairo_save(cr);
    FontBook::apply(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, str.c_str(), &e);
    cairo_restore(cr);
    return e.width;
}

// Centres the ink box on (cx, cy), so text without descenders sits by its visible middle and not
// by its baseline. Layers go shadow, outline, fill. The return value is the font size really used,
// after any shrinking.
double Paint::text(cairo_t* cr, std::string_view s, double cx, double cy, const TextStyle& st) {
    std::string str(s);
    double size = st.size;
    if (st.maxWidth > 0) {
        double w = textWidth(cr, s, st.face, size) + 2 * st.outlineWidth;
        // Ink of 394 with an outline of 3 measures 400; with a limit of 300, size 34 becomes 25.5.
        if (w > st.maxWidth) size *= st.maxWidth / w;
    }
    cairo_save(cr);
    FontBook::apply(cr, st.face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, str.c_str(), &e);
    double ox = cx - (e.x_bearing + e.width / 2);
    double oy = cy - (e.y_bearing + e.height / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.shadow.a > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy + st.shadowDy);
        cairo_text_path(cr, str.c_str());
        color(cr, st.shadow);
        cairo_fill_preserve(cr);
        // The shadow is as fat as the outlined letter, or the outline would hide most of it.
        if (st.outlineWidth > 0) {
            cairo_set_line_width(cr, st.outlineWidth * 2);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, str.c_str());
    if (st.outlineWidth > 0) {
        color(cr, st.outline);
        // The line is centred on the glyph's edge and the later fill covers its inner half, so
        // double width leaves outlineWidth showing outside.
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    // A transparent bottom colour means a flat fill; otherwise the gradient spans just the ink,
    // from its top to its bottom.
    if (st.fillBottom.a > 0)
        vgradient(cr, oy + e.y_bearing, oy + e.y_bearing + e.height, st.fill, st.fillBottom);
    else
        color(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return size;
}

void Paint::button(cairo_t* cr, double x, double y, double w, double h, const Color& base, double radius) {
    // A negative radius asks for the default: height 80 gives 25.6, height 100 is capped at 30.
    // The lip and edge have lower limits so that small buttons keep a visible rim.
    if (radius < 0) radius = std::min(h * 0.32, 30.0);
    double lip = std::max(4.0, h * 0.07);
    double edge = std::max(2.5, h * 0.035);
    // Shadow and lip.
    roundRect(cr, x + edge, y + edge + lip, w - 2 * edge, h - 2 * edge - lip, radius);
    fill(cr, pal::ink.withAlpha(0.25));
    // The lip reaches 1.4 times its height below the body drawn next; at height 80 that strip is
    // 7.84 units.
    roundRect(cr, x + edge / 2, y + edge / 2 + lip, w - edge, h - edge - lip, radius);
    fillStroke(cr, base.shade(0.72), pal::ink, edge);
    // Body.
    roundRect(cr, x + edge / 2, y + edge / 2, w - edge, h - edge - lip * 1.4, radius);
    vgradient(cr, y, y + h - lip, base.shade(1.18), base);
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, edge);
    // Shine.
    double sh = (h - lip) * 0.32;
    roundRect(cr, x + edge + radius * 0.5, y + edge * 1.6, w - 2 * edge - radius, sh, sh / 2);
    fill(cr, pal::white.withAlpha(0.28));
}

void Paint::panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    double e = 5;
    // The shadow lies 8 units under the body, and the body is 8 shorter to keep both inside the
    // box.
    roundRect(cr, x + e, y + e + 8, w - 2 * e, h - 2 * e - 8, radius);
    fill(cr, pal::ink.withAlpha(0.22));
    roundRect(cr, x + e, y + e, w - 2 * e, h - 2 * e - 8, radius);
    fillStroke(cr, pal::panelEdge, pal::ink, 5);
    roundRect(cr, x + e + 12, y + e + 12, w - 2 * e - 24, h - 2 * e - 8 - 24, radius * 0.7);
    vgradient(cr, y, y + h, pal::panel, pal::cream.shade(0.97));
    cairo_fill(cr);
}

// Fades to the same colour at zero alpha exactly on the circle's rim, so no edge shows.
void Paint::glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    circle(cr, cx, cy, r);
    radial(cr, cx, cy, r, c, c.withAlpha(0));
    cairo_fill(cr);
}

// Every measure is a share of the radius, with minimum line widths so that small coins keep their
// outlines. The last arc is a highlight at the upper left, from 198 to 261 degrees.
void Paint::coin(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillStroke(cr, pal::goldDark, pal::ink, std::max(1.5, r * 0.09));
    circle(cr, cx, cy - r * 0.06, r * 0.80);
    vgradient(cr, cy - r, cy + r, hex(0xfff1a8), pal::gold);
    cairo_fill(cr);
    star(cr, cx, cy - r * 0.04, r * 0.48, r * 0.22, 5);
    fillStroke(cr, hex(0xffe066), pal::goldDark, std::max(1.0, r * 0.07));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.66, kPi * 1.1, kPi * 1.45);
    stroke(cr, pal::white.withAlpha(0.8), std::max(1.0, r * 0.1));
}

// Here y is the flat bottom, not the centre. A tenth of w is the unit; the shape spans 8.9 units,
// so w = 150 gives 133.5.
void Paint::cloud(cairo_t* cr, double cx, double y, double w, const Color& c) {
    double u = w / 10;
    cairo_save(cr);
    cairo_new_path(cr);
    auto puff = [&](double x, double py, double r) {
        // Starts each circle apart; otherwise cairo would draw a line from the previous one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, py, r, 0, 2 * kPi);
    };
    puff(cx - 3.1 * u, y - 1.3 * u, 1.3 * u);
    puff(cx - 1.2 * u, y - 2.2 * u, 2.0 * u);
    puff(cx + 1.6 * u, y - 1.9 * u, 1.9 * u);
    puff(cx + 3.4 * u, y - 1.1 * u, 1.1 * u);
    double r = 1.1 * u, x0 = cx - 4.4 * u, x1 = cx + 4.5 * u, y0 = y - 2.2 * u;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, y - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    // All parts form one path, so a translucent colour doesn't darken where puffs overlap. The
    // clip keeps the underside's rectangle within the outline until the restore.
    cairo_clip_preserve(cr);
    fill(cr, c);
    // A flat darker underside gives the cloud its volume.
    cairo_rectangle(cr, x0, y - 0.7 * u, x1 - x0, 0.7 * u);
    fill(cr, c.shade(0.9));
    cairo_restore(cr);
}

void Paint::rays(cairo_t* cr, double cx, double cy, double r, int count, const Color& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        // Rays and gaps are equally wide: 12 rays give 15 degrees each. With a count of zero
        // nothing is drawn.
        double a0 = (i * 2.0) * kPi / count, a1 = (i * 2.0 + 1) * kPi / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    radial(cr, cx, cy, r, c, c.withAlpha(0));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace content

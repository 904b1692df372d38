// Small flat icons for buttons and badges, each drawn in a square of side s centred at (cx, cy).
#include "Icons.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace content {

namespace {
// Cairo takes angles in radians, and with its default y-down axes they grow clockwise on screen,
// so an arc from kPi to 2 * kPi is the upper half of a circle.
constexpr double kPi = 3.14159265358979323846;
// Outline width for an icon of side s: 7% of the side, but never under 1.5 so that small icons
// keep a visible edge. At s = 100 it gives 7; at s = 20 the 1.4 is raised to 1.5.
double line(double s) {
    return std::max(1.5, s * 0.07);
}
}  // namespace

// The triangle reaches 0.75h to the left of cx but a full h to the right, which offsets the heavy
// base on the left. At s = 100, h is 42 and the shape runs from cx - 31.5 to cx + 42.
void Icons::play(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double h = s * 0.42;
    Paint::polygon(cr, {{cx - h * 0.75, cy - h}, {cx + h, cy}, {cx - h * 0.75, cy + h}});
    // The join style belongs to cairo's graphics state, not to the path, so it has to be set
    // before the outline is stroked.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::fillStroke(cr, c, pal::ink, line(s));
}

void Icons::replay(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double r = s * 0.32, w = s * 0.14;
    cairo_new_path(cr);
    // The ring is one closed band, 0.25s to 0.39s from the centre. The outer arc sweeps from -63
    // to 252 degrees, which leaves a 45 degree gap. cairo_arc_negative then runs back along the
    // inner radius; cairo joins the two arcs with a straight line at one end, and closing the path
    // makes the other end.
    cairo_arc(cr, cx, cy, r + w / 2, -kPi * 0.35, kPi * 1.4);
    cairo_arc_negative(cr, cx, cy, r - w / 2, kPi * 1.4, -kPi * 0.35);
    cairo_close_path(cr);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    // The arrow head sits at the angle where the band starts, on its middle radius r. Keep this
    // angle equal to the start angle of the arcs, or the head comes away from the ring. It is
    // painted second so that it covers the band's blunt end.
    double a = -kPi * 0.35, hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
    double t = s * 0.2;
    Paint::polygon(cr, {{hx - t, hy - t * 0.9}, {hx + t * 1.1, hy - t * 0.2}, {hx - t * 0.1, hy + t * 1.2}});
    Paint::fillStroke(cr, c, pal::ink, line(s));
}

void Icons::home(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double h = s / 2;
    Paint::polygon(cr, {{cx, cy - h * 0.85},
                        {cx + h * 0.9, cy - h * 0.05},
                        {cx + h * 0.62, cy - h * 0.05},
                        {cx + h * 0.62, cy + h * 0.8},
                        {cx - h * 0.62, cy + h * 0.8},
                        {cx - h * 0.62, cy - h * 0.05},
                        {cx - h * 0.9, cy - h * 0.05}});
    Paint::fillStroke(cr, c, pal::ink, line(s));
    // The door's lower edge is at 0.25h + 0.55h = 0.8h, the same height as the foot of the walls.
    // Change one and the other has to follow.
    Paint::roundRect(cr, cx - h * 0.2, cy + h * 0.25, h * 0.4, h * 0.55, h * 0.08);
    Paint::fill(cr, pal::ink.withAlpha(0.8));
}

void Icons::pause(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double w = s * 0.2, h = s * 0.62;
    // The bars run from -1.35w to -0.35w and from 0.35w to 1.35w, so they mirror each other about
    // cx with a gap of 0.7w. At s = 100 that is two bars of 20 with 14 between them.
    Paint::roundRect(cr, cx - w * 1.35, cy - h / 2, w, h, w * 0.3);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    Paint::roundRect(cr, cx + w * 0.35, cy - h / 2, w, h, w * 0.3);
    Paint::fillStroke(cr, c, pal::ink, line(s));
}

void Icons::note(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    // The coordinates below are on a grid of ten units to the side, so the whole icon scales with
    // s alone. Other icons here use the same u.
    double u = s / 10;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 2.2 * u, cy + 2.8 * u);
    cairo_line_to(cr, cx - 2.2 * u, cy - 3.0 * u);
    cairo_line_to(cr, cx + 3.4 * u, cy - 4.2 * u);
    cairo_line_to(cr, cx + 3.4 * u, cy + 1.8 * u);
    // An open line has no fill to outline, so the edge comes from stroking the same path twice:
    // wide in ink, then narrower in the colour. The ink left showing on each side is (2.4 - 1.1) /
    // 2 = 0.65u. Both copies of the path must stay identical.
    Paint::stroke(cr, pal::ink, 2.4 * u);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 2.2 * u, cy + 2.8 * u);
    cairo_line_to(cr, cx - 2.2 * u, cy - 3.0 * u);
    cairo_line_to(cr, cx + 3.4 * u, cy - 4.2 * u);
    cairo_line_to(cr, cx + 3.4 * u, cy + 1.8 * u);
    Paint::stroke(cr, c, 1.1 * u);
    // The heads are painted after the stems to hide their lower ends. Each stem meets its head
    // 0.6u inside the head's right edge: -3.4 + 1.8 = -1.6 against -2.2, and 2.2 + 1.8 = 4.0
    // against 3.4.
    Paint::ellipse(cr, cx - 3.4 * u, cy + 3.0 * u, 1.8 * u, 1.4 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    Paint::ellipse(cr, cx + 2.2 * u, cy + 2.0 * u, 1.8 * u, 1.4 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
}

void Icons::speaker(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    Paint::polygon(cr, {{cx - 4.2 * u, cy - 1.6 * u},
                        {cx - 1.8 * u, cy - 1.6 * u},
                        {cx + 1.2 * u, cy - 4.2 * u},
                        {cx + 1.2 * u, cy + 4.2 * u},
                        {cx - 1.8 * u, cy + 1.6 * u},
                        {cx - 4.2 * u, cy + 1.6 * u}});
    Paint::fillStroke(cr, c, pal::ink, line(s));
    for (int i = 0; i < 2; ++i) {
        // The radii are 2.4u and 4.0u. Their 1.6u spacing equals the ink width, so the ink bands
        // (1.6u to 3.2u and 3.2u to 4.8u) just touch and the outer wave's ink does not cover the
        // colour of the inner one.
        double r = (2.4 + 1.6 * i) * u;
        cairo_new_path(cr);
        cairo_arc(cr, cx + 1.0 * u, cy, r, -kPi / 4, kPi / 4);
        Paint::stroke(cr, pal::ink, 1.6 * u);
        cairo_new_path(cr);
        cairo_arc(cr, cx + 1.0 * u, cy, r, -kPi / 4, kPi / 4);
        Paint::stroke(cr, c, 0.7 * u);
    }
}

// Paints only the diagonal bar, with no backing, so a caller that wants to strike out another icon
// has to draw that icon first. The ink shows 0.05s on each side of the red.
void Icons::slash(cairo_t* cr, double cx, double cy, double s) {
    double h = s * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    Paint::stroke(cr, pal::ink, s * 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    Paint::stroke(cr, pal::red, s * 0.1);
}

void Icons::cross(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double h = s * 0.3;
    // Both bars are inked before either is coloured. Finishing one bar at a time would lay the
    // second bar's ink across the first bar's colour at the crossing.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - h, cy - h);
        cairo_line_to(cr, cx + h, cy + h);
        cairo_move_to(cr, cx + h, cy - h);
        cairo_line_to(cr, cx - h, cy + h);
        Paint::stroke(cr, pass == 0 ? pal::ink : c, pass == 0 ? s * 0.26 : s * 0.14);
    }
}

void Icons::lock(cairo_t* cr, double cx, double cy, double s, const Color& body, const Color& shackle) {
    double u = s / 10;
    cairo_new_path(cr);
    // The arc goes over the top from left to right and runs on into the right leg. The left leg
    // needs its own start point, as the arc ends on the other side.
    cairo_arc(cr, cx, cy - 1.2 * u, 2.6 * u, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 2.6 * u, cy + 0.5 * u);
    Paint::stroke(cr, pal::ink, 2.4 * u);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 2.6 * u, cy + 0.5 * u);
    cairo_line_to(cr, cx - 2.6 * u, cy - 1.2 * u);
    Paint::stroke(cr, pal::ink, 2.4 * u);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 1.2 * u, 2.6 * u, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 2.6 * u, cy + 0.5 * u);
    cairo_move_to(cr, cx - 2.6 * u, cy + 0.5 * u);
    cairo_line_to(cr, cx - 2.6 * u, cy - 1.2 * u);
    Paint::stroke(cr, shackle, 1.2 * u);
    // The body has to come after the shackle: its top edge at -0.4u covers the legs, which end at
    // +0.5u.
    Paint::roundRect(cr, cx - 4.2 * u, cy - 0.4 * u, 8.4 * u, 5.6 * u, 1.2 * u);
    Paint::fillStroke(cr, body, pal::ink, line(s));
    Paint::circle(cr, cx, cy + 1.9 * u, 0.9 * u);
    Paint::fill(cr, pal::ink);
    // The slot starts at 2.1u, above the circle's lower edge at 1.9u + 0.9u = 2.8u, so the two
    // fills merge into one keyhole.
    Paint::roundRect(cr, cx - 0.35 * u, cy + 2.1 * u, 0.7 * u, 1.6 * u, 0.3 * u);
    Paint::fill(cr, pal::ink);
}

void Icons::video(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    Paint::roundRect(cr, cx - 4.6 * u, cy - 2.8 * u, 6.4 * u, 5.6 * u, 1.2 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    // The lens starts 0.4u from the camera body, which is less than one outline width, so the two
    // ink edges merge and the parts read as one object.
    Paint::polygon(cr, {{cx + 2.2 * u, cy - 0.8 * u},
                        {cx + 4.8 * u, cy - 2.6 * u},
                        {cx + 4.8 * u, cy + 2.6 * u},
                        {cx + 2.2 * u, cy + 0.8 * u}});
    Paint::fillStroke(cr, c, pal::ink, line(s));
    Paint::polygon(cr, {{cx - 2.4 * u, cy - 1.6 * u}, {cx + 0.4 * u, cy}, {cx - 2.4 * u, cy + 1.6 * u}});
    Paint::fill(cr, pal::coral);
}

void Icons::facebook(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    // This badge keeps fixed colours and a white rim in place of ink. The square reaches 4.4u and
    // half of the rim adds 0.4u, which gives 4.8u of the 5u available on each side.
    Paint::roundRect(cr, cx - 4.4 * u, cy - 4.4 * u, 8.8 * u, 8.8 * u, 2 * u);
    Paint::fillStroke(cr, pal::facebook, pal::white, 0.8 * u);
    TextStyle t;
    t.size = 9 * u;
    t.fill = pal::white;
    Paint::text(cr, "f", cx + 0.6 * u, cy + 0.9 * u, t);
}

void Icons::twitter(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    Paint::circle(cr, cx, cy, 4.6 * u);
    Paint::fillStroke(cr, pal::twitter, pal::white, 0.8 * u);
    // A round little bird: body, head, tail and a beak.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A new sub-path before each arc stops cairo from drawing a line from the end of one circle to
    // the start of the next. Both circles turn the same way, so under cairo's default winding rule
    // their overlap is filled too.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.2 * u, 0.6 * u, 2.2 * u, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 1.3 * u, -1.0 * u, 1.3 * u, 0, 2 * kPi);
    // The path is not part of the state that cairo_restore brings back. Its points were already
    // transformed when they were added, so the fill below still lands around (cx, cy).
    cairo_restore(cr);
    Paint::fill(cr, pal::white);
    Paint::polygon(
        cr, {{cx - 1.8 * u, cy + 0.2 * u}, {cx - 3.4 * u, cy - 1.6 * u}, {cx - 1.0 * u, cy - 0.6 * u}});
    Paint::fill(cr, pal::white);
    Paint::polygon(
        cr, {{cx + 2.4 * u, cy - 1.5 * u}, {cx + 3.5 * u, cy - 1.2 * u}, {cx + 2.4 * u, cy - 0.5 * u}});
    Paint::fill(cr, pal::gold);
}

void Icons::podium(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    // x is the step's centre and h its height, both in units of u.
    struct Step {
        double x, h;
        Color c;
        const char* label;
    };
    const Step steps[] = {
        {-3.1, 3.6, hex(0xc0c8d8), "2"}, {0, 5.4, pal::gold, "1"}, {3.1, 2.6, hex(0xe0a070), "3"}};
    for (const Step& st : steps) {
        // All steps stand on cy + 4u, so a step's top is at 4 - h: the middle one, with h = 5.4,
        // starts at -1.4u. The label hangs 1.6u below that top and follows when a height changes.
        Paint::roundRect(cr, cx + (st.x - 1.5) * u, cy + (4 - st.h) * u, 3 * u, st.h * u, 0.5 * u);
        Paint::fillStroke(cr, st.c, pal::ink, line(s));
        TextStyle t;
        t.size = 2.6 * u;
        t.fill = pal::ink;
        Paint::text(cr, st.label, cx + st.x * u, cy + (4 - st.h + 1.6) * u, t);
    }
    Paint::star(cr, cx, cy - 3.2 * u, 1.5 * u, 0.7 * u, 5);
    Paint::fillStroke(cr, pal::gold, pal::ink, line(s) * 0.7);
}

void Icons::share(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    Paint::circle(cr, cx - 2.8 * u, cy, 1.6 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    Paint::circle(cr, cx + 2.8 * u, cy - 2.8 * u, 1.6 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    Paint::circle(cr, cx + 2.8 * u, cy + 2.8 * u, 1.6 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    cairo_new_path(cr);
    // The links end on the rims of the dots, not at their centres: 1.4u across and 0.8u up from
    // the upper dot's centre is about 1.61u away, against a radius of 1.6u.
    cairo_move_to(cr, cx + 1.4 * u, cy - 2.0 * u);
    cairo_line_to(cr, cx - 1.4 * u, cy - 0.7 * u);
    cairo_move_to(cr, cx + 1.4 * u, cy + 2.0 * u);
    cairo_line_to(cr, cx - 1.4 * u, cy + 0.7 * u);
    Paint::stroke(cr, c, 0.9 * u);
}

void Icons::plus(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double h = s * 0.32;
    // Ink for both arms comes first, then colour for both, which keeps the crossing free of ink.
    // The edge is (0.3 - 0.16) / 2 = 0.07s wide.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - h, cy);
        cairo_line_to(cr, cx + h, cy);
        cairo_move_to(cr, cx, cy - h);
        cairo_line_to(cr, cx, cy + h);
        Paint::stroke(cr, pass == 0 ? pal::ink : c, pass == 0 ? s * 0.3 : s * 0.16);
    }
}

void Icons::check(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        // The tick is a single line through three points, so its corner is a join and not two
        // overlapping ends. The second pass leaves 0.6u of ink on each side.
        cairo_move_to(cr, cx - 3.4 * u, cy + 0.2 * u);
        cairo_line_to(cr, cx - 1.0 * u, cy + 2.8 * u);
        cairo_line_to(cr, cx + 3.6 * u, cy - 2.8 * u);
        Paint::stroke(cr, pass == 0 ? pal::ink : c, pass == 0 ? 2.6 * u : 1.4 * u);
    }
}

void Icons::back(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    // The outline starts at the tip and goes round the head and shaft. Points come in pairs with
    // opposite y offsets, so edit both of a pair to keep the arrow level.
    Paint::polygon(cr, {{cx - 4 * u, cy},
                        {cx - 0.4 * u, cy - 3.6 * u},
                        {cx - 0.4 * u, cy - 1.4 * u},
                        {cx + 4 * u, cy - 1.4 * u},
                        {cx + 4 * u, cy + 1.4 * u},
                        {cx - 0.4 * u, cy + 1.4 * u},
                        {cx - 0.4 * u, cy + 3.6 * u}});
    Paint::fillStroke(cr, c, pal::ink, line(s));
}

void Icons::crosshair(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    // Ring and ticks share each pass because the ticks, from 1.6u to 4.6u, cross the ring at 3.2u.
    // With all the ink laid first, the colour joins up at those crossings.
    for (int pass = 0; pass < 2; ++pass) {
        double w = pass == 0 ? 2.0 * u : 0.9 * u;
        const Color& col = pass == 0 ? pal::ink : c;
        Paint::circle(cr, cx, cy, 3.2 * u);
        Paint::stroke(cr, col, w);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 4.6 * u, cy);
        cairo_line_to(cr, cx - 1.6 * u, cy);
        cairo_move_to(cr, cx + 1.6 * u, cy);
        cairo_line_to(cr, cx + 4.6 * u, cy);
        cairo_move_to(cr, cx, cy - 4.6 * u);
        cairo_line_to(cr, cx, cy - 1.6 * u);
        cairo_move_to(cr, cx, cy + 1.6 * u);
        cairo_line_to(cr, cx, cy + 4.6 * u);
        Paint::stroke(cr, col, w);
    }
    // The dot is red whatever c is, and at 0.9u it stays clear of the ticks, which begin 1.6u from
    // the centre.
    Paint::circle(cr, cx, cy, 0.9 * u);
    Paint::fill(cr, pal::red);
}

void Icons::wing(cairo_t* cr, double rootX, double rootY, double length, double angleDeg, bool mirror) {
    double L = length;
    cairo_save(cr);
    cairo_translate(cr, rootX, rootY);
    // Cairo applies the latest transform to points first, so the wing is rotated and then
    // mirrored. With an angle of 30, the point (-L, 0) goes to (-0.87L, -0.5L), and mirrored to
    // (0.87L, -0.5L), raised on both sides. Swapping the two calls would make the mirrored wing
    // droop.
    if (mirror) cairo_scale(cr, -1, 1);
    cairo_rotate(cr, angleDeg * kPi / 180);
    // Leading edge up to the tip, then scalloped feathers back to the root.
    const double joints[][2] = {{-1.0, -0.2},  {-0.8, 0.06},  {-0.58, 0.15},
                                {-0.36, 0.19}, {-0.14, 0.17}, {0, 0.1}};
    // Only builds the path and paints nothing. It is called once for the fill and again for the
    // ink, because cairo_fill clears the path and the feather lines replace it in between.
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.1 * L);
        cairo_curve_to(cr, -0.35 * L, -0.34 * L, -0.75 * L, -0.36 * L, joints[0][0] * L, joints[0][1] * L);
        for (int i = 1; i < 6; ++i) {
            double x0 = joints[i - 1][0] * L, y0 = joints[i - 1][1] * L, x1 = joints[i][0] * L,
                   y1 = joints[i][1] * L;
            // The first control point lies straight below the old joint and the second straight
            // below the new one, so each feather bulges down and meets the next in a sharp notch.
            cairo_curve_to(cr, x0, y0 + 0.14 * L, x1, y1 + 0.12 * L, x1, y1);
        }
        cairo_close_path(cr);
    };
    outline();
    Paint::vgradient(cr, -0.35 * L, 0.3 * L, pal::white, hex(0xd8ecff));
    cairo_fill(cr);
    // Only the four inner joints get a quill line; the tip and the root are skipped. For i = 1 it
    // runs from (-0.8L, 0.06L) to (-0.68L, -0.2L), and the upper ends sink towards the root, to
    // -0.14L at i = 4. The 5.0 keeps the division from truncating to zero.
    for (int i = 1; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, joints[i][0] * L, joints[i][1] * L);
        cairo_line_to(cr, joints[i][0] * L * 0.8 - 0.04 * L, -0.12 * L - (1 - i / 5.0) * 0.1 * L);
        Paint::stroke(cr, hex(0x9ec9ef), std::max(1.0, L * 0.025));
    }
    // Ink goes on after the quill lines so that it covers their lower ends at the notches.
    outline();
    Paint::stroke(cr, pal::ink, std::max(1.5, L * 0.035));
    Paint::circle(cr, 0, 0.02 * L, 0.09 * L);
    Paint::fillStroke(cr, pal::white, pal::ink, std::max(1.2, L * 0.03));
    cairo_restore(cr);
}

void Icons::clamp(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    // A C-shaped clamp opening to the right, with a screw.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 3 * u, cy - 4 * u);
    cairo_line_to(cr, cx - 2.5 * u, cy - 4 * u);
    cairo_line_to(cr, cx - 2.5 * u, cy + 4 * u);
    cairo_line_to(cr, cx + 3 * u, cy + 4 * u);
    Paint::stroke(cr, pal::ink, 3.2 * u);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 3 * u, cy - 4 * u);
    cairo_line_to(cr, cx - 2.5 * u, cy - 4 * u);
    cairo_line_to(cr, cx - 2.5 * u, cy + 4 * u);
    cairo_line_to(cr, cx + 3 * u, cy + 4 * u);
    Paint::stroke(cr, pal::orange, 1.8 * u);
    // The screw is painted over the upper jaw and ends at +0.2u, which leaves the mouth of the
    // clamp open above the lower jaw.
    Paint::roundRect(cr, cx + 1.8 * u, cy - 4.6 * u, 1.6 * u, 4.8 * u, 0.5 * u);
    Paint::fillStroke(cr, pal::grey, pal::ink, 0.5 * u);
}

void Icons::snail(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 4.6 * u, cy + 3.4 * u);
    cairo_line_to(cr, cx + 3.0 * u, cy + 3.4 * u);
    cairo_curve_to(cr, cx + 4.6 * u, cy + 3.4 * u, cx + 4.8 * u, cy + 0.6 * u, cx + 3.8 * u, cy - 0.6 * u);
    cairo_line_to(cr, cx + 2.6 * u, cy + 1.6 * u);
    cairo_line_to(cr, cx - 4.6 * u, cy + 2.0 * u);
    cairo_close_path(cr);
    Paint::fillStroke(cr, hex(0xb6f08a), pal::ink, line(s) * 0.8);
    // Feelers.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 3.7 * u, cy - 0.4 * u);
    cairo_line_to(cr, cx + 3.2 * u, cy - 3.0 * u);
    cairo_move_to(cr, cx + 4.2 * u, cy - 0.2 * u);
    cairo_line_to(cr, cx + 4.9 * u, cy - 2.6 * u);
    Paint::stroke(cr, pal::ink, 0.5 * u);
    // Shell with its spiral.
    Paint::circle(cr, cx - 1.0 * u, cy - 0.4 * u, 3.4 * u);
    Paint::fillStroke(cr, pal::orange, pal::ink, line(s) * 0.8);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        // Two full turns in 40 straight pieces of 18 degrees each. The radius shrinks evenly from
        // 2.7u to 15% of that, about 0.4u; halfway, at i = 20, it is 2.7u * 0.575 = 1.55u.
        // Starting at 2.7u keeps the line inside the shell's 3.4u.
        double t = i / 40.0, a = t * 4 * kPi, r = 2.7 * u * (1 - t * 0.85);
        double x = cx - 1.0 * u + r * std::cos(a), y = cy - 0.4 * u + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    Paint::stroke(cr, pal::ink.withAlpha(0.7), 0.45 * u);
}

void Icons::gift(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    Paint::roundRect(cr, cx - 3.8 * u, cy - 0.6 * u, 7.6 * u, 4.8 * u, 0.6 * u);
    Paint::fillStroke(cr, pal::coral, pal::ink, line(s));
    // The lid is wider than the box and overlaps it by 0.4u, hiding the box's top edge, so it must
    // be painted second.
    Paint::roundRect(cr, cx - 4.4 * u, cy - 2.4 * u, 8.8 * u, 2.2 * u, 0.6 * u);
    Paint::fillStroke(cr, pal::red, pal::ink, line(s));
    cairo_new_path(cr);
    // The ribbon crosses lid and box in one piece and stops 0.1u short of the lid's top and the
    // box's bottom.
    cairo_rectangle(cr, cx - 0.7 * u, cy - 2.3 * u, 1.4 * u, 6.4 * u);
    Paint::fill(cr, pal::gold);
    // side takes the values -1 and 1 and flips the x offsets, giving two mirrored bow loops. Each
    // curve starts and ends at the knot on top of the lid.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 2.4 * u);
        cairo_curve_to(cr, cx + side * 1.0 * u, cy - 5.6 * u, cx + side * 3.8 * u, cy - 4.6 * u, cx,
                       cy - 2.4 * u);
        Paint::fillStroke(cr, pal::gold, pal::ink, line(s) * 0.8);
    }
}

void Icons::person(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double u = s / 10;
    Paint::circle(cr, cx, cy - 1.6 * u, 2.2 * u);
    Paint::fillStroke(cr, c, pal::ink, line(s));
    cairo_new_path(cr);
    // The shoulders are the upper half of a disc, and closing the path draws the flat base at cy +
    // 4.4u. They rise to 0.4u, slightly above the head's lowest point at 0.6u, and so overlap it.
    cairo_arc(cr, cx, cy + 4.4 * u, 4.0 * u, kPi, 2 * kPi);
    cairo_close_path(cr);
    Paint::fillStroke(cr, c, pal::ink, line(s));
}

// Unlike the square icons, this one takes its own width and height. Points are fractions of that
// box, measured from its top left corner.
void Icons::crown(cairo_t* cr, double cx, double cy, double w, double h, const Color& c) {
    double x0 = cx - w / 2, y0 = cy - h / 2;
    Paint::polygon(cr, {{x0 + w * 0.06, y0 + h * 0.92},
                        {x0 + w * 0.02, y0 + h * 0.28},
                        {x0 + w * 0.28, y0 + h * 0.55},
                        {x0 + w * 0.5, y0 + h * 0.1},
                        {x0 + w * 0.72, y0 + h * 0.55},
                        {x0 + w * 0.98, y0 + h * 0.28},
                        {x0 + w * 0.94, y0 + h * 0.92}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::fillStroke(cr, c, pal::ink, std::max(1.5, h * 0.07));
    for (double fx : {0.02, 0.5, 0.98}) {
        // The balls sit on the three points of the polygon above, so these fractions must match
        // it: the middle point is at 0.1h, the outer ones at 0.28h. The comparison with 0.5 is
        // exact because fx is a copy of that same literal.
        Paint::circle(cr, x0 + w * fx, y0 + h * (fx == 0.5 ? 0.1 : 0.28), h * 0.09);
        Paint::fillStroke(cr, c.shade(1.3), pal::ink, std::max(1.0, h * 0.04));
    }
    Paint::roundRect(cr, x0 + w * 0.08, y0 + h * 0.74, w * 0.84, h * 0.16, h * 0.05);
    Paint::fill(cr, c.shade(0.8));
}

void Icons::rocket(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The rocket is drawn nose up around the origin and turned 45 degrees clockwise. The nose at
    // (0, -5u) ends up near (3.5u, -3.5u), at the upper right. The parts are painted back to
    // front, so the body covers the roots of the flame and fins.
    cairo_rotate(cr, kPi / 4);
    // Flame.
    Paint::polygon(cr, {{-1.4 * u, 3.2 * u}, {0, 6.4 * u}, {1.4 * u, 3.2 * u}});
    Paint::fill(cr, pal::orange);
    Paint::polygon(cr, {{-0.7 * u, 3.2 * u}, {0, 5.0 * u}, {0.7 * u, 3.2 * u}});
    Paint::fill(cr, pal::gold);
    // Fins.
    Paint::polygon(cr, {{-1.6 * u, 0.6 * u}, {-3.2 * u, 3.6 * u}, {-1.4 * u, 3.0 * u}});
    Paint::fillStroke(cr, pal::red, pal::ink, 0.5 * u);
    Paint::polygon(cr, {{1.6 * u, 0.6 * u}, {3.2 * u, 3.6 * u}, {1.4 * u, 3.0 * u}});
    Paint::fillStroke(cr, pal::red, pal::ink, 0.5 * u);
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -5.0 * u);
    cairo_curve_to(cr, 2.4 * u, -3.0 * u, 2.0 * u, 1.0 * u, 1.5 * u, 3.3 * u);
    cairo_line_to(cr, -1.5 * u, 3.3 * u);
    cairo_curve_to(cr, -2.0 * u, 1.0 * u, -2.4 * u, -3.0 * u, 0, -5.0 * u);
    cairo_close_path(cr);
    Paint::fillStroke(cr, pal::white, pal::ink, 0.55 * u);
    Paint::circle(cr, 0, -1.2 * u, 0.9 * u);
    Paint::fillStroke(cr, pal::sky, pal::ink, 0.45 * u);
    cairo_restore(cr);
}

}  // namespace content

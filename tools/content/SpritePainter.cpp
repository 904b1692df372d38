// Game sprites: the crane, wings, clamp, smoke, the spinning coin, bird, leaves, balls, the flying objects
// of the sky, the logo's glint and star, and the rewind overlay.
#include "SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Icons.h"
#include "Paint.h"
#include "Rng.h"

namespace content {

namespace {

// Draws the game's sprites with cairo: crane parts, floor props, coins, birds, leaves, balls,
// flying objects, glints and the rewind overlay. registerAll ties image names to painters, and
// small lambdas pass a frame number, pose or colour pair where one function makes several
// pictures. Shapes are painted back to front, so the order of calls within a painter decides what
// covers what. Dark outlines come either from filling a shape and stroking it, or from stroking
// one line twice, wide in ink and then narrower in colour. The painters share nothing but
// constants, so pictures do not depend on one another.
constexpr double kPi = 3.14159265358979323846;
const Color kSteel = hex(0x9aa7b8);
const Color kCraneYellow = hex(0xffc93c);

// ---- [SECTION] crane ---------------------------------------------------------------------------------

void craneHead(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Everything but the cables is measured from the bottom edge, so a taller picture just gets
    // longer cables.
    double boxTop = h - 144, boxBottom = h - 6, gearY = h - 90;
    // Two steel cables up to the top of the picture, which stays above the screen.
    for (double x : {w / 2 - 22, w / 2 + 22}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, boxTop + 4);
        // Ink 7 wide under steel 3 wide leaves a 2 pixel outline on either side of the cable.
        Paint::stroke(cr, pal::ink, 7);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, boxTop + 4);
        Paint::stroke(cr, hex(0xc9d2de), 3);
    }
    // Pulley block.
    Paint::roundRect(cr, w / 2 - 34, boxTop - 26, 68, 30, 10);
    Paint::fillStroke(cr, kSteel, pal::ink, 3);
    Paint::circle(cr, w / 2, boxTop - 11, 7);
    Paint::fillStroke(cr, hex(0x5f6b7c), pal::ink, 2);
    // The trolley, with a round window where the gear behind it turns.
    cairo_new_path(cr);
    double r = 18, x0 = 6, x1 = w - 6;
    // The four corner arcs run clockwise on screen, and cairo joins them with straight lines into
    // a rounded box.
    cairo_arc(cr, x1 - r, boxTop + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, boxBottom - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, boxBottom - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, boxTop + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    // Without a new sub-path cairo would draw a line from the box to the start of the window
    // circle.
    cairo_new_sub_path(cr);
    // The window runs against the box's direction. Under cairo's default winding rule the two
    // cancel inside the circle, so it stays unpainted; an ordinary cairo_arc here would fill it.
    cairo_arc_negative(cr, w / 2, gearY, 31, 0, -2 * kPi);
    cairo_close_path(cr);
    Paint::vgradient(cr, boxTop, boxBottom, kCraneYellow.shade(1.15), kCraneYellow.shade(0.92));
    // Keeps the path, so the following stroke outlines the box and the window together.
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 4);
    // Hazard stripes along the bottom.
    cairo_save(cr);
    cairo_rectangle(cr, x0 + 2, boxBottom - 26, x1 - x0 - 4, 20);
    cairo_clip(cr);
    Paint::fill(cr, pal::ink);
    for (double sx = -20; sx < w + 20; sx += 24) {
        Paint::polygon(cr, {{sx, boxBottom - 6},
                            {sx + 12, boxBottom - 6},
                            {sx + 32, boxBottom - 26},
                            {sx + 20, boxBottom - 26}});
        Paint::fill(cr, kCraneYellow);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 2, boxBottom - 26);
    cairo_line_to(cr, x1 - 2, boxBottom - 26);
    Paint::stroke(cr, pal::ink, 3);
    // Window rim, a shine, and the claws' pivot bolts.
    Paint::circle(cr, w / 2, gearY, 31);
    Paint::stroke(cr, hex(0xb07a10), 5);
    Paint::circle(cr, w / 2, gearY, 33);
    Paint::stroke(cr, pal::ink, 3);
    Paint::roundRect(cr, x0 + 12, boxTop + 8, 30, 10, 5);
    Paint::fill(cr, pal::white.withAlpha(0.45));
    for (double bx : {w / 2 - 10, w / 2 + 10}) {
        Paint::circle(cr, bx, h - 22, 5);
        Paint::fillStroke(cr, kSteel, pal::ink, 2);
    }
    for (double bx : {x0 + 14, x1 - 14}) {
        Paint::circle(cr, bx, boxTop + 40, 4);
        Paint::fillStroke(cr, kCraneYellow.shade(0.8), pal::ink, 2);
    }
}

void craneClaw(Canvas& c) {
    // The left claw; its pivot is the picture's top-right corner.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The arm is one line from the pivot through the elbow at (22, 78) and down to the hook's tip.
    // It is rebuilt before each stroke because stroking clears the path.
    auto armPath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w - 12, 10);
        cairo_line_to(cr, 22, 78);
        cairo_line_to(cr, 20, h - 20);
        cairo_line_to(cr, 40, h - 10);
    };
    armPath();
    // Three passes over the same line: ink 24, steel 16, which leaves 4 pixels of outline per
    // side, and last a thin translucent shine along the middle.
    Paint::stroke(cr, pal::ink, 24);
    armPath();
    Paint::stroke(cr, kSteel, 16);
    armPath();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Bolts on the first three points of armPath; if the arm's shape changes, these have to
    // follow.
    for (auto [x, y] : {std::pair{w - 12, 10.0}, {22.0, 78.0}, {20.0, h - 20}}) {
        Paint::circle(cr, x, y, 5);
        Paint::fillStroke(cr, hex(0x5f6b7c), pal::ink, 2);
    }
    // Rubber grip on the inside of the hook.
    Paint::roundRect(cr, 24, h - 22, 22, 16, 6);
    Paint::fillStroke(cr, pal::coral, pal::ink, 2);
}

void gear(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0;
    cairo_new_path(cr);
    int teeth = 10;
    // Twenty arcs of 18 degrees alternate between tip radius 38 and valley radius 31, which makes
    // ten teeth.
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
        double r = (i % 2 == 0) ? 38 : 31;
        // Each arc is cut short by 0.06 radians (about 3.4 degrees) at both ends. cairo bridges
        // the gaps with straight lines, and these form the sloping flanks of the teeth.
        cairo_arc(cr, cx, cy, r, a0 + 0.06, a1 - 0.06);
    }
    cairo_close_path(cr);
    Paint::fillStroke(cr, hex(0x7d8a9c), pal::ink, 3);
    Paint::circle(cr, cx, cy, 22);
    Paint::fillStroke(cr, hex(0x9aa7b8), pal::ink, 2.5);
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        Paint::circle(cr, cx + 13 * std::cos(a), cy + 13 * std::sin(a), 4.5);
        Paint::fill(cr, hex(0x5f6b7c));
    }
    Paint::circle(cr, cx, cy, 6);
    Paint::fillStroke(cr, pal::gold, pal::ink, 2);
}

// ---- [SECTION] floor props ---------------------------------------------------------------------------

// Four flapping frames of the left wing; its root is at the picture's right edge, where the floor is.
void wingFrame(Canvas& c, int frame) {
    // Wing angle for each frame; frame must be 0 to 3. The last value, -2, lies between -13 and
    // 15, so going back to frame 0 continues the upward swing.
    const double angles[] = {15, 5, -13, -2};
    Icons::wing(c.cr(), c.width() - 9, c.height() / 2.0 + 4, c.width() - 20, angles[frame]);
}

// A C-clamp that grips the floor's edge: its jaws point right, into the floor.
void clampPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The jaws and the spine as one open line, rebuilt for each stroke. Ink 20 under orange 13
    // leaves 3.5 pixels of outline per side.
    auto bracket = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w - 16, 14);
        cairo_line_to(cr, 14, 14);
        cairo_line_to(cr, 14, h - 14);
        cairo_line_to(cr, w - 16, h - 14);
    };
    bracket();
    Paint::stroke(cr, pal::ink, 20);
    bracket();
    Paint::stroke(cr, pal::orange, 13);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, h - 18);
    cairo_line_to(cr, 14, 18);
    cairo_line_to(cr, w - 18, 18);
    Paint::stroke(cr, pal::white.withAlpha(0.35), 3);
    // Rubber pads on the jaws and the screw through the top one.
    for (double y : {14.0, h - 14}) {
        // The pads are centred on the jaw lines at 14 and h - 14 and reach to 3 pixels from the
        // right edge.
        Paint::roundRect(cr, w - 14, y - 10, 11, 20, 4);
        Paint::fillStroke(cr, hex(0x4a5568), pal::ink, 2.5);
    }
    Paint::circle(cr, 14, h / 2, 6);
    Paint::fillStroke(cr, kSteel, pal::ink, 2);
}

void smokePuff(Canvas& c) {
    cairo_t* cr = c.cr();
    // Centre x, centre y and radius of each puff, in fixed pixels.
    const double puffs[][3] = {{16, 34, 13}, {32, 26, 17}, {50, 30, 15}, {60, 38, 10}, {36, 38, 12}};
    // All grey discs come before any white one. Drawn puff by puff, a later grey disc would smear
    // over an earlier white one.
    for (const auto& p : puffs) {
        Paint::circle(cr, p[0], p[1], p[2] + 2);
        Paint::fill(cr, hex(0xb9c3cf, 0.55));
    }
    for (const auto& p : puffs) {
        // Raised by 2 and smaller by 2, so the grey shows at the sides and below but not on top:
        // for the puff {32, 26, 17} grey covers heights 7 to 45 and white 7 to 41.
        Paint::circle(cr, p[0], p[1] - 2, p[2]);
        Paint::fill(cr, hex(0xffffff, 0.85));
    }
}

// ---- [SECTION] coins, birds, leaves, balls -------------------------------------------------------------

void coinFrame(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 21;
    // Eight frames cover half a turn: frame 0 faces front, frame 7 is at 180 degrees and shows the
    // back.
    double theta = i * kPi / 7;
    // sx is the face's width factor and edge the visible thickness, up to 5 pixels. Frame 3, at
    // about 77 degrees, gives sx = 0.22 and edge = 4.9.
    double sx = std::cos(theta), edge = 5 * std::sin(theta);
    bool back = sx < 0;
    // A scale of zero cannot be inverted and would put the cairo context into an error state,
    // hence the lower limit. The eight frames stay above it, with 0.22 as their smallest factor.
    double face = std::max(std::abs(sx), 0.06);
    // The face sits on the left side of the thickness while the front shows and on the right once
    // the back does.
    double fx = back ? cx + edge / 2 : cx - edge / 2;
    // The rim, visible beside the face while the coin turns.
    cairo_new_path(cr);
    // The rim is one path of three parts: two squashed discs that lie edge apart and a rectangle
    // that bridges them. Filled together they form the coin's solid side.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - edge / 2, cy);
    cairo_scale(cr, face, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // The path keeps its squashed shape after the restore, while the later stroke uses the plain
    // scale and so has an even width.
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + edge / 2, cy);
    cairo_scale(cr, face, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_rectangle(cr, cx - edge / 2, cy - r, edge, 2 * r);
    Paint::fillStroke(cr, pal::goldDark, pal::ink, 2.5);
    cairo_save(cr);
    cairo_translate(cr, fx, cy);
    // A negative factor mirrors the coin's design on the back; the translucent disc below then
    // darkens it a little.
    cairo_scale(cr, back ? -face : face, 1);
    Paint::coin(cr, 0, 0, r);
    if (back) {
        Paint::circle(cr, 0, 0, r * 0.8);
        Paint::fill(cr, pal::goldDark.withAlpha(0.25));
    }
    cairo_restore(cr);
}

void bird(Canvas& c, int pose) {
    // pose 0: perched, 1: wings up, 2: wings down. Faces left.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The perched bird sits 2 pixels lower than the flying poses.
    double cx = w / 2 + 4, cy = pose == 0 ? h / 2 + 2 : h / 2;
    const Color body = hex(0x4cc3ff), belly = hex(0xfff4dc);
    // The legs come before the body, which covers their upper ends: they start at cy + 14 and the
    // body reaches cy + 15.
    if (pose == 0) {
        for (double fx : {cx - 6, cx + 6}) {
            cairo_new_path(cr);
            cairo_move_to(cr, fx, cy + 14);
            cairo_line_to(cr, fx, h - 3);
            Paint::stroke(cr, hex(0xe08a1a), 3);
        }
    }
    // The raised wing is painted before the body, so its root disappears behind it. The lowered
    // and folded wings come last and lie on top.
    if (pose == 1) {
        Paint::polygon(cr, {{cx + 2, cy - 4}, {cx + 20, cy - 24}, {cx + 28, cy - 18}, {cx + 12, cy + 2}});
        Paint::fillStroke(cr, body.shade(0.85), pal::ink, 2.5);
    }
    // Tail.
    Paint::polygon(cr, {{cx + 14, cy + 2}, {cx + 28, cy - 6}, {cx + 28, cy + 8}});
    Paint::fillStroke(cr, body.shade(0.8), pal::ink, 2.5);
    Paint::ellipse(cr, cx, cy, 18, 15);
    Paint::fillStroke(cr, body, pal::ink, 2.5);
    Paint::ellipse(cr, cx - 4, cy + 5, 11, 8);
    Paint::fill(cr, belly);
    // Beak and eye.
    Paint::polygon(cr, {{cx - 17, cy - 6}, {cx - 27, cy - 2}, {cx - 17, cy + 1}});
    Paint::fillStroke(cr, pal::gold, pal::ink, 2);
    Paint::circle(cr, cx - 8, cy - 5, 3.6);
    Paint::fill(cr, pal::ink);
    Paint::circle(cr, cx - 9, cy - 6.2, 1.2);
    Paint::fill(cr, pal::white);
    Paint::circle(cr, cx - 3, cy + 1, 2.6);
    Paint::fill(cr, pal::pink.withAlpha(0.7));
    // Wing on top.
    if (pose == 2) {
        Paint::polygon(cr, {{cx - 2, cy}, {cx + 16, cy + 20}, {cx + 22, cy + 12}, {cx + 12, cy - 4}});
        Paint::fillStroke(cr, body.shade(0.85), pal::ink, 2.5);
    } else if (pose == 0) {
        Paint::ellipse(cr, cx + 6, cy + 1, 10, 7);
        Paint::fillStroke(cr, body.shade(0.85), pal::ink, 2.5);
    }
}

void leaf(Canvas& c, bool left) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_save(cr);
    if (!left) {
        // Moving to the right edge and flipping x turns each x into w - x, so the stem at 6 lands
        // at w - 6 and one outline serves both leaves.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    Color col = left ? hex(0x7ccf4f) : hex(0xffa94d);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, h - 8);
    // Two curves: from the stem along the upper edge to the tip, and back along the lower edge.
    // The vein below starts at the same stem and stops just short of the tip.
    cairo_curve_to(cr, 10, 4, 50, 0, w - 4, 8);
    cairo_curve_to(cr, w - 10, 30, 36, h - 2, 6, h - 8);
    cairo_close_path(cr);
    Paint::fillStroke(cr, col, pal::ink, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, h - 8);
    cairo_curve_to(cr, 24, 22, 40, 14, w - 6, 9);
    Paint::stroke(cr, col.shade(0.75), 2);
    cairo_restore(cr);
}

void ball(Canvas& c, int i) {
    // One colour per ball; i is used as an index without a check and must be 0 to 4.
    const Color cols[] = {pal::coral, pal::orange, pal::gold, pal::green, pal::sky};
    cairo_t* cr = c.cr();
    Paint::circle(cr, 22, 22, 19);
    // The gradient's bright centre lies up and left of the ball's centre at (22, 22), close to the
    // white highlight, so both suggest one light.
    Paint::radial(cr, 16, 15, 26, cols[i].shade(1.35), cols[i].shade(0.85));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    Paint::ellipse(cr, 16, 13, 6, 4);
    Paint::fill(cr, pal::white.withAlpha(0.7));
}

// ---- [SECTION] flying objects ------------------------------------------------------------------------

void hotAirBalloon(Canvas& c, const Color& a, const Color& b) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), cx = w / 2;
    // Ropes and basket.
    for (double dx : {-20.0, 20.0}) {
        cairo_new_path(cr);
        // The ropes lean inwards, from 30 pixels off the centre to 20, and end 2 pixels below the
        // basket's upper edge, where the basket covers them.
        cairo_move_to(cr, cx + dx * 1.5, h - 64);
        cairo_line_to(cr, cx + dx, h - 30);
        Paint::stroke(cr, pal::ink, 2);
    }
    Paint::roundRect(cr, cx - 22, h - 32, 44, 28, 5);
    Paint::fillStroke(cr, hex(0xc98a4a), pal::ink, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22, h - 24);
    cairo_line_to(cr, cx + 22, h - 24);
    Paint::stroke(cr, hex(0x8a5a34), 2);
    // Envelope with stripes.
    auto envelope = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 26, h - 62);
        cairo_curve_to(cr, cx - 70, h - 100, cx - 62, 4, cx, 4);
        cairo_curve_to(cr, cx + 62, 4, cx + 70, h - 100, cx + 26, h - 62);
        cairo_close_path(cr);
    };
    envelope();
    cairo_save(cr);
    // Keeps the path after clipping, so the next fill still has the envelope to paint.
    cairo_clip_preserve(cr);
    Paint::fill(cr, a);
    // Three stripes at -28, 0 and 28 pixels from the centre. They are tall ellipses that run past
    // the envelope, and the clip trims them to its shape.
    for (int i = -2; i <= 2; i += 2) {
        Paint::ellipse(cr, cx + i * 14, h * 0.35, 9, h * 0.6);
        Paint::fill(cr, b);
    }
    Paint::ellipse(cr, cx - 22, h * 0.22, 12, 26);
    Paint::fill(cr, pal::white.withAlpha(0.3));
    cairo_restore(cr);
    // Outlined after the restore, because the clip would cut away the outer half of the line.
    envelope();
    Paint::stroke(cr, pal::ink, 3);
    Paint::roundRect(cr, cx - 27, h - 68, 54, 10, 4);
    Paint::fillStroke(cr, b.shade(0.8), pal::ink, 2.5);
}

void airship(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Nose to the right (it crosses from left to right).
    Paint::polygon(cr, {{24, 36}, {4, 14}, {4, 60}, {24, 48}});
    Paint::fillStroke(cr, pal::coral, pal::ink, 3);
    // The hull runs from x = 26 to w - 10 at any width, which leaves room for the tail fins on the
    // left.
    Paint::ellipse(cr, w / 2 + 8, 42, w / 2 - 18, 34);
    Paint::vgradient(cr, 8, 76, hex(0xf3f6fb), hex(0xc2ccd9));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    for (double x : {80.0, 120.0, 160.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 10);
        cairo_curve_to(cr, x + 8, 30, x + 8, 54, x, 74);
        Paint::stroke(cr, hex(0xaab6c6), 2);
    }
    TextStyle t;
    t.size = 20;
    t.fill = pal::coral;
    // The white outline separates the letters from the hull's ribs, which run behind them.
    t.outline = pal::white;
    t.outlineWidth = 2;
    Paint::text(cr, "VANTORRA", w / 2 + 8, 44, t);
    // Gondola.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - 20, 72);
    cairo_line_to(cr, w / 2 - 14, h - 26);
    cairo_move_to(cr, w / 2 + 30, 72);
    cairo_line_to(cr, w / 2 + 24, h - 26);
    Paint::stroke(cr, pal::ink, 2);
    Paint::roundRect(cr, w / 2 - 26, h - 30, 60, 24, 8);
    Paint::fillStroke(cr, pal::gold, pal::ink, 3);
    // The portholes are 18 pixels apart and centred on w / 2 + 4, the middle of the gondola.
    for (double x : {w / 2 - 14, w / 2 + 4, w / 2 + 22}) {
        Paint::circle(cr, x, h - 18, 4.5);
        Paint::fillStroke(cr, pal::sky, pal::ink, 1.5);
    }
}

void partyBalloons(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    struct B {
        double x, y;
        Color c;
    };
    const B bs[] = {{30, 60, pal::coral},
                    {66, 52, pal::sky},
                    {48, 26, pal::gold},
                    {26, 110, pal::purple},
                    {70, 100, pal::green}};
    // The strings get a loop of their own before the balloons, so no string crosses in front of
    // one. All of them meet at the bottom centre.
    for (const B& b : bs) {
        cairo_new_path(cr);
        cairo_move_to(cr, b.x, b.y + 24);
        cairo_curve_to(cr, b.x + 6, (b.y + h) / 2, w / 2 - 6, h - 40, w / 2, h - 2);
        Paint::stroke(cr, pal::ink.withAlpha(0.7), 1.5);
    }
    for (const B& b : bs) {
        // The knot's tip at b.y + 21 lies inside the balloon, whose lower end is at b.y + 23;
        // drawing the balloon afterwards joins the two.
        Paint::polygon(cr, {{b.x - 4, b.y + 27}, {b.x + 4, b.y + 27}, {b.x, b.y + 21}});
        Paint::fill(cr, b.c.shade(0.8));
        Paint::ellipse(cr, b.x, b.y, 19, 23);
        Paint::radial(cr, b.x - 6, b.y - 8, 30, b.c.shade(1.3), b.c.shade(0.9));
        cairo_fill_preserve(cr);
        Paint::stroke(cr, pal::ink, 2.5);
        Paint::ellipse(cr, b.x - 7, b.y - 9, 4, 6);
        Paint::fill(cr, pal::white.withAlpha(0.6));
    }
}

void plane(Canvas& c) {
    // Faces left: it first crosses from right to left.
    cairo_t* cr = c.cr();
    double w = c.width();
    // Tail fin and stabiliser.
    Paint::polygon(cr, {{w - 60, 42}, {w - 30, 8}, {w - 14, 8}, {w - 22, 46}});
    Paint::fillStroke(cr, pal::coral, pal::ink, 3);
    // Fuselage.
    cairo_new_path(cr);
    // The nose has fixed coordinates and the tail is measured from the right edge, so a wider
    // picture stretches the rear part.
    cairo_move_to(cr, 30, 44);
    cairo_curve_to(cr, 40, 26, 90, 26, w - 30, 36);
    cairo_line_to(cr, w - 14, 44);
    cairo_curve_to(cr, w - 40, 66, 70, 72, 36, 62);
    cairo_curve_to(cr, 26, 58, 24, 50, 30, 44);
    cairo_close_path(cr);
    Paint::vgradient(cr, 26, 72, hex(0xffffff), hex(0xd4dce8));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 54);
    cairo_line_to(cr, w - 30, 48);
    Paint::stroke(cr, pal::sky, 5);
    // Six windows, from x = 62 to 162; they do not move with the picture's width.
    for (double x = 62; x < 170; x += 20) {
        Paint::circle(cr, x, 43, 4.5);
        Paint::fillStroke(cr, hex(0x8fd6ff), pal::ink, 1.5);
    }
    // Wing.
    Paint::polygon(cr, {{86, 56}, {150, 54}, {124, 90}, {102, 90}});
    Paint::fillStroke(cr, pal::sky, pal::ink, 3);
    // Propeller at the nose.
    Paint::circle(cr, 26, 50, 6);
    Paint::fillStroke(cr, pal::gold, pal::ink, 2);
    // A thin translucent ellipse over the hub stands for the spinning blades.
    Paint::ellipse(cr, 22, 50, 3, 22);
    Paint::fillStroke(cr, hex(0x6c7383, 0.6), pal::ink.withAlpha(0.6), 1.5);
}

void satellite(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    auto panel = [&](double x, double y, double pw, double ph) {
        Paint::roundRect(cr, x, y, pw, ph, 3);
        Paint::fillStroke(cr, hex(0x2f6fd0), pal::ink, 2.5);
        // Lines at a quarter, half and three quarters of the width. For a panel 54 wide these are
        // 13.5, 27 and 40.5; the - 1 keeps rounding from adding a fourth line on the border.
        for (double gx = x + pw / 4; gx < x + pw - 1; gx += pw / 4) {
            cairo_new_path(cr);
            cairo_move_to(cr, gx, y + 2);
            cairo_line_to(cr, gx, y + ph - 2);
            Paint::stroke(cr, hex(0x8fc1ff), 1.5);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x + 2, y + ph / 2);
        cairo_line_to(cr, x + pw - 2, y + ph / 2);
        Paint::stroke(cr, hex(0x8fc1ff), 1.5);
    };
    if (kind == 0) {
        // The boom spans nearly the full width; panels and body are painted over it, so it shows
        // just in the gaps between them.
        cairo_new_path(cr);
        cairo_move_to(cr, 10, cy);
        cairo_line_to(cr, w - 10, cy);
        Paint::stroke(cr, pal::ink, 4);
        panel(6, cy - 22, 54, 44);
        // Starts 60 from the right edge and is 54 wide, so it ends at w - 6 and mirrors the left
        // panel.
        panel(w - 60, cy - 22, 54, 44);
        Paint::roundRect(cr, cx - 20, cy - 26, 40, 52, 8);
        Paint::fillStroke(cr, pal::gold, pal::ink, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 26);
        cairo_line_to(cr, cx, cy - 44);
        Paint::stroke(cr, pal::ink, 2.5);
        Paint::circle(cr, cx, cy - 46, 4);
        Paint::fillStroke(cr, pal::coral, pal::ink, 2);
    } else {
        panel(6, cy + 4, 44, 34);
        panel(w - 50, cy + 4, 44, 34);
        cairo_new_path(cr);
        cairo_move_to(cr, 50, cy + 20);
        cairo_line_to(cr, w - 50, cy + 20);
        Paint::stroke(cr, pal::ink, 4);
        Paint::roundRect(cr, cx - 24, cy - 4, 48, 50, 10);
        Paint::fillStroke(cr, hex(0xe6ebf2), pal::ink, 3);
        // Dish.
        cairo_new_path(cr);
        // From 198 to 342 degrees, which on cairo's downward y axis passes over the top. Closing
        // the path adds a straight chord, so the dish is a dome with a flat underside.
        cairo_arc(cr, cx, cy - 16, 34, kPi * 1.1, kPi * 1.9);
        cairo_close_path(cr);
        Paint::fillStroke(cr, hex(0xf5f7fa), pal::ink, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 20);
        cairo_line_to(cr, cx, cy - 54);
        Paint::stroke(cr, pal::ink, 2.5);
        Paint::circle(cr, cx, cy - 56, 4);
        Paint::fillStroke(cr, pal::gold, pal::ink, 2);
    }
}

void ufo(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), cx = w / 2;
    Paint::glow(cr, cx, 70, 70, hex(0x9dff9d, 0.25));
    // Dome with a little green pilot.
    Paint::ellipse(cr, cx, 36, 36, 30);
    Paint::fill(cr, hex(0xcff4ff, 0.9));
    Paint::circle(cr, cx, 34, 13);
    Paint::fillStroke(cr, hex(0x7ee07e), pal::ink, 2.5);
    for (double ex : {cx - 5, cx + 5}) {
        Paint::circle(cr, ex, 32, 3.4);
        Paint::fill(cr, pal::ink);
    }
    Paint::ellipse(cr, cx, 36, 36, 30);
    Paint::stroke(cr, pal::ink, 3);
    // Saucer.
    Paint::ellipse(cr, cx, 60, w / 2 - 6, 20);
    Paint::vgradient(cr, 40, 80, hex(0xd9e1ec), hex(0x8c9ab0));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    for (int i = 0; i < 5; ++i) {
        // Five lights from cx - 56 to cx + 56, symmetrical about the centre; even ones are pink,
        // odd ones gold.
        double x = cx - 56 + i * 28;
        Paint::circle(cr, x, 62, 5);
        Paint::fillStroke(cr, i % 2 ? pal::gold : hex(0xff6bd6), pal::ink, 1.5);
    }
    Paint::ellipse(cr, cx, 80, 26, 8);
    Paint::fillStroke(cr, hex(0x6c7a90), pal::ink, 2.5);
}

// ---- [SECTION] home page glints and the rewind overlay -------------------------------------------------

void glint(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The brightness changes along x alone, from clear at both sides to 0.75 in the middle, so the
    // slanted strip has no hard start or end.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    Paint::polygon(cr, {{0, h}, {w * 0.45, h}, {w, 0}, {w * 0.55, 0}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Gives up this function's own reference; the context keeps one for as long as the pattern is
    // its source.
    cairo_pattern_destroy(p);
}

void sparkle(Canvas& c) {
    cairo_t* cr = c.cr();
    // The width serves for both axes, so the star is centred only in a square picture.
    double w = c.width();
    Paint::glow(cr, w / 2, w / 2, w / 2, hex(0xfff6c0, 0.8));
    Paint::star(cr, w / 2, w / 2, w / 2 - 2, 5, 4, -90);
    Paint::fill(cr, pal::white);
    // A smaller star turned by 45 degrees puts its points between the long rays of the first.
    Paint::star(cr, w / 2, w / 2, w / 4, 3, 4, -45);
    Paint::fill(cr, hex(0xfff3a0));
}

void tvScreen(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // A bluish tint with dark corners, like an old monitor, and scan lines all over.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.25, w / 2, h / 2, h * 0.62);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.3, 0.5, 0.9, 0.08);
    // Gradients extend their end colours by default, so the area beyond the outer radius, 0.62 of
    // the height, keeps this dark tint right into the corners.
    cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.04, 0.12, 0.75);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
    for (double y = 0; y < h; y += 4) {
        cairo_rectangle(cr, 0, y, w, 1.5);
        Paint::fill(cr, hex(0x000000, 0.12));
    }
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 0; sy < 2; ++sy) {
            // sx picks right or left, sy bottom or top, and dx and dy point inwards from there.
            // For the top right corner this gives (w - 40, 130) with arms 60 to the left and 60
            // down.
            double x = sx ? w - 40 : 40, y = sy ? h - 60 : 130, dx = sx ? -60 : 60, dy = sy ? -60 : 60;
            cairo_new_path(cr);
            // Running from one arm's end through the corner to the other makes it a single line,
            // so the corner is properly joined.
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
            Paint::stroke(cr, pal::white.withAlpha(0.85), 6);
        }
    TextStyle t;
    t.face = Face::Condensed;
    t.size = 30;
    t.fill = pal::white.withAlpha(0.85);
    Paint::text(cr, "-00:03", w - 110, h - 100, t);
}

void tvLine(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    // The band is strongest at half height and clear at both edges, so it has no visible border.
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.85, 0.95, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng(1234);
    // The streaks start in the middle 40% of the height, where the band is brightest; the canvas
    // cuts off those that run past the right edge.
    for (int i = 0; i < 120; ++i) {
        cairo_rectangle(cr, rng.range(0, w), rng.range(h * 0.3, h * 0.7), rng.range(4, 24), 1.5);
        Paint::fill(cr, pal::white.withAlpha(rng.range(0.2, 0.6)));
    }
}

void tvReplay(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // An inset of 3 leaves room for the outer half of the 4 pixel border, which reaches 2 pixels
    // outwards.
    Paint::roundRect(cr, 3, 3, w - 6, h - 6, 18);
    Paint::fillStroke(cr, hex(0x0d1b33, 0.75), pal::white, 4);
    for (int i = 0; i < 2; ++i) {
        // The arrows are 28 wide but 26 apart, covering 30 to 58 and 56 to 84, so they overlap
        // slightly and read as one double arrow.
        double x = 44 + i * 26;
        Paint::polygon(cr, {{x + 14, h / 2 - 18}, {x - 14, h / 2}, {x + 14, h / 2 + 18}});
        Paint::fill(cr, pal::white);
    }
    TextStyle t;
    t.size = 36;
    t.fill = pal::white;
    t.maxWidth = w - 120;
    // Centres the word in the space right of the arrows, taken to begin at x = 96, and then moves
    // it 6 pixels left. With w = 300 the centre is at 192.
    Paint::text(cr, "REWIND", 96 + (w - 96) / 2 - 6, h / 2, t);
}

}  // namespace

// Ties each image name to its painter. The loop counts must match the painters' tables: four wing
// angles, five ball colours, and eight coin frames, because coinFrame divides half a turn into
// seven steps.
void SpritePainter::registerAll(ImageRegistry& reg) {
    reg.add("images/clip_0.png", craneHead);
    reg.add("images/clip_1.png", craneClaw);
    reg.add("images/gear.png", gear);
    // The lambda copies i, so each painter keeps its own frame number after the loop has moved on.
    for (int i = 0; i < 4; ++i)
        reg.add("images/wing_" + std::to_string(i) + ".png", [i](Canvas& c) { wingFrame(c, i); });
    reg.add("images/firm.png", clampPicture);
    reg.add("images/smoke.png", smokePuff);
    for (int i = 0; i < 8; ++i)
        reg.add("images/coin_" + std::to_string(i) + ".png", [i](Canvas& c) { coinFrame(c, i); });
    reg.add("images/bird_.png", [](Canvas& c) { bird(c, 0); });
    // The flying frames are numbered one lower than their pose: bird_0 has the wings up (pose 1),
    // bird_1 has them down (pose 2).
    reg.add("images/bird_0.png", [](Canvas& c) { bird(c, 1); });
    reg.add("images/bird_1.png", [](Canvas& c) { bird(c, 2); });
    reg.add("images/leaf_left.png", [](Canvas& c) { leaf(c, true); });
    reg.add("images/leaf_right.png", [](Canvas& c) { leaf(c, false); });
    for (int i = 0; i < 5; ++i)
        reg.add("images/ball_" + std::to_string(i) + ".png", [i](Canvas& c) { ball(c, i); });
    // Two colourings of one drawing: the first colour fills the envelope, the second makes the
    // stripes and, darkened, the collar below.
    reg.add("images/effect_hot_0.png", [](Canvas& c) { hotAirBalloon(c, pal::coral, pal::gold); });
    reg.add("images/effect_hot_1.png", [](Canvas& c) { hotAirBalloon(c, pal::sky, pal::white); });
    reg.add("images/effect_boat.png", airship);
    reg.add("images/effect_air.png", partyBalloons);
    reg.add("images/effect_plane.png", plane);
    reg.add("images/effect_rocket.png", [](Canvas& c) { Icons::rocket(c.cr(), 75, 75, 118); });
    reg.add("images/effect_satellite_0.png", [](Canvas& c) { satellite(c, 0); });
    reg.add("images/effect_satellite_1.png", [](Canvas& c) { satellite(c, 1); });
    reg.add("images/effect_ufo.png", ufo);
    reg.add("images/blick.png", glint);
    reg.add("images/star.png", sparkle);
    reg.add("external/effect/tv/tvBg.png", tvScreen);
    reg.add("external/effect/tv/tvLine.png", tvLine);
    reg.add("external/effect/tv/tvReplay.png", tvReplay);
}

}  // namespace content

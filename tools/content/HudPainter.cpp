// The in-game HUD: sound switches, pause, power bar, coin purse, score digits, prop buttons, tags, badges,
// hints, the aim marker and the record markers beside the tower.
#include "HudPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "Icons.h"
#include "Paint.h"

namespace content {

namespace {

// Each picture is painted by a small function that takes a Canvas, reads its width and height and
// draws back to front with cairo, so the order of calls inside a painter is the order of the
// layers. registerAll ties these painters to image paths by giving the registry a path and a
// callback for each picture. Variants of one picture share a painter and differ by an index or a
// flag, so the name lists in registerAll must stay in the same order as the tables and switches
// the painters index. The painters share no changing state beyond the cairo context of the canvas
// they are given.
constexpr double kPi = 3.14159265358979323846;

// Outline and shadow grow with the letter size but never drop below 2. Size 64 gives an outline of
// 5.76 and a shadow offset of 4.48, while size 20 would give 1.8 and 1.4 and gets 2 for both.
// Callers override single fields afterwards where a picture needs a finer fit.
TextStyle bigText(double size, const Color& fill = pal::white) {
    TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outline = pal::ink;
    t.outlineWidth = std::max(2.0, size * 0.09);
    t.shadow = pal::ink.withAlpha(0.35);
    t.shadowDy = std::max(2.0, size * 0.07);
    return t;
}

void switchButton(Canvas& c, bool on, bool music) {
    cairo_t* cr = c.cr();
    double w = c.width();
    HudPainter::roundButton(cr, w, on ? pal::sky : pal::grey);
    if (music)
        Icons::note(cr, w / 2, w * 0.46, w * 0.5, pal::white);
    else
        Icons::speaker(cr, w / 2 - 2, w * 0.46, w * 0.52, pal::white);
    // The slash comes last so that it lies across the icon, and it uses the same centre height of
    // 0.46 w.
    if (!on) Icons::slash(cr, w / 2, w * 0.46, w * 0.5);
}

// The purse's frame: a dark glassy capsule cut into a left cap, a stretchable middle and a right cap.
void capsulePiece(Canvas& c, int part) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), r = h / 2 - 3;
    cairo_new_path(cr);
    if (part == 0) {
        // Cairo's y axis points down, so going from pi / 2 to 3 pi / 2 runs from the bottom
        // through the left side to the top. The two lines then run 2 pixels past the right edge,
        // which puts the cut side outside the canvas.
        cairo_arc(cr, r + 3, h / 2, r, kPi / 2, 3 * kPi / 2);
        cairo_line_to(cr, w + 2, 3);
        cairo_line_to(cr, w + 2, h - 3);
    } else if (part == 1) {
        cairo_rectangle(cr, -2, 3, w + 4, h - 6);
    } else {
        cairo_move_to(cr, -2, 3);
        cairo_arc(cr, w - r - 3, h / 2, r, -kPi / 2, kPi / 2);
        cairo_line_to(cr, -2, h - 3);
    }
    cairo_close_path(cr);
    Paint::vgradient(cr, 0, h, hex(0x24385e, 0.78), hex(0x14203a, 0.78));
    // The path is kept because it becomes the clip for the gloss strip, which would otherwise
    // spill over the rounded ends.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 6, w, h * 0.28);
    Paint::fill(cr, pal::white.withAlpha(0.08));
    cairo_restore(cr);
    // Only the outer border is stroked so the pieces join without seams.
    cairo_new_path(cr);
    if (part == 0) {
        cairo_move_to(cr, w + 2, 3);
        // The open path starts at the top right, so the arc has to run backwards, from the top
        // through the left side to the bottom. Leaving the path open keeps the joining side free
        // of a stroke.
        cairo_arc_negative(cr, r + 3, h / 2, r, 3 * kPi / 2, kPi / 2);
        cairo_line_to(cr, w + 2, h - 3);
    } else if (part == 1) {
        cairo_move_to(cr, -2, 3);
        cairo_line_to(cr, w + 2, 3);
        cairo_move_to(cr, -2, h - 3);
        cairo_line_to(cr, w + 2, h - 3);
    } else {
        cairo_move_to(cr, -2, 3);
        cairo_arc(cr, w - r - 3, h / 2, r, -kPi / 2, kPi / 2);
        cairo_line_to(cr, -2, h - 3);
    }
    Paint::color(cr, pal::white.withAlpha(0.9));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void digit(Canvas& c, int d) {
    TextStyle t = bigText(64);
    t.fillBottom = hex(0xffe7a3);
    t.outlineWidth = 5;
    t.maxWidth = c.width() - 2;
    Paint::text(c.cr(), std::to_string(d), c.width() / 2.0, c.height() / 2.0 - 2, t);
}

// The kind picks the colour, the price and the icon together and must be 0 to 3, in the order of
// the props list in registerAll. A new kind needs an entry in each of these places.
void propButton(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    const Color bases[] = {hex(0x56c1ff), hex(0x9b8cff), hex(0xffa94d), hex(0x6bd66b)};
    const char* prices[] = {"200", "400", "600", "900"};
    Paint::button(cr, 2, 2, w - 4, h - 4, bases[kind], 22);
    double ic = h * 0.4, s = w * 0.5;
    switch (kind) {
        case 0:
            Icons::crosshair(cr, w / 2, ic, s, pal::white);
            break;
        case 1:
            // The wing is anchored right of the middle, unlike the other icons. With w = 100, s is
            // 50 and the anchor lies at x = 72.5.
            Icons::wing(cr, w / 2 + s * 0.45, ic + s * 0.05, s * 0.95, 14);
            break;
        case 2:
            Icons::clamp(cr, w / 2, ic, s);
            break;
        case 3:
            Icons::snail(cr, w / 2, ic, s * 1.05);
            break;
    }
    HudPainter::pricePill(cr, w / 2, h - 24, w - 20, 24, prices[kind]);
}

// Keeps colour and word in one entry, so that the separate background and text pictures of a tag
// stay matched through a single index.
struct TagLook {
    Color base;
    const char* word;
};
// The order must follow the tags list in registerAll: point, speed, record.
const TagLook kTags[] = {
    {hex(0xffc93c), "PERFECT!"}, {hex(0xff7a59), "SPEED!"}, {hex(0xb36bff), "NEW BEST!"}};

void tagBackground(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    const Color& base = kTags[kind].base;
    Paint::rays(cr, w / 2, h / 2, w * 0.55, 14, base.shade(1.4).withAlpha(0.7));
    // Ribbon tails.
    for (int side = -1; side <= 1; side += 2) {
        // The outer end of each tail is 6 pixels from the canvas edge and its notch cuts 12 pixels
        // inward, to x = 18 on the left and w - 18 on the right. The inner ends at 44 and w - 44
        // reach under the main band, which starts at 28 and is painted afterwards to hide them.
        double x0 = side < 0 ? 6 : w - 6, x1 = side < 0 ? 44 : w - 44;
        Paint::polygon(
            cr, {{x0, h * 0.36}, {x1, h * 0.36}, {x1, h * 0.78}, {x0, h * 0.78}, {x0 - side * 12, h * 0.57}});
        Paint::fillStroke(cr, base.shade(0.75), pal::ink, 3);
    }
    Paint::roundRect(cr, 28, h * 0.22, w - 56, h * 0.52, h * 0.18);
    Paint::vgradient(cr, h * 0.22, h * 0.74, base.shade(1.2), base);
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3.5);
    // The first entry names std::tuple and so fixes the element type as three doubles, to which
    // the later braces convert. Writing 40 instead of 40.0 there would change that type.
    for (auto [sx, sy, r] : {std::tuple{40.0, 16.0, 9.0}, {w - 36, 20.0, 7.0}, {w - 60, h - 12, 6.0}}) {
        Paint::star(cr, sx, sy, r, r * 0.42, 4, 0);
        Paint::fillStroke(cr, pal::white, pal::ink, 1.5);
    }
}

void tagText(Canvas& c, int kind) {
    TextStyle t = bigText(40);
    t.maxWidth = c.width() - 8;
    t.outlineWidth = 4;
    Paint::text(c.cr(), kTags[kind].word, c.width() / 2.0, c.height() / 2.0, t);
}

// The texts and the snail sit at fixed x positions, so only the capsule follows the canvas width.
// A change of width means moving them by hand.
void slowBadge(Canvas& c, int level) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::roundRect(cr, 3, 6, w - 6, h - 12, (h - 12) / 2);
    Paint::vgradient(cr, 6, h - 6, hex(0x9be36b), hex(0x58b548));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3.5);
    Icons::snail(cr, 36, h / 2, 46);
    TextStyle t = bigText(24);
    t.maxWidth = 80;
    Paint::text(cr, "SLOW", 98, h / 2 - 1, t);
    TextStyle x = bigText(22, pal::gold);
    Paint::text(cr, "x" + std::to_string(level), 148, h / 2, x);
}

void coinBadge(Canvas& c, const char* amount) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::rays(cr, w / 2, h / 2, w * 0.5, 16, hex(0xfff0a0, 0.8));
    Paint::glow(cr, w / 2, h / 2, h * 0.6, hex(0xfff6c8, 0.8));
    Paint::coin(cr, 52, h / 2 + 4, 34);
    Paint::coin(cr, w - 40, h / 2 - 26, 18);
    Paint::coin(cr, w - 58, h / 2 + 34, 14);
    TextStyle t = bigText(58, pal::gold);
    t.fillBottom = pal::orange;
    t.outlineWidth = 5;
    t.maxWidth = w - 110;
    // The plus sign is made a std::string first because two C strings cannot be joined with an
    // operator.
    Paint::text(cr, std::string("+") + amount, w / 2 + 30, h / 2 + 2, t);
}

void getTag(Canvas& c, const char* amount) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    Paint::fillStroke(cr, pal::coral, pal::ink, 2.5);
    Paint::coin(cr, 20, h / 2, 12);
    TextStyle t = bigText(20);
    t.outlineWidth = 2;
    // bigText would give this small text a shadow offset of 2, its lower limit, so a smaller one
    // is set here.
    t.shadowDy = 1.5;
    t.maxWidth = w - 40;
    Paint::text(cr, std::string("+") + amount, w / 2 + 11, h / 2, t);
}

void downArrow(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::polygon(cr, {{w * 0.32, 4},
                        {w * 0.68, 4},
                        {w * 0.68, h * 0.45},
                        {w - 4, h * 0.45},
                        {w / 2, h - 5},
                        {4, h * 0.45},
                        {w * 0.32, h * 0.45}});
    // Round joins keep the arrow's tip from growing a long mitred point past the 5 pixel margin
    // below it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::vgradient(cr, 0, h, pal::white, pal::gold);
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 4);
}

void tapHint(Canvas& c) {
    TextStyle t = bigText(52);
    t.fillBottom = hex(0xdff4ff);
    t.outlineWidth = 5;
    t.maxWidth = c.width() - 6;
    Paint::text(c.cr(), "TAP!", c.width() / 2.0, c.height() / 2.0, t);
}

void aimFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Dashes of 12 with gaps of 8. Both strokes use the same outline and a dash offset of 0, so
    // each white dash lies on a dark one and shows 1.5 pixels of it on either side.
    double dash[] = {12, 8};
    Paint::roundRect(cr, 4, 4, w - 8, h - 8, 10);
    Paint::fill(cr, pal::white.withAlpha(0.12));
    cairo_set_dash(cr, dash, 2, 0);
    Paint::roundRect(cr, 4, 4, w - 8, h - 8, 10);
    Paint::stroke(cr, pal::ink.withAlpha(0.45), 6);
    Paint::roundRect(cr, 4, 4, w - 8, h - 8, 10);
    Paint::stroke(cr, pal::white, 3);
    // The dash pattern stays in the cairo context until it is cleared, and without this the corner
    // brackets would be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Corner brackets.
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 0; sy < 2; ++sy) {
            // The arms point inward from each corner. For the top right corner, sx = 1 and sy = 0,
            // the corner is (w - 4, 4), with one arm going 22 left and the other 22 down.
            double x = sx ? w - 4 : 4, y = sy ? h - 4 : 4, dx = sx ? -22 : 22, dy = sy ? -22 : 22;
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
            Paint::stroke(cr, pal::ink.withAlpha(0.6), 8);
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
            Paint::stroke(cr, pal::gold, 4);
        }
}

void aimLine(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The gradient spans the whole canvas rather than one dash, so each dash takes its own slice
    // and the line fades at both ends. With w = 100 it is at its strongest from x = 30 to x = 70.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    for (double x = 0; x < w; x += 16) {
        Paint::roundRect(cr, x + 2, 1.5, 10, h - 3, (h - 3) / 2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
    }
    // The context holds its own reference to the current source, so the creator's reference can be
    // dropped once the loop is done.
    cairo_pattern_destroy(p);
}

void recordFlag(Canvas& c, bool best) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Color base = best ? pal::gold : hex(0x7fb8ff);
    // The point at x = 16 cuts a notch into the left end, and the one at w - 4 forms the tip on
    // the right.
    Paint::polygon(cr, {{4, 6}, {w - 26, 6}, {w - 4, h / 2}, {w - 26, h - 6}, {4, h - 6}, {16, h / 2}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::vgradient(cr, 6, h - 6, base.shade(1.2), base.shade(0.9));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    if (best) Icons::crown(cr, 32, h / 2, 26, 20, pal::white);
    TextStyle t = bigText(24);
    t.outlineWidth = 2.5;
    t.shadowDy = 1.5;
    t.maxWidth = 70;
    // The word moves 10 pixels right for the best record to make room for the crown.
    Paint::text(cr, best ? "BEST" : "LAST", best ? 80 : 70, h / 2, t);
}

void headFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double h = c.height();
    // A bubble around the friend's face, pointing right at the tower.
    Paint::polygon(cr, {{86, h / 2 - 14}, {108, h / 2 - 2}, {86, h / 2 + 10}});
    Paint::fillStroke(cr, pal::white, pal::ink, 3);
    Paint::roundRect(cr, 4, 4, 88, 88, 20);
    Paint::fillStroke(cr, pal::white, pal::ink, 3);
    Paint::roundRect(cr, 11, 11, 74, 74, 14);
    Paint::fill(cr, hex(0xdfe9f5));
    // A smaller white wedge breaks the bubble's outline where the pointer leaves it, so the two
    // read as one shape. It has to follow both outlines.
    Paint::polygon(cr, {{84, h / 2 - 10}, {100, h / 2 - 2}, {84, h / 2 + 6}});
    Paint::fill(cr, pal::white);
}

}  // namespace

// The darker disc is shifted down by 6 percent of the width and shows as a lip below the face.
// With w = 100 it reaches y = 102 before its outline, so a canvas needs to be taller than it is
// wide to show the whole lip.
void HudPainter::roundButton(cairo_t* cr, double w, const Color& base) {
    double r = w / 2 - 3, lip = w * 0.06;
    Paint::circle(cr, w / 2, w / 2 + lip, r - 1);
    Paint::fillStroke(cr, base.shade(0.7), pal::ink, 3);
    Paint::circle(cr, w / 2, w / 2, r - 1);
    Paint::vgradient(cr, 0, w, base.shade(1.2), base);
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    Paint::ellipse(cr, w / 2, w * 0.27, r * 0.55, r * 0.22);
    Paint::fill(cr, pal::white.withAlpha(0.3));
}

void HudPainter::pricePill(cairo_t* cr, double cx, double cy, double w, double h, const char* amount) {
    Paint::roundRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    Paint::fillStroke(cr, hex(0x1d3557, 0.85), pal::ink, 2);
    // The coin fills the left round end with a small margin. In a pill 24 high it has radius 10
    // and its centre is 13 from the left edge.
    Paint::coin(cr, cx - w / 2 + h / 2 + 1, cy, h / 2 - 2);
    TextStyle t;
    t.size = h * 0.75;
    t.fill = pal::white;
    t.maxWidth = w - h - 8;
    // Shifting by h / 2 centres the amount in the space right of the coin, and the width limit
    // leaves 4 pixels free on each side of that space.
    Paint::text(cr, amount, cx + h / 2, cy, t);
}

void HudPainter::registerAll(ImageRegistry& reg) {
    reg.add("images/music_0.png", [](Canvas& c) { switchButton(c, false, true); });
    reg.add("images/music_1.png", [](Canvas& c) { switchButton(c, true, true); });
    reg.add("images/effect_0.png", [](Canvas& c) { switchButton(c, false, false); });
    reg.add("images/effect_1.png", [](Canvas& c) { switchButton(c, true, false); });
    reg.add("images/puase_1.png", [](Canvas& c) {
        roundButton(c.cr(), c.width(), pal::orange);
        Icons::pause(c.cr(), c.width() / 2.0, c.width() * 0.46, c.width() * 0.5, pal::white);
    });
    reg.add("images/tag_bar_frame.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width(), h = c.height();
        Paint::roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
        Paint::fillStroke(cr, hex(0x1d3557, 0.8), pal::ink, 3);
        // The inner trough is inset by 8 on every side. The fill in tag_bar_above.png uses the
        // same inset, so change both together.
        Paint::roundRect(cr, 8, 8, w - 16, h - 16, (h - 16) / 2);
        Paint::fill(cr, hex(0x0d1b33, 0.7));
        for (int i = 1; i < 5; ++i) {
            cairo_new_path(cr);
            // Four lines split the trough into five equal parts. With w = 216 they fall at x = 48,
            // 88, 128 and 168.
            cairo_move_to(cr, 8 + (w - 16) * i / 5, 10);
            cairo_line_to(cr, 8 + (w - 16) * i / 5, h - 10);
            Paint::stroke(cr, pal::white.withAlpha(0.15), 2);
        }
    });
    reg.add("images/tag_bar_above.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width(), h = c.height();
        Paint::roundRect(cr, 8, 8, w - 16, h - 16, (h - 16) / 2);
        cairo_save(cr);
        // The path is kept so that the same capsule serves both as the clip and as the shape
        // filled with the gradient.
        cairo_clip_preserve(cr);
        Paint::hgradient(cr, 8, w - 8, hex(0xff7a2f), hex(0xffe04a));
        cairo_fill(cr);
        // Each stripe leans right by h from bottom to top, so the first one starts at -h to cover
        // the left end as well. The clip trims whatever leaves the capsule.
        for (double x = -h; x < w; x += 20) {
            Paint::polygon(cr, {{x, h}, {x + 10, h}, {x + 10 + h, 0}, {x + h, 0}});
            Paint::fill(cr, pal::white.withAlpha(0.16));
        }
        cairo_rectangle(cr, 8, 10, w - 16, 6);
        Paint::fill(cr, pal::white.withAlpha(0.4));
        cairo_restore(cr);
    });
    reg.add("images/coinFrame_0.png", [](Canvas& c) { capsulePiece(c, 0); });
    reg.add("images/coinFrame_1.png", [](Canvas& c) { capsulePiece(c, 1); });
    reg.add("images/coinFrame_2.png", [](Canvas& c) { capsulePiece(c, 2); });
    reg.add("images/coinAdd.png", [](Canvas& c) {
        roundButton(c.cr(), c.width(), pal::green);
        Icons::plus(c.cr(), c.width() / 2.0, c.width() * 0.46, c.width() * 0.62, pal::white);
    });
    reg.add("images/coinNum_0.png", [](Canvas& c) { Paint::coin(c.cr(), 26, 26, 23); });
    reg.add("images/coinNum_1.png", [](Canvas& c) {
        Paint::glow(c.cr(), 26, 26, 26, pal::white.withAlpha(0.95));
        Paint::star(c.cr(), 26, 26, 25, 4, 4, 0);
        Paint::fill(c.cr(), pal::white);
    });
    reg.add("images/dot.png", [](Canvas& c) {
        Paint::circle(c.cr(), 13, 13, 10.5);
        Paint::fillStroke(c.cr(), pal::red, pal::white, 3);
        TextStyle t;
        t.size = 13;
        Paint::text(c.cr(), "!", 13, 13, t);
    });
    // The loop values here and below are captured by copy, so every callback keeps its own number
    // and stays valid after the loop has moved on.
    for (int d = 0; d < 10; ++d)
        reg.add("images/" + std::to_string(d) + ".png", [d](Canvas& c) { digit(c, d); });
    const char* props[] = {"aim", "wing", "firm", "slow"};
    for (int k = 0; k < 4; ++k)
        reg.add(std::string("images/btn_") + props[k] + ".png", [k](Canvas& c) { propButton(c, k); });
    const char* tags[] = {"point", "speed", "record"};
    for (int k = 0; k < 3; ++k) {
        reg.add(std::string("images/tagbg_") + tags[k] + ".png", [k](Canvas& c) { tagBackground(c, k); });
        reg.add(std::string("images/tagtx_") + tags[k] + ".png", [k](Canvas& c) { tagText(c, k); });
    }
    for (int l = 1; l <= 3; ++l)
        reg.add("images/slowx" + std::to_string(l) + ".png", [l](Canvas& c) { slowBadge(c, l); });
    // Only the pointer is copied into the callback, which is enough because string literals live
    // for the whole program. Text built at run time would have to be captured as a std::string.
    for (const char* a : {"300", "500", "2000"})
        reg.add(std::string("images/tag_") + a + ".png", [a](Canvas& c) { coinBadge(c, a); });
    for (const char* a : {"300", "500"})
        reg.add(std::string("images/tag_get") + a + ".png", [a](Canvas& c) { getTag(c, a); });
    reg.add("images/down.png", downArrow);
    reg.add("images/tap.png", tapHint);
    reg.add("images/frame_line.png", aimFrame);
    reg.add("images/aimLine.png", aimLine);
    reg.add("images/record.png", [](Canvas& c) { recordFlag(c, true); });
    reg.add("images/lastRecord.png", [](Canvas& c) { recordFlag(c, false); });
    reg.add("images/headFrame.png", headFrame);
    reg.add("images/native_new.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width(), h = c.height();
        Paint::roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
        Paint::fillStroke(cr, pal::white, pal::ink, 2.5);
        TextStyle t;
        t.size = 22;
        t.fill = pal::ink;
        Paint::text(cr, "NEW", w / 2, h / 2, t);
    });
}

}  // namespace content

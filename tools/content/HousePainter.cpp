// The five house styles: floors, transition floor, narrow floor, base, locked preview, ground strip and the
// two sky images of each style.
#include "HousePainter.h"

#include <cmath>
#include <string>

#include "ImageSizes.h"
#include "Paint.h"
#include "Rng.h"
#include "SkyPainter.h"

namespace content {

namespace {

// Paints the pictures of the five house styles with cairo. registerAll() hands the registry one
// drawing callback per file name, and the callback picks its row of kLooks by style number. Floors
// are built by storey(), which stacks wall, windows, plinth and cornice; the base and the
// transition floor reuse these parts and add their own. Building parts branch on Style::pattern,
// while scenery, ground and sky branch on the style number, so the two must stay in step. Paint
// order matters throughout, because later shapes hide the raw edges of earlier ones.
constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = 3;  // outline width of every house part

// Selects the wall texture, window shape and trim. The switches in wallTexture() and window() have
// one case per value and no default, so a new value would give a plain gradient wall without
// windows until it gets its own cases.
enum Pattern { Bricks, Planks, Glass, Candy, Adobe };

// One row of kLooks. The rows are filled by position, so reordering or inserting a field silently
// shifts the colours of each style unless the table changes with it.
struct Style {
    Pattern pattern;
    Color wall, wallMark, trim, trimDark, glass, frame, roof, door, accent;
    // The house's own sky: at the horizon, half-way up, and where it meets the shared column.
    Color horizon, upper;
    // Collision box of the base: width and the offset of its left edge inside the picture.
    int boxWidth, boxOffset;
};

// The index is the style number used in file names, seeds and the switches of sideDecor(),
// ground() and backdrop(). The last two numbers place the building: style 0 has width 236 and
// offset 104, so its box runs from x = 104 to x = 340 and the rest of the picture is free for
// decoration.
const Style kLooks[HousePainter::kStyles] = {
    // 0: red-brick town house, cream trim, slate roof.
    {Bricks, hex(0xd0613f), hex(0xa9452c), hex(0xfff0d4), hex(0xe3cfae), hex(0x8fd6ff), hex(0xffffff),
     hex(0x5b6d8c), hex(0x2a9d8f), hex(0xf4a261), hex(0xbfeaff), hex(0x86cffb), 236, 104},
    // 1: timber cottage with green shutters and shingles.
    {Planks, hex(0xdc9d5e), hex(0xb7763f), hex(0x8a5530), hex(0x6f4225), hex(0xfff0b5), hex(0xfff6e0),
     hex(0x3f9a55), hex(0x7a4a2a), hex(0x4fbf65), hex(0xc4f1dc), hex(0x8fd4f0), 242, 88},
    // 2: glass office with steel frames.
    {Glass, hex(0xe4ecf4), hex(0xc3d1df), hex(0xb6c6d8), hex(0x8ea3ba), hex(0x5fb0e0), hex(0xf5f9fc),
     hex(0x3e4c60), hex(0x9adcf6), hex(0xffc93c), hex(0xd2ecff), hex(0x8ccdf8), 241, 65},
    // 3: candy house: pink walls, mint trim, white icing.
    {Candy, hex(0xff9cc8), hex(0xffc4e0), hex(0x7fe3c6), hex(0x52c7a6), hex(0xfff3a6), hex(0xffffff),
     hex(0x8b5a3c), hex(0x6fd6b6), hex(0xff5d8f), hex(0xf7d2ff), hex(0xa9c8fb), 238, 66},
    // 4: desert adobe: sand walls, turquoise arches, terracotta.
    {Adobe, hex(0xeec48e), hex(0xd9a86b), hex(0xc9703f), hex(0xa65530), hex(0x3cc5cf), hex(0xfff1da),
     hex(0xb95b36), hex(0x8a4b2a), hex(0x3cc5cf), hex(0xffdfb0), hex(0x9dd2f2), 242, 63},
};

// ---- [SECTION] building parts ------------------------------------------------------------------------

void wallTexture(cairo_t* cr, const Style& st, double x, double y, double w, double h, uint32_t seed) {
    // The clip trims bricks, dots and knots that run over the edge, so the loops below need no
    // exact ends. cairo_clip also consumes the current path, and cairo_restore brings back the
    // clip but not the path, so a caller that wants to outline the same shape has to trace it
    // again.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Paint::vgradient(cr, y, y + h, st.wall.shade(1.06), st.wall.shade(0.94));
    cairo_paint(cr);
    // All random details of this wall draw from one sequence, so adding or dropping a draw changes
    // the ones after it. Glass and candy walls use none.
    Rng rng(seed);
    switch (st.pattern) {
        case Bricks:
            for (int row = 0; y + row * 12 < y + h; ++row) {
                double ry = y + row * 12;
                cairo_new_path(cr);
                cairo_move_to(cr, x, ry);
                cairo_line_to(cr, x + w, ry);
                Paint::stroke(cr, st.wallMark.withAlpha(0.55), 1.5);
                // Bricks are 26 wide and odd rows are shifted by half of that: joints fall at 13,
                // 39, 65 in row 0 and at 0, 26, 52 in row 1, which gives the usual overlapping
                // bond.
                for (double bx = x + (row % 2 ? 0 : 13); bx < x + w; bx += 26) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, bx, ry);
                    cairo_line_to(cr, bx, ry + 12);
                    Paint::stroke(cr, st.wallMark.withAlpha(0.55), 1.5);
                    // Roughly 18 in 100 bricks get a different tone. The second draw, darker or
                    // lighter, happens just for those, and the 22 x 8 patch leaves 2 pixels on
                    // each side of the 26 x 12 cell so that the mortar lines stay visible.
                    if (rng.unit() < 0.18) {
                        cairo_rectangle(cr, bx + 2, ry + 2, 22, 8);
                        Paint::fill(cr, st.wall.shade(rng.unit() < 0.5 ? 0.9 : 1.08));
                    }
                }
            }
            break;
        case Planks:
            // Starts one plank down because the wall's outline already forms the top edge. The
            // highlight at py - 9 lies 2 pixels under the previous groove, so each plank looks lit
            // along its upper edge.
            for (double py = y + 11; py < y + h; py += 11) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, py);
                cairo_line_to(cr, x + w, py);
                Paint::stroke(cr, st.wallMark, 2);
                cairo_new_path(cr);
                cairo_move_to(cr, x, py - 9);
                cairo_line_to(cr, x + w, py - 9);
                Paint::stroke(cr, st.wall.shade(1.12).withAlpha(0.6), 1);
            }
            // The number of knots follows the width, for example 10 on a wall 180 wide, and the
            // 4-pixel margin keeps their centres off the outline.
            for (int i = 0; i < static_cast<int>(w / 18); ++i) {
                double kx = x + rng.range(4, w - 4), ky = y + rng.range(4, h - 4);
                Paint::ellipse(cr, kx, ky, 2.6, 1.4);
                Paint::fill(cr, st.wallMark.withAlpha(0.7));
            }
            break;
        case Glass:
            break;
        case Candy:
            for (double py = y + 10; py < y + h; py += 20) {
                // Row numbers come from the truncated quotient: py - y = 10 gives row 0 and an
                // offset of 8, 30 gives row 1 and an offset of 22. The difference of 14 is half
                // the 28-pixel spacing, so the dots sit in a staggered pattern.
                for (double px = x + ((static_cast<int>((py - y) / 20) % 2) ? 22 : 8); px < x + w; px += 28) {
                    Paint::circle(cr, px, py, 3.4);
                    Paint::fill(cr, st.wallMark);
                }
            }
            break;
        case Adobe:
            // One grain per 120 square pixels keeps the density equal on walls of different sizes;
            // a wall of 240 x 100 gets 200 grains.
            for (int i = 0; i < static_cast<int>(w * h / 120); ++i) {
                Paint::circle(cr, x + rng.range(0, w), y + rng.range(0, h), rng.range(0.8, 2.0));
                Paint::fill(cr, st.wallMark.withAlpha(0.6));
            }
            break;
    }
    cairo_restore(cr);
}

// Textured wall plus outline. The rectangle is added again because the texture's clip used up the
// first one, and the outline comes last so that the texture can't cover its inner half. The stroke
// is centred on the edge, so it reaches half of kLine outside the given box.
void wallBlock(cairo_t* cr, const Style& st, double x, double y, double w, double h, uint32_t seed) {
    wallTexture(cr, st, x, y, w, h, seed);
    cairo_rectangle(cr, x, y, w, h);
    Paint::stroke(cr, pal::ink, kLine);
}

void glassPane(cairo_t* cr, const Style& st, double x, double y, double w, double h, double r) {
    Paint::roundRect(cr, x, y, w, h, r);
    Paint::vgradient(cr, y, y + h, st.glass.shade(1.25), st.glass.shade(0.85));
    // The path is kept after the fill because the clip below needs the same rounded outline; the
    // shine stripe would otherwise stick out at the corners.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // A diagonal shine stripe.
    cairo_new_path(cr);
    // The stripe is a quarter of the pane wide at both ends, 0.15 to 0.4 at the bottom and 0.55 to
    // 0.8 at the top, so it leans to the right with parallel sides.
    cairo_move_to(cr, x + w * 0.15, y + h);
    cairo_line_to(cr, x + w * 0.55, y);
    cairo_line_to(cr, x + w * 0.8, y);
    cairo_line_to(cr, x + w * 0.4, y + h);
    cairo_close_path(cr);
    Paint::fill(cr, pal::white.withAlpha(0.35));
    cairo_restore(cr);
}

// One window of the style, centred at (cx, cy), w x h including its frame.
void window(cairo_t* cr, const Style& st, double cx, double cy, double w, double h) {
    // The origin is the frame's top left corner, but lintels, shutters, sills and flower boxes
    // reach beyond w x h. Callers have to leave room for them between neighbouring windows.
    double x = cx - w / 2, y = cy - h / 2;
    switch (st.pattern) {
        case Bricks: {
            Paint::roundRect(cr, x - 3, y - 5, w + 6, 6, 2);  // lintel
            Paint::fillStroke(cr, st.trim, pal::ink, 2);
            Paint::roundRect(cr, x, y, w, h, 3);
            Paint::fillStroke(cr, st.frame, pal::ink, 2.5);
            // An inset of 4 on each side leaves the frame colour showing as a border. The bars are
            // then drawn over the pane in the same colour, so frame and bars read as one piece.
            glassPane(cr, st, x + 4, y + 4, w - 8, h - 8, 2);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, y + 4);
            cairo_line_to(cr, cx, y + h - 4);
            cairo_move_to(cr, x + 4, cy);
            cairo_line_to(cr, x + w - 4, cy);
            Paint::stroke(cr, st.frame, 3);
            Paint::roundRect(cr, x - 4, y + h - 2, w + 8, 6, 2);  // sill
            Paint::fillStroke(cr, st.trim, pal::ink, 2);
            break;
        }
        case Planks: {
            for (int side = -1; side <= 1; side += 2) {  // shutters
                // Each shutter is 0.36 of the window's width and sits directly against the frame.
                // With w = 26 that is 9.4 pixels on either side, so the window takes up about 45
                // pixels in all.
                double sx = side < 0 ? x - w * 0.36 : x + w;
                Paint::roundRect(cr, sx, y, w * 0.36, h, 2);
                Paint::fillStroke(cr, st.accent, pal::ink, 2);
                for (double ly = y + 6; ly < y + h - 3; ly += 6) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, sx + 3, ly);
                    cairo_line_to(cr, sx + w * 0.36 - 3, ly);
                    Paint::stroke(cr, st.accent.shade(0.75), 1.2);
                }
            }
            Paint::roundRect(cr, x, y, w, h, 2);
            Paint::fillStroke(cr, st.frame, pal::ink, 2.5);
            glassPane(cr, st, x + 4, y + 4, w - 8, h - 8, 1);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, y + 4);
            cairo_line_to(cr, cx, y + h - 4);
            Paint::stroke(cr, st.frame, 2.5);
            // Starts 0.4 w left of the frame and is 1.8 w wide, so it ends 0.4 w beyond the right
            // side and spans both shutters, which reach out 0.36 w. It is painted after them to
            // cover their lower ends.
            Paint::roundRect(cr, x - w * 0.4, y + h - 1, w * 1.8, 6, 2);  // flower box
            Paint::fillStroke(cr, st.trim, pal::ink, 2);
            for (double fx = x - w * 0.3; fx < x + w * 1.3; fx += 7) {
                Paint::circle(cr, fx, y + h - 2, 2.6);
                // fx grows by exactly 7 per flower, so the integer quotient goes up by one each
                // time and the two colours alternate.
                Paint::fill(cr, (static_cast<int>(fx) / 7) % 2 ? pal::coral : pal::gold);
            }
            break;
        }
        case Glass: {
            Paint::roundRect(cr, x, y, w, h, 2);
            Paint::fillStroke(cr, st.trimDark, pal::ink, 2.5);
            glassPane(cr, st, x + 3, y + 3, w - 6, h - 6, 1);
            cairo_new_path(cr);
            cairo_move_to(cr, x + 3, y + h * 0.68);
            cairo_line_to(cr, x + w - 3, y + h * 0.68);
            Paint::stroke(cr, st.trimDark, 2);
            break;
        }
        case Candy: {
            // The window is round, so the smaller side decides. A request for 44 x 46 gives a
            // radius of 22 and, after the 5-pixel frame, a pane of radius 17.
            double r = std::min(w, h) / 2;
            Paint::circle(cr, cx, cy, r);
            Paint::fillStroke(cr, st.frame, pal::ink, 2.5);
            Paint::circle(cr, cx, cy, r - 5);
            Paint::radial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.2, st.glass.shade(1.2), st.glass.shade(0.88));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - r + 5, cy);
            cairo_line_to(cr, cx + r - 5, cy);
            cairo_move_to(cr, cx, cy - r + 5);
            cairo_line_to(cr, cx, cy + r - 5);
            Paint::stroke(cr, st.trim, 3);
            // The rim is stroked a second time so that it lies on top of the pane and the
            // crossbars.
            Paint::circle(cr, cx, cy, r);
            Paint::stroke(cr, pal::ink, 2.5);
            break;
        }
        case Adobe: {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + h);
            cairo_line_to(cr, x, y + w / 2);
            // With y pointing down, the sweep from pi to 2 pi passes over the top, so the arch
            // peaks at y. The sides start at y + w / 2, which means h has to be larger than w / 2
            // for an upright shape.
            cairo_arc(cr, cx, y + w / 2, w / 2, kPi, 2 * kPi);
            cairo_line_to(cr, x + w, y + h);
            cairo_close_path(cr);
            Paint::fillStroke(cr, st.glass, pal::ink, 2.5);
            // The opening is 10 narrower than the surround and its arc centre lies 1 lower. For w
            // = 34 that leaves a border of 5 at the sides and 6 at the crown. This style uses its
            // glass colour for the surround and fixed dark tones for the opening.
            double iw = w - 10;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - iw / 2, y + h - 4);
            cairo_line_to(cr, cx - iw / 2, y + w / 2 + 1);
            cairo_arc(cr, cx, y + w / 2 + 1, iw / 2, kPi, 2 * kPi);
            cairo_line_to(cr, cx + iw / 2, y + h - 4);
            cairo_close_path(cr);
            Paint::vgradient(cr, y, y + h, hex(0x3b2a4a), hex(0x5b3f5f));
            cairo_fill(cr);
            Paint::roundRect(cr, x - 4, y + h - 3, w + 8, 6, 2);
            Paint::fillStroke(cr, st.trim, pal::ink, 2);
            break;
        }
    }
}

// The band on top of a storey; candy icing drips and adobe beams belong to it.
void cornice(cairo_t* cr, const Style& st, double x, double y, double w, double h) {
    // Icing replaces the trim band altogether, hence the early return below.
    if (st.pattern == Candy) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 3, y);
        cairo_line_to(cr, x + w - 3, y);
        cairo_line_to(cr, x + w - 3, y + h);
        // The bottom edge is drawn from right to left, continuing from the lower right corner, so
        // the index counts down and the last drip ends at x + 3 where the path closes. A width of
        // 180 gives 10 drips of 17.4 each; below 18 there would be none.
        int drips = static_cast<int>(w / 18);
        double step = (w - 6) / drips;
        for (int i = drips - 1; i >= 0; --i) {
            double dx = x + 3 + i * step;
            // A curve reaches three quarters of the way to its control points. For h = 12 the long
            // drips hang about 8 pixels below the band and the short ones about 4, with every
            // third one long.
            double depth = (i % 3 == 1) ? h * 0.9 : h * 0.45;
            cairo_curve_to(cr, dx + step * 0.8, y + h + depth, dx + step * 0.2, y + h + depth, dx, y + h);
        }
        cairo_close_path(cr);
        Paint::fillStroke(cr, pal::white, pal::ink, 2.5);
        return;
    }
    Paint::roundRect(cr, x, y, w, h, 3);
    Paint::fillStroke(cr, st.trim, pal::ink, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 3, y + h - 3);
    cairo_line_to(cr, x + w - 3, y + h - 3);
    Paint::stroke(cr, st.trimDark, 2);
    if (st.pattern == Adobe) {
        // Beam ends hang 6 pixels below the band, 34 apart. Stopping 8 short of the right end
        // keeps the last one from sticking out past the cornice.
        for (double bx = x + 14; bx < x + w - 8; bx += 34) {
            Paint::roundRect(cr, bx - 4, y + h - 1, 9, 7, 2);
            Paint::fillStroke(cr, hex(0x8a5a3a), pal::ink, 1.8);
        }
    }
}

void plinth(cairo_t* cr, const Style& st, double x, double y, double w, double h) {
    Paint::roundRect(cr, x, y, w, h, 2);
    Paint::fillStroke(cr, st.trimDark, pal::ink, 2.5);
}

// A storey: cornice on top, wall, plinth, windows evenly spread.
void storey(cairo_t* cr, const Style& st, double x, double y, double w, double h, int windows, double winW,
            double winH, uint32_t seed) {
    // The wall is 6 narrower on each side than the cornice, which therefore overhangs. Vertically
    // it runs from y + 8 to y + h - 6, so the 12-pixel cornice and the plinth, painted afterwards,
    // overlap both of its ends and no gap shows.
    double inset = 6;
    if (st.pattern == Glass) {
        wallBlock(cr, st, x + inset, y + 8, w - 2 * inset, h - 14, seed);
        // Glass storeys ignore winW and winH and share out the wall instead. With w = 240 and 4
        // windows, (240 - 12 - 10) / 4 gives cells of 54.5 and windows 48.5 wide.
        double paneW = (w - 2 * inset - 10) / windows;
        for (int i = 0; i < windows; ++i)
            window(cr, st, x + inset + 5 + paneW * (i + 0.5), y + 8 + (h - 14) / 2, paneW - 6, h - 30);
    } else {
        wallBlock(cr, st, x + inset, y + 8, w - 2 * inset, h - 14, seed);
        // Each window is centred in an equal share of the wall: three windows land at 1/6, 1/2 and
        // 5/6 of the span.
        double span = w - 2 * inset;
        for (int i = 0; i < windows; ++i)
            window(cr, st, x + inset + span * (i + 0.5) / windows, y + 8 + (h - 14) * 0.5 + 1, winW, winH);
    }
    plinth(cr, st, x + 3, y + h - 8, w - 6, 8);
    cornice(cr, st, x, y, w, 12);
}

// ---- [SECTION] floors --------------------------------------------------------------------------------

void wideFloor(Canvas& c, const Style& st, int idx) {
    // The storey fills the whole canvas, so its size comes from the registered picture. Seeds
    // start at 100 here, 200 and 250 in the transition floor, 300 in the narrow floor and 500 in
    // the base, plus the style number, so no two of these walls share a sequence.
    int windows = st.pattern == Candy ? 3 : (st.pattern == Glass ? 4 : 3);
    double ww = st.pattern == Planks ? 26 : (st.pattern == Candy ? 44 : 34);
    storey(c.cr(), st, 0, 0, c.width(), c.height(), windows, ww, 46, 100 + idx);
}

void narrowFloor(Canvas& c, const Style& st, int idx) {
    // One window fewer than the wide floor. They are taller to fill the wall, except for candy,
    // whose round windows would gain nothing from extra height.
    int windows = st.pattern == Glass ? 3 : 2;
    double ww = st.pattern == Planks ? 22 : (st.pattern == Candy ? 44 : 30);
    double wh = st.pattern == Candy ? 44 : 58;
    storey(c.cr(), st, 0, 0, c.width(), c.height(), windows, ww, wh, 300 + idx);
}

// The taller floor where the wide tower steps in to the narrow one: a storey below, a roof above.
void transitionFloor(Canvas& c, const Style& st, int idx) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The narrow tower is taken as 140 wide, centred and drawn 2 in from each side. A picture 240
    // wide gives nx0 = 52 and nx1 = 188. The roof parts below are placed from these two edges, so
    // the constant has to match the narrow floor's width.
    double roofTop = 10, roofBottom = 54, nx0 = (w - 140) / 2 + 2, nx1 = w - nx0;
    // Roof.
    switch (st.pattern) {
        case Glass: {
            // A stepped setback with a row of glass.
            wallBlock(cr, st, nx0 - 14, roofTop + 4, nx1 - nx0 + 28, roofBottom - roofTop, 200 + idx);
            // For a width of 240 the panes start at 46, 72, 98, 124, 150 and 176. The last one
            // ends at 196, inside the block that runs from 38 to 202.
            for (double gx = nx0 - 6; gx < nx1 + 4; gx += 26) {
                Paint::roundRect(cr, gx, roofTop + 14, 20, 24, 2);
                Paint::vgradient(cr, roofTop, roofBottom, st.glass.shade(1.2), st.glass.shade(0.85));
                cairo_fill_preserve(cr);
                Paint::stroke(cr, pal::ink, 2);
            }
            break;
        }
        case Adobe: {
            // A stepped pueblo parapet (the texture uses the path, so the outline is traced again).
            auto parapet = [&] {
                // Low shoulders at both sides and a middle part 18 pixels higher, which reaches 14
                // beyond the narrow tower on each side so that the tower appears to stand on it.
                Paint::polygon(cr, {{4, roofBottom},
                                    {4, roofBottom - 16},
                                    {nx0 - 14, roofBottom - 16},
                                    {nx0 - 14, roofTop + 10},
                                    {nx1 + 14, roofTop + 10},
                                    {nx1 + 14, roofBottom - 16},
                                    {w - 4, roofBottom - 16},
                                    {w - 4, roofBottom}});
            };
            parapet();
            cairo_save(cr);
            cairo_clip(cr);
            // The texture's own rectangle clip is intersected with the parapet clip set above, so
            // covering the full width still paints nothing outside the stepped outline.
            wallTexture(cr, st, 0, 0, w, roofBottom, 200 + idx);
            cairo_restore(cr);
            parapet();
            Paint::stroke(cr, pal::ink, kLine);
            for (double bx = nx0 - 2; bx < nx1 + 4; bx += 30) {
                Paint::roundRect(cr, bx - 4, roofTop + 16, 9, 7, 2);
                Paint::fillStroke(cr, hex(0x8a5a3a), pal::ink, 1.8);
            }
            for (double bx : {18.0, w - 18}) {
                Paint::roundRect(cr, bx - 5, roofBottom - 12, 10, 7, 2);
                Paint::fillStroke(cr, hex(0x8a5a3a), pal::ink, 1.8);
            }
            break;
        }
        default: {
            auto roof = [&] {
                // A trapezoid that narrows from nearly the full width to just outside the narrow
                // tower. Its lower edge at roofBottom + 2 disappears under the cornice of the
                // storey painted later.
                Paint::polygon(
                    cr,
                    {{2, roofBottom + 2}, {nx0 - 4, roofTop}, {nx1 + 4, roofTop}, {w - 2, roofBottom + 2}});
            };
            roof();
            cairo_save(cr);
            cairo_clip(cr);
            Paint::vgradient(cr, roofTop, roofBottom, st.roof.shade(1.15), st.roof.shade(0.9));
            cairo_paint(cr);
            // Tile rows.
            for (double ty = roofTop + 9; ty < roofBottom; ty += 9) {
                // Rows lie at 19, 28, 37 and 46. Divided by 9 these give 2, 3, 4 and 5, so the
                // offset switches between 8 and 0, half a tile, from row to row.
                for (double tx = (static_cast<int>(ty) / 9 % 2) ? 0 : 8; tx < w; tx += 16) {
                    cairo_new_path(cr);
                    cairo_arc(cr, tx + 8, ty - 2, 8, 0, kPi);
                    Paint::stroke(cr, st.roof.shade(0.72), 1.6);
                }
            }
            cairo_restore(cr);
            roof();
            Paint::stroke(cr, pal::ink, kLine);
            if (st.pattern == Candy) {
                // Icing along the eaves.
                for (int side = -1; side <= 1; side += 2) {
                    cairo_new_path(cr);
                    double x0 = side < 0 ? 4 : w - 4, x1 = side < 0 ? nx0 - 2 : nx1 + 2;
                    cairo_move_to(cr, x0, roofBottom);
                    cairo_line_to(cr, x1, roofTop + 2);
                    // Ink 9 wide followed by white 5 wide on the same line leaves a 2-pixel
                    // outline on both sides of the icing.
                    Paint::stroke(cr, pal::ink, 9);
                    cairo_new_path(cr);
                    cairo_move_to(cr, x0, roofBottom);
                    cairo_line_to(cr, x1, roofTop + 2);
                    Paint::stroke(cr, pal::white, 5);
                }
                for (double gx = 30; gx < w - 20; gx += 30) {
                    Paint::circle(cr, gx, roofBottom - 14, 4);
                    Paint::fillStroke(cr, (static_cast<int>(gx) / 30) % 2 ? pal::gold : st.trim, pal::ink,
                                      1.5);
                }
            } else {
                // A little dormer window in the middle.
                window(cr, st, w / 2, roofTop + 24, 22, 22);
            }
            break;
        }
    }
    // The narrow tower's footing on top.
    cornice(cr, st, nx0 - 4, 0, nx1 - nx0 + 8, 12);
    // The storey below.
    cairo_save(cr);
    // Moves the origin so that storey() can draw from (0, 0). The storey starts 6 above roofBottom
    // and is 6 taller to make up for it; its cornice then hides the lower edge of the roof while
    // its plinth still ends at the picture's bottom.
    cairo_translate(cr, 0, roofBottom - 6);
    storey(cr, st, 0, 0, w, h - roofBottom + 6, st.pattern == Glass ? 4 : 3, st.pattern == Planks ? 22 : 28,
           34, 250 + idx);
    cairo_restore(cr);
}

// ---- [SECTION] bases ---------------------------------------------------------------------------------

void roundTree(cairo_t* cr, double x, double groundY, double h, const Color& leaf) {
    Paint::roundRect(cr, x - 6, groundY - h * 0.45, 12, h * 0.45, 3);
    Paint::fillStroke(cr, hex(0x8a5a34), pal::ink, 2.5);
    double r = h * 0.3;
    cairo_new_path(cr);
    // Each circle starts its own subpath; without that, cairo would join the arcs with straight
    // lines that show up in the stroke.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, groundY - h * 0.66, r, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - r * 0.6, groundY - h * 0.5, r * 0.7, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + r * 0.6, groundY - h * 0.52, r * 0.72, 0, 2 * kPi);
    Paint::color(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    // Outlining all three circles before filling them makes the crown one shape: the fill hides
    // the inner half of the line and the arcs inside the crown, and 2.5 pixels of ink remain
    // around the outside.
    cairo_stroke_preserve(cr);
    Paint::fill(cr, leaf);
    Paint::circle(cr, x - r * 0.35, groundY - h * 0.78, r * 0.35);
    Paint::fill(cr, leaf.shade(1.2));
}

void pine(cairo_t* cr, double x, double groundY, double h, const Color& leaf) {
    Paint::roundRect(cr, x - 5, groundY - h * 0.2, 10, h * 0.2, 2);
    Paint::fillStroke(cr, hex(0x7a4a2a), pal::ink, 2.5);
    // Three tiers from top to bottom, each wider and painted over the foot of the one above. For h
    // = 100 they span heights 100 to 51, 78 to 33 and 56 to 15 above the ground, with half widths
    // of 18, 25 and 32.
    for (int i = 0; i < 3; ++i) {
        double top = groundY - h + i * h * 0.22, bottom = groundY - h * 0.15 - (2 - i) * h * 0.18;
        double half = h * (0.18 + i * 0.07);
        Paint::polygon(cr, {{x, top}, {x + half, bottom}, {x - half, bottom}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Paint::fillStroke(cr, leaf.shade(1 + i * 0.06), pal::ink, 2.5);
    }
}

void bush(cairo_t* cr, double x, double groundY, double w, const Color& leaf, bool flowers) {
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + (i - 1) * w * 0.3, groundY - w * (i == 1 ? 0.32 : 0.22), w * (i == 1 ? 0.32 : 0.26),
                  0, 2 * kPi);
    }
    Paint::color(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    Paint::fill(cr, leaf);
    if (flowers) {
        // Seeded from position and width, so bushes in different places get different flowers
        // without an extra parameter. The sum has to stay non-negative for the conversion to an
        // unsigned seed.
        Rng rng(static_cast<uint32_t>(x * 7 + w));
        for (int i = 0; i < 6; ++i) {
            Paint::circle(cr, x + rng.range(-w * 0.45, w * 0.45), groundY - rng.range(w * 0.1, w * 0.5), 3);
            Paint::fill(cr, i % 2 ? pal::coral : hex(0xfff07a));
        }
    }
}

// h is the height of the pole alone; lantern and cap add another 24 above it.
void lamp(cairo_t* cr, double x, double groundY, double h) {
    Paint::roundRect(cr, x - 3, groundY - h, 6, h, 2);
    Paint::fillStroke(cr, hex(0x3d4a5c), pal::ink, 2);
    Paint::roundRect(cr, x - 10, groundY - h - 20, 20, 22, 5);
    Paint::fillStroke(cr, hex(0xfff0a0), pal::ink, 2.5);
    Paint::roundRect(cr, x - 12, groundY - h - 24, 24, 6, 3);
    Paint::fillStroke(cr, hex(0x3d4a5c), pal::ink, 2);
}

void cactus(cairo_t* cr, double x, double groundY, double h, const Color& c) {
    double w = h * 0.2;
    // An arm goes sideways and then up. The ink stroke is 5 wider than the coloured one, which
    // leaves a 2.5-pixel outline. Both arms are drawn before the trunk, so the trunk covers the
    // places where they join.
    auto arm = [&](double ax, double ay, double len, int side) {
        cairo_new_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ax + side * w * 1.1, ay);
        cairo_line_to(cr, ax + side * w * 1.1, ay - len);
        Paint::stroke(cr, pal::ink, w * 0.7 + 5);
        cairo_new_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ax + side * w * 1.1, ay);
        cairo_line_to(cr, ax + side * w * 1.1, ay - len);
        Paint::stroke(cr, c, w * 0.7);
    };
    arm(x, groundY - h * 0.4, h * 0.28, -1);
    arm(x, groundY - h * 0.55, h * 0.22, 1);
    Paint::roundRect(cr, x - w / 2, groundY - h, w, h, w / 2);
    Paint::fillStroke(cr, c, pal::ink, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x, groundY - h + 6);
    cairo_line_to(cr, x, groundY - 4);
    Paint::stroke(cr, c.shade(0.8), 2);
}

void lollipop(cairo_t* cr, double x, double groundY, double h, const Color& c) {
    Paint::roundRect(cr, x - 3, groundY - h * 0.6, 6, h * 0.6, 3);
    Paint::fillStroke(cr, pal::white, pal::ink, 2);
    double r = h * 0.22;
    Paint::circle(cr, x, groundY - h + r, r);
    Paint::fillStroke(cr, c, pal::ink, 2.5);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        // The angle and the radius grow together with t, which gives a spiral of two and a half
        // turns ending at 0.85 of the disc's radius. Forty short segments are enough for it to
        // look round.
        double t = i / 40.0, a = t * 5 * kPi, rr = r * 0.85 * t;
        double px = x + rr * std::cos(a), py = groundY - h + r + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    Paint::stroke(cr, pal::white, 3);
}

void candyCane(cairo_t* cr, double x, double groundY, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, groundY);
    cairo_line_to(cr, x, groundY - h + 12);
    cairo_arc(cr, x + 12, groundY - h + 12, 12, kPi, 2 * kPi);
    // The same path is stroked three times: ink 12 wide, white 7 wide, then red dashes 7 wide. The
    // ink shows 2.5 pixels on each side, and the gaps between dashes leave white stripes. The hook
    // adds 24 to the right of x.
    Paint::stroke(cr, pal::ink, 12);
    cairo_new_path(cr);
    cairo_move_to(cr, x, groundY);
    cairo_line_to(cr, x, groundY - h + 12);
    cairo_arc(cr, x + 12, groundY - h + 12, 12, kPi, 2 * kPi);
    Paint::stroke(cr, pal::white, 7);
    double dashes[] = {6, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, x, groundY);
    cairo_line_to(cr, x, groundY - h + 12);
    cairo_arc(cr, x + 12, groundY - h + 12, 12, kPi, 2 * kPi);
    Paint::stroke(cr, pal::red, 7);
    // Dashes are part of the context's state, so they have to be switched off here or later
    // outlines in the same picture would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void door(cairo_t* cr, const Style& st, double cx, double bottom, double w, double h) {
    double x = cx - w / 2, y = bottom - h;
    if (st.pattern == Glass) {
        Paint::roundRect(cr, x - 6, y - 6, w + 12, h + 6, 3);
        Paint::fillStroke(cr, st.trimDark, pal::ink, 2.5);
        // Two leaves, each 1 short of the middle, leave a 2-pixel gap where the frame colour shows
        // as the meeting line.
        glassPane(cr, st, x, y, w / 2 - 1, h, 1);
        glassPane(cr, st, x + w / 2 + 1, y, w / 2 - 1, h, 1);
        cairo_rectangle(cr, x, y, w, h);
        Paint::stroke(cr, pal::ink, 2);
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, cx, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, bottom);
    cairo_close_path(cr);
    Paint::fillStroke(cr, st.door, pal::ink, 2.5);
    // The panels start below the arch, at the height where the sides become straight. For the 56 x
    // 84 door of the base each is 18 wide and 46 high, which needs w above 20 and h above w / 2 +
    // 10.
    Paint::roundRect(cr, x + 7, y + w / 2, w / 2 - 10, h - w / 2 - 10, 3);
    Paint::stroke(cr, st.door.shade(0.75), 2);
    Paint::roundRect(cr, cx + 3, y + w / 2, w / 2 - 10, h - w / 2 - 10, 3);
    Paint::stroke(cr, st.door.shade(0.75), 2);
    Paint::circle(cr, cx + w * 0.3, bottom - h * 0.45, 3);
    Paint::fillStroke(cr, pal::gold, pal::ink, 1.5);
}

void awning(cairo_t* cr, const Style& st, double cx, double y, double w) {
    double h = 20;
    Paint::polygon(cr, {{cx - w / 2 + 6, y}, {cx + w / 2 - 6, y}, {cx + w / 2, y + h}, {cx - w / 2, y + h}});
    cairo_save(cr);
    // The path is kept so that the white fill can use it, while the clip cuts the upright stripes
    // to the slanted sides.
    cairo_clip_preserve(cr);
    Paint::fill(cr, pal::white);
    for (double sx = cx - w / 2; sx < cx + w / 2; sx += 16) {
        cairo_rectangle(cr, sx, y, 8, h);
        Paint::fill(cr, st.accent);
    }
    cairo_restore(cr);
    Paint::polygon(cr, {{cx - w / 2 + 6, y}, {cx + w / 2 - 6, y}, {cx + w / 2, y + h}, {cx - w / 2, y + h}});
    Paint::stroke(cr, pal::ink, 2.5);
    for (double sx = cx - w / 2 + 8; sx < cx + w / 2; sx += 16) {
        Paint::circle(cr, sx, y + h, 4);
        // Adding w keeps the number positive, so truncation behaves the same along the whole edge.
        // For w = 86 the first values are 51 and 67, which divide to 3 and 4: accent, then white,
        // and so on.
        Paint::fillStroke(cr, ((static_cast<int>(sx - cx + w)) / 16) % 2 ? st.accent : pal::white, pal::ink,
                          1.5);
    }
}

void sideDecor(cairo_t* cr, int style, double left, double right, double groundY, double width) {
    // left: the free space left of the box; right: where the free space right of the box starts.
    switch (style) {
        // Positions are fractions of the free space on each side, so the decoration moves with the
        // building's box. In style 0 the left space is 104 and the tree stands at 46.8.
        case 0:
            roundTree(cr, left * 0.45, groundY, 170, hex(0x5cbf4f));
            bush(cr, left * 0.8, groundY, 44, hex(0x4faa45), true);
            lamp(cr, right + (width - right) * 0.62, groundY, 96);
            bush(cr, right + (width - right) * 0.28, groundY, 40, hex(0x4faa45), true);
            break;
        case 1:
            pine(cr, left * 0.42, groundY, 180, hex(0x2f8a52));
            // A woodpile.
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3 - i; ++j) {
                    // Rows of 3, 2 and 1 logs. Each row is shifted by 8, half a log, and raised by
                    // 14 rather than the full 16, so the logs rest in the hollows of the row
                    // below.
                    Paint::circle(cr, right + 18 + j * 16 + i * 8, groundY - 8 - i * 14, 8);
                    Paint::fillStroke(cr, hex(0xd9a066), pal::ink, 2);
                    Paint::circle(cr, right + 18 + j * 16 + i * 8, groundY - 8 - i * 14, 3);
                    Paint::stroke(cr, hex(0xa86e3a), 1.5);
                }
            }
            bush(cr, left * 0.85, groundY, 36, hex(0x5cb85c), true);
            break;
        case 2:
            for (double x : {left * 0.45, right + (width - right) * 0.5}) {
                Paint::roundRect(cr, x - 20, groundY - 30, 40, 30, 3);
                Paint::fillStroke(cr, hex(0x9aa9bb), pal::ink, 2.5);
                // The trunk starts 2 pixels below the planter's rim, so it looks planted rather
                // than floating above it.
                roundTree(cr, x, groundY - 28, 110, hex(0x66c46a));
            }
            break;
        case 3:
            lollipop(cr, left * 0.45, groundY, 150, pal::pink);
            candyCane(cr, right + (width - right) * 0.35, groundY, 90);
            for (double x : {left * 0.85, right + (width - right) * 0.75}) {
                Paint::ellipse(cr, x, groundY - 12, 13, 13);
                Paint::fillStroke(cr, hex(0xa0e8ff), pal::ink, 2.5);
                Paint::circle(cr, x - 4, groundY - 17, 3);
                Paint::fill(cr, pal::white.withAlpha(0.8));
            }
            break;
        case 4:
            cactus(cr, left * 0.45, groundY, 150, hex(0x5aa95a));
            // A clay pot and a small cactus.
            Paint::polygon(cr, {{right + 10, groundY - 34},
                                {right + 38, groundY - 34},
                                {right + 32, groundY},
                                {right + 16, groundY}});
            Paint::fillStroke(cr, hex(0xc9703f), pal::ink, 2.5);
            // Drawn after the pot, with its foot 2 pixels below the rim at 34, so no gap opens
            // between the two.
            cactus(cr, right + 24, groundY - 32, 44, hex(0x6dbb5f));
            Paint::ellipse(cr, left * 0.85, groundY - 8, 14, 9);
            Paint::fillStroke(cr, hex(0xb89f86), pal::ink, 2.5);
            break;
    }
}

void base(Canvas& c, int idx, bool forPreview) {
    const Style& st = kLooks[idx];
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double x0 = st.boxOffset, bw = st.boxWidth, cx = x0 + bw / 2;
    double groundY = h;
    // Decoration goes first so that the walls overlap any foliage that reaches into the building's
    // box.
    sideDecor(cr, idx, x0, x0 + bw, groundY - 2, w);
    // Main block: a tall ground storey with an upper window row and the door.
    double top = 0;
    // The wall runs from 12 below the top to h - 14, where the foundation begins; the 14-pixel
    // cornice painted later overlaps its upper edge by 2.
    wallBlock(cr, st, x0 + 5, top + 12, bw - 10, h - 12 - 14, 500 + idx);
    int upper = st.pattern == Glass ? 4 : 3;
    double span = bw - 10;
    for (int i = 0; i < upper; ++i) {
        if (st.pattern == Glass)
            window(cr, st, x0 + 5 + span * (i + 0.5) / upper, top + 62, span / upper - 8, 70);
        else if (st.pattern == Candy)
            window(cr, st, x0 + 5 + span * (i + 0.5) / upper, top + 62, 46, 46);
        else
            window(cr, st, x0 + 5 + span * (i + 0.5) / upper, top + 62, st.pattern == Planks ? 28 : 38, 50);
    }
    // A band between the rows.
    Paint::roundRect(cr, x0 + 2, top + 102, bw - 4, 9, 3);
    Paint::fillStroke(cr, st.trim, pal::ink, 2.5);
    // Halfway between the lower edge of the band at 111 and the foundation at h - 14. With h = 260
    // that is 178.5.
    double lowerY = top + 111 + (h - 14 - top - 111) / 2;
    // At 0.32 of the box width, a box of 236 puts the window centres 75.5 from the middle. Their
    // inner edges lie 55.5 out, clear of the awning, which reaches 43.
    for (int side = -1; side <= 1; side += 2)
        window(cr, st, cx + side * bw * 0.32, lowerY - 4, st.pattern == Candy ? 44 : 40,
               st.pattern == Candy ? 44 : 48);
    door(cr, st, cx, h - 14, 56, 84);
    // The awning is 20 high and starts 22 above the door, at h - 120. The picture has to be at
    // least 231 high, or it would run into the band that ends at 111.
    if (st.pattern != Glass && st.pattern != Adobe) awning(cr, st, cx, h - 14 - 84 - 22, 86);
    if (st.pattern == Glass) {
        Paint::roundRect(cr, cx - 60, h - 14 - 84 - 26, 120, 14, 3);
        Paint::fillStroke(cr, st.roof, pal::ink, 2.5);
        TextStyle t;
        t.size = 10;
        t.fill = pal::white;
        // The text is centred on the 14-pixel sign: the sign's top is 26 above the door and the
        // text's centre 19 above it.
        Paint::text(cr, "VANTORRA", cx, h - 14 - 84 - 19, t);
    }
    if (st.pattern == Adobe) {
        Paint::roundRect(cr, cx - 44, h - 14 - 84 - 16, 88, 10, 3);
        Paint::fillStroke(cr, hex(0x8a5a3a), pal::ink, 2.5);
    }
    cornice(cr, st, x0, top, bw, 14);
    // Foundation and two steps.
    plinth(cr, st, x0 - 4, h - 14, bw + 8, 14);
    Paint::roundRect(cr, cx - 40, h - 10, 80, 10, 2);
    Paint::fillStroke(cr, hex(0xcfd3da), pal::ink, 2);
    // Has to come last, since it works on the canvas as painted so far and must take in the
    // decoration along with the house. Wall texture and layout equal those of the normal base
    // because both use the same seed.
    if (forPreview) c.silhouette(0.42, 0.85, 0.9, 1.1);
}

// ---- [SECTION] ground strips -------------------------------------------------------------------------

void ground(Canvas& c, int idx) {
    cairo_t* cr = c.cr();
    // The ground fills the lowest 130 pixels. Scenery is painted first and may reach below gy,
    // since the ground covers its feet afterwards.
    double w = c.width(), h = c.height(), gy = h - 130;
    // Scenery and ground details share this generator, so another draw in the first switch also
    // moves the pebbles or sprinkles of that style.
    Rng rng(900 + idx);
    switch (idx) {
        // Tree positions are fixed pixel values near both edges, which leaves the middle open for
        // the house.
        case 0: {
            for (double x : {30.0, 120.0, 540.0, 620.0})
                roundTree(cr, x, gy + 2, rng.range(110, 150), hex(0x63c453));
            for (double x = 8; x < w; x += 22) {  // picket fence
                Paint::polygon(cr,
                               {{x, gy}, {x, gy - 34}, {x + 6, gy - 42}, {x + 12, gy - 34}, {x + 12, gy}});
                Paint::fillStroke(cr, pal::white, pal::ink, 2);
            }
            // The rail is drawn after the pickets and so passes in front of them.
            cairo_rectangle(cr, 0, gy - 26, w, 6);
            Paint::fillStroke(cr, pal::white, pal::ink, 2);
            break;
        }
        case 1: {
            for (double x : {20.0, 80.0, 150.0, 500.0, 570.0, 630.0})
                pine(cr, x, gy + 4, rng.range(100, 160), hex(0x2f8a52).shade(rng.range(0.9, 1.1)));
            break;
        }
        case 2: {
            for (double x = -10; x < w; x += rng.range(50, 80)) {
                // Steps of 50 to 80 against widths of 40 to 70 let buildings overlap or leave
                // gaps, which makes the skyline irregular. The last one may run past the right
                // edge, where the picture cuts it off.
                double bh = rng.range(60, 150), bw = rng.range(40, 70);
                Paint::roundRect(cr, x, gy - bh, bw, bh + 4, 3);
                Paint::fillStroke(cr, hex(0xa9bfd6).shade(rng.range(0.92, 1.05)), hex(0x7f97b0), 2);
                for (double wy = gy - bh + 10; wy < gy - 10; wy += 16)
                    for (double wx = x + 8; wx < x + bw - 8; wx += 14) {
                        cairo_rectangle(cr, wx, wy, 7, 9);
                        Paint::fill(cr, hex(0xe6f3ff, 0.8));
                    }
            }
            for (double x : {40.0, 600.0}) lamp(cr, x, gy + 2, 90);
            break;
        }
        case 3: {
            for (int i = 0; i < 5; ++i) {
                double x = rng.range(0, w), r = rng.range(60, 110);
                // The centre lies 0.55 r below the ground line, so 0.45 r of the hill shows: a
                // radius of 100 gives a hill 45 high.
                Paint::circle(cr, x, gy + r * 0.55, r);
                Paint::fillStroke(cr, (i % 2 ? hex(0xb8f0d8) : hex(0xffd1ea)), pal::ink, 2.5);
            }
            for (double x : {40.0, 110.0, 560.0, 620.0})
                lollipop(cr, x, gy + 2, rng.range(90, 130),
                         (static_cast<int>(x) % 3) ? hex(0xffd166) : hex(0x9b8cff));
            break;
        }
        case 4: {
            // Mesas on the horizon, then dunes.
            Paint::polygon(cr, {{0, gy},
                                {0, gy - 90},
                                {40, gy - 96},
                                {120, gy - 96},
                                {150, gy - 60},
                                {190, gy - 60},
                                {210, gy}});
            Paint::fillStroke(cr, hex(0xd98c5f), pal::ink, 2.5);
            Paint::polygon(cr, {{440, gy},
                                {470, gy - 70},
                                {520, gy - 110},
                                {600, gy - 110},
                                {620, gy - 80},
                                {640, gy - 80},
                                {640, gy}});
            Paint::fillStroke(cr, hex(0xd98c5f), pal::ink, 2.5);
            for (double x : {60.0, 580.0}) cactus(cr, x, gy + 2, rng.range(80, 110), hex(0x5aa95a));
            break;
        }
    }
    // The ground itself: a lip on top, then layers.
    struct Ground {
        uint32_t lip, top, mid, low;
    };
    // One row per style in the order of kLooks. The low tone serves twice, as the end of the
    // ground gradient and, darkened, for the pebbles of styles 1 and 4.
    const Ground g[5] = {{0x6fcf5a, 0x5cb84a, 0xd8d8d0, 0x4e9a3d},
                         {0x8fd35e, 0x73bb4b, 0xb98a5a, 0x9a6c40},
                         {0x9fb0c0, 0xc7d0da, 0x6d7685, 0x555d6b},
                         {0xffffff, 0x9be8c8, 0x9a6240, 0x7a4a30},
                         {0xf5d9a0, 0xeec48e, 0xe2b077, 0xd39c62}};
    const Ground& gc = g[idx];
    cairo_rectangle(cr, 0, gy, w, h - gy);
    Paint::vgradient(cr, gy, h, hex(gc.top), hex(gc.low));
    cairo_fill(cr);
    // A middle band: pavement, path, road or sand ripples.
    cairo_rectangle(cr, 0, gy + 40, w, 44);
    Paint::fill(cr, hex(gc.mid));
    switch (idx) {
        case 0:
            for (double x = 0; x < w; x += 48) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, gy + 40);
                cairo_line_to(cr, x, gy + 84);
                Paint::stroke(cr, hex(0xb8b8b0), 2);
            }
            break;
        case 2:
            for (double x = 10; x < w; x += 70) {
                // The dashes are 36 long with gaps of 34, close to the middle of the band that
                // runs from gy + 40 to gy + 84.
                cairo_rectangle(cr, x, gy + 60, 36, 5);
                Paint::fill(cr, pal::white.withAlpha(0.9));
            }
            break;
        case 3:
            for (int i = 0; i < 90; ++i) {
                cairo_save(cr);
                // The origin moves to the sprinkle's centre before the rotation, so the bar drawn
                // from -5 to 5 turns in place. Save and restore belong inside the loop, or the
                // moves and turns would add up from one sprinkle to the next.
                cairo_translate(cr, rng.range(0, w), gy + rng.range(44, 126));
                cairo_rotate(cr, rng.range(0, kPi));
                Paint::roundRect(cr, -5, -1.5, 10, 3, 1.5);
                const Color sprinkles[] = {pal::pink, pal::gold, pal::mint, pal::sky, pal::white};
                Paint::fill(cr, sprinkles[i % 5]);
                cairo_restore(cr);
            }
            break;
        default:
            for (int i = 0; i < 40; ++i) {
                Paint::ellipse(cr, rng.range(0, w), gy + rng.range(44, 120), rng.range(3, 7),
                               rng.range(1.5, 3));
                Paint::fill(cr, hex(gc.low).shade(0.85).withAlpha(0.6));
            }
            break;
    }
    // Lip (grass edge, curb or icing).
    cairo_new_path(cr);
    // Drawn last to hide the seam between scenery and ground. The upper edge zigzags between gy -
    // 6 and gy - 1 in steps of 16.
    cairo_move_to(cr, 0, gy - 4);
    for (double x = 0; x <= w; x += 16)
        cairo_line_to(cr, x, gy - 4 + ((static_cast<int>(x) / 16) % 2 ? 3 : -2));
    cairo_line_to(cr, w, gy + 10);
    // Returns from right to left in scallops 16 wide. The control points lie 8 below the edge, so
    // each scallop dips 6, to gy + 16. The width should be a multiple of 16 for the scallops to
    // meet the left border evenly.
    for (double x = w; x >= 0; x -= 16) cairo_curve_to(cr, x - 4, gy + 18, x - 12, gy + 18, x - 16, gy + 10);
    cairo_close_path(cr);
    Paint::fillStroke(cr, hex(gc.lip), pal::ink, 2.5);
}

// ---- [SECTION] the houses' own skies ------------------------------------------------------------------

Color houseSkyColor(const Style& st, double altitude) {
    // The sky ends in the colour the shared column has at that altitude, so the two pictures meet
    // without a visible step.
    Color top = SkyPainter::columnColor(SkyPainter::kHouseSkyTop);
    double t = altitude / SkyPainter::kHouseSkyTop;
    if (t < 0.5) {
        double u = t / 0.5;
        // Smoothstep easing, flat at both ends, so no band shows where the two halves meet at t =
        // 0.5. Example: t = 0.125 gives u = 0.25 and a mix of 0.16. The formula is meant for
        // altitudes from 0 to kHouseSkyTop; it does no clamping.
        return st.horizon.mix(st.upper, u * u * (3 - 2 * u));
    }
    double u = (t - 0.5) / 0.5;
    return st.upper.mix(top, u * u * (3 - 2 * u));
}

void backdrop(cairo_t* cr, int idx, double baseY) {
    // Far away and pale, so it reads as distance; baseY is where it meets the ground scenery.
    Rng rng(700 + idx);
    switch (idx) {
        case 0:
        case 3: {
            Color c = idx == 0 ? hex(0xa6dcb0) : hex(0xf3c4e8);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, baseY);
            // Two sine waves of different length keep the ridge between 30 and 150 above baseY,
            // and the style number shifts the first so that styles 0 and 3 differ. The shape goes
            // on 120 below baseY so that no sky shows under the hills.
            for (double x = 0; x <= 640; x += 8)
                cairo_line_to(cr, x, baseY - 90 - 40 * std::sin(x / 90.0 + idx) - 20 * std::sin(x / 37.0));
            cairo_line_to(cr, 640, baseY + 120);
            cairo_line_to(cr, 0, baseY + 120);
            cairo_close_path(cr);
            Paint::fill(cr, c);
            break;
        }
        case 1: {
            for (int i = 0; i < 4; ++i) {
                // Peaks stand about 180 apart with feet 340 wide, so they overlap into one range
                // even when the random shift pulls two of them apart.
                double x = 40 + i * 180 + rng.range(-30, 30), hgt = rng.range(170, 240);
                Paint::polygon(cr, {{x - 170, baseY + 60}, {x, baseY - hgt}, {x + 170, baseY + 60}});
                Paint::fill(cr, hex(0x9ec7e0));
                Paint::polygon(cr, {{x - 40, baseY - hgt + 56},
                                    {x, baseY - hgt},
                                    {x + 40, baseY - hgt + 56},
                                    {x + 14, baseY - hgt + 44},
                                    {x, baseY - hgt + 58},
                                    {x - 16, baseY - hgt + 44}});
                Paint::fill(cr, pal::white);
            }
            break;
        }
        case 2: {
            for (double x = -20; x < 660; x += rng.range(36, 60)) {
                double bh = rng.range(120, 300);
                cairo_rectangle(cr, x, baseY - bh, rng.range(30, 54), bh + 120);
                Paint::fill(cr, hex(0xbfd9ef));
            }
            break;
        }
        case 4: {
            Paint::polygon(cr, {{200, baseY + 60},
                                {230, baseY - 120},
                                {330, baseY - 130},
                                {360, baseY - 60},
                                {420, baseY - 60},
                                {440, baseY + 60}});
            Paint::fill(cr, hex(0xf0b48a));
            // The glow has to come before the disc, otherwise it would wash over the sun's edge.
            Paint::glow(cr, 500, baseY - 330, 150, hex(0xfff2c0, 0.5));
            Paint::circle(cr, 500, baseY - 330, 46);
            Paint::fill(cr, hex(0xfff4cf));
            break;
        }
    }
}

void houseSky(Canvas& c, int idx, int part) {
    const Style& st = kLooks[idx];
    cairo_t* cr = c.cr();
    // Part 0 starts at altitude 0 and part 1 one screen higher. Both use the same colour function,
    // so the gradient carries on across the join.
    double base = part * SkyPainter::kScreen;
    SkyPainter::column(cr, c.width(), c.height(), base, [&st](double alt) { return houseSkyColor(st, alt); });
    Rng rng(800 + idx * 10 + part);
    if (part == 0) {
        // Painted before the clouds, so they drift in front of the distant scenery. Part 1 has no
        // backdrop because it lies above the horizon.
        backdrop(cr, idx, 1136 - 260);
        for (int i = 0; i < 4; ++i)
            Paint::cloud(cr, rng.range(60, 580), 120 + i * 150 + rng.range(-30, 30), rng.range(110, 190),
                         pal::white.withAlpha(0.92));
    } else {
        // Clouds alternate between a left and a right column and sit 180 apart in height. The
        // shift of at most 30 keeps neighbours at least 120 apart vertically.
        for (int i = 0; i < 6; ++i)
            Paint::cloud(cr, (i % 2 ? 460 : 170) + rng.range(-100, 100), 100 + i * 180 + rng.range(-30, 30),
                         rng.range(120, 220), pal::white.withAlpha(0.9));
    }
}

}  // namespace

void HousePainter::registerAll(ImageRegistry& reg) {
    for (int s = 0; s < kStyles; ++s) {
        std::string p = "images/house" + std::to_string(s);
        // The callbacks capture s by value, so each keeps its own style number after the loop has
        // moved on.
        reg.add(p + "_0.png", [s](Canvas& c) { base(c, s, false); });
        reg.add(p + "_1.png", [s](Canvas& c) { wideFloor(c, kLooks[s], s); });
        reg.add(p + "_2.png", [s](Canvas& c) { transitionFloor(c, kLooks[s], s); });
        reg.add(p + "_3.png", [s](Canvas& c) { narrowFloor(c, kLooks[s], s); });
        // Style 0 gets no locked preview, so no file images/house0_4.png is registered.
        if (s > 0) reg.add(p + "_4.png", [s](Canvas& c) { base(c, s, true); });
        reg.add(p + "_floor.png", [s](Canvas& c) { ground(c, s); });
        reg.add(p + "_sky_0.png", [s](Canvas& c) { houseSky(c, s, 0); });
        reg.add(p + "_sky_1.png", [s](Canvas& c) { houseSky(c, s, 1); });
    }
}

}  // namespace content

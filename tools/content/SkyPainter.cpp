// The shared sky column above the houses' own skies (sky_2 ... sky_7).
#include "SkyPainter.h"

#include <cmath>
#include <tuple>

#include "Paint.h"
#include "Rng.h"

namespace content {

namespace {

// Paints the sky images sky_2 to sky_7 as consecutive slices of one tall colour column and
// decorates them with clouds, a sun, stars, a moon, curtains of light or planets. registerAll
// hands the registry one painter per image; when run, it fills the canvas through column(), which
// asks columnColor for the colour at evenly spaced altitudes, and then draws the decoration on
// top. Neighbouring slices meet without a seam because image k starts at altitude k * kScreen,
// which relies on canvases kScreen high. Random positions come from generators seeded with
// constants.
constexpr double kPi = 3.14159265358979323846;

// One colour of the column. The stops must stand in strictly rising altitude: columnColor takes
// the first stop at or above its input and divides by the gap to the one before.
struct Stop {
    double altitude;
    uint32_t rgb;
};

// Day blue at the top of the houses' skies, golden afternoon, sunset, dusk, night, then black space.
constexpr Stop kStops[] = {
    {2272, 0x5cb8f5}, {2750, 0x74c4f2}, {3150, 0xb9d9d6}, {3408, 0xf7d58e}, {3750, 0xffa66e},
    {4100, 0xf27a8c}, {4544, 0x8a5ea8}, {5000, 0x463f94}, {5680, 0x232769}, {6300, 0x151a48},
    {6816, 0x0d1131}, {7400, 0x090b22}, {7952, 0x06071a},
};

void moon(cairo_t* cr, double cx, double cy, double r) {
    Paint::glow(cr, cx, cy, r * 3.2, hex(0xfff6d0, 0.18));
    Paint::circle(cr, cx, cy, r);
    Paint::fill(cr, hex(0xfff3c4));
    // Craters as offset and size in fractions of the moon's radius, so they scale with it; the
    // farthest reaches about 0.59 r from the centre and stays on the disc.
    for (auto [dx, dy, cr2] : {std::tuple{-0.3, -0.2, 0.22}, {0.35, 0.25, 0.16}, {0.05, 0.45, 0.1}}) {
        Paint::circle(cr, cx + dx * r, cy + dy * r, cr2 * r);
        Paint::fill(cr, hex(0xeadba0));
    }
}

void planet(cairo_t* cr, double cx, double cy, double r, const Color& body, const Color& ring) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    // The whole ring goes down first at half opacity; the planet then hides its middle, so the far
    // side seems to pass behind.
    Paint::ellipse(cr, 0, 0, r * 2.0, r * 0.55);
    Paint::stroke(cr, ring.withAlpha(0.5), r * 0.22);
    Paint::circle(cr, 0, 0, r);
    Paint::vgradient(cr, -r, r, body.shade(1.25), body.shade(0.7));
    cairo_fill(cr);
    // The front half of the ring passes over the planet.
    cairo_new_path(cr);
    cairo_save(cr);
    // Squashing a circle of radius 2r by 0.275 gives the same 2r by 0.55r ellipse as the back
    // ring, so both halves line up. The restore before the stroke keeps the line equally thick all
    // round.
    cairo_scale(cr, 1, 0.275);
    cairo_arc(cr, 0, 0, r * 2.0, 0, kPi);
    cairo_restore(cr);
    Paint::stroke(cr, ring, r * 0.22);
    cairo_restore(cr);
}

void softCloud(cairo_t* cr, double cx, double y, double w, const Color& c) {
    Paint::cloud(cr, cx, y, w, c);
}

}  // namespace

// Finds the two stops around the altitude and blends them; below the first and above the last stop
// the colour stays constant. Example: 2391.5 lies a quarter of the way from 2272 to 2750, and the
// easing turns t = 0.25 into 0.156.
Color SkyPainter::columnColor(double altitude) {
    constexpr int n = sizeof(kStops) / sizeof(kStops[0]);
    if (altitude <= kStops[0].altitude) return hex(kStops[0].rgb);
    for (int i = 1; i < n; ++i) {
        if (altitude <= kStops[i].altitude) {
            double t = (altitude - kStops[i - 1].altitude) / (kStops[i].altitude - kStops[i - 1].altitude);
            // Smoothstep: the blend starts and ends with zero slope, so no crease shows where two
            // colour ranges meet.
            t = t * t * (3 - 2 * t);
            return hex(kStops[i - 1].rgb).mix(hex(kStops[i].rgb), t);
        }
    }
    return hex(kStops[n - 1].rgb);
}

void SkyPainter::stars(cairo_t* cr, int width, int height, uint32_t seed, int count, double alphaTop,
                       double alphaBottom) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(6, width - 6), y = rng.range(10, height - 10);
        double a = alphaBottom + (alphaTop - alphaBottom) * (1 - y / height);
        double kind = rng.unit();
        if (a <= 0.02) continue;
        if (kind < 0.9) {
            Paint::circle(cr, x, y, rng.range(0.8, 2.2));
            Paint::fill(cr, hex(rng.unit() < 0.7 ? 0xffffff : 0xfff1b8, a * rng.range(0.5, 1.0)));
        } else {
            // A few bigger twinkles with a cross of light.
            double r = rng.range(4, 8);
            Paint::glow(cr, x, y, r * 1.6, hex(0xffffff, a * 0.35));
            Paint::star(cr, x, y, r, r * 0.18, 4, 0);
            Paint::fill(cr, hex(0xffffff, a));
        }
    }
}

void SkyPainter::registerAll(ImageRegistry& reg) {
    auto sky = [](int k, auto decorate) {
        return [k, decorate](Canvas& c) {
            // Altitude of the image's lower edge: sky_3 starts at 3 * 1136 = 3408, where sky_2
            // ends.
            double base = k * kScreen;
            column(c.cr(), c.width(), c.height(), base, columnColor);
            decorate(c);
        };
    };
    // Afternoon: high clouds that warm up towards the top.
    reg.add("images/sky_2.png", sky(2, [](Canvas& c) {
                cairo_t* cr = c.cr();
                Rng rng(22);
                for (int i = 0; i < 7; ++i) {
                    double y = 90 + i * 150 + rng.range(-30, 30);
                    double x = (i % 2 ? 470 : 150) + rng.range(-90, 90);
                    Color tint = hex(0xffffff).mix(hex(0xffe2b8), 1 - y / 1136);
                    softCloud(cr, x, y, rng.range(120, 210), tint.withAlpha(0.85));
                }
            }));
    // Sunset: a big low sun behind pink clouds.
    reg.add("images/sky_3.png", sky(3, [](Canvas& c) {
                cairo_t* cr = c.cr();
                Paint::glow(cr, 420, 860, 420, hex(0xffe08a, 0.45));
                Paint::circle(cr, 420, 860, 120);
                Paint::vgradient(cr, 740, 980, hex(0xfff2b0), hex(0xffb35c));
                cairo_fill(cr);
                Rng rng(33);
                for (int i = 0; i < 6; ++i) {
                    double y = 160 + i * 170 + rng.range(-25, 25);
                    double x = (i % 2 ? 180 : 460) + rng.range(-80, 80);
                    Color tint = hex(0xffc9a8).mix(hex(0xc58fd0), 1 - y / 1136);
                    softCloud(cr, x, y, rng.range(150, 240), tint.withAlpha(0.8));
                }
            }));
    // Night: the first stars and the moon.
    reg.add("images/sky_4.png", sky(4, [](Canvas& c) {
                stars(c.cr(), c.width(), c.height(), 44, 160, 0.95, 0.1);
                moon(c.cr(), 150, 420, 46);
            }));
    // Deep night with a soft aurora: wavy curtains that fade out at both edges.
    reg.add("images/sky_5.png", sky(5, [](Canvas& c) {
                cairo_t* cr = c.cr();
                const Color tints[] = {hex(0x6dffc8), hex(0x7fd8ff), hex(0xb48cff)};
                // Each curtain is many faint overlapping ribbons, so its edges fade instead of cutting off.
                for (int band = 0; band < 3; ++band) {
                    double y0 = 560 + band * 70;
                    auto wave = [band](double x) {
                        return 50 * std::sin(x / 110.0 + band * 1.7) + 18 * std::sin(x / 41.0);
                    };
                    // Ribbons are 46 high and 9 apart, so about five overlap inside a curtain; at
                    // 0.035 each they build up to roughly 0.16 opacity, while the outermost strips
                    // are covered by a single ribbon.
                    for (int k = 0; k < 14; ++k) {
                        double top = y0 + k * 9, bottom = top + 46;
                        cairo_new_path(cr);
                        cairo_move_to(cr, 0, top + wave(0));
                        for (int x = 10; x <= 640; x += 10) cairo_line_to(cr, x, top + wave(x));
                        for (int x = 640; x >= 0; x -= 10) cairo_line_to(cr, x, bottom + wave(x) * 0.8);
                        cairo_close_path(cr);
                        Paint::fill(cr, tints[band].withAlpha(0.035));
                    }
                }
                stars(cr, c.width(), c.height(), 55, 260, 1.0, 0.6);
            }));
    // The edge of space: dense stars and a ringed planet.
    reg.add("images/sky_6.png", sky(6, [](Canvas& c) {
                stars(c.cr(), c.width(), c.height(), 66, 320, 1.0, 0.85);
                planet(c.cr(), 470, 520, 52, hex(0xf2a65a), hex(0xffe3b3));
            }));
    // Space, repeated without end: keep everything clear of the top and bottom edges.
    reg.add("images/sky_7.png", sky(7, [](Canvas& c) {
                cairo_t* cr = c.cr();
                // The base altitude 7952 is the last colour stop, so the background is one flat
                // colour and the upper edge matches the lower. The glows span heights 440 to 960
                // and 100 to 500, clear of both edges.
                Paint::glow(cr, 180, 700, 260, hex(0x7a4dd8, 0.12));
                Paint::glow(cr, 500, 300, 200, hex(0x2fa8d8, 0.1));
                stars(cr, c.width(), c.height(), 77, 340, 1.0, 1.0);
                Paint::circle(cr, 130, 260, 22);
                Paint::vgradient(cr, 238, 282, hex(0x9fe3ff), hex(0x3a86ff));
                cairo_fill(cr);
            }));
}

}  // namespace content

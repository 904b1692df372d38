// Colours for drawing: straight (not premultiplied) RGBA in 0..1, and the few mixing rules the painters use.
#pragma once

#include <algorithm>
#include <cstdint>

namespace content {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards black (f < 1) or white (f > 1) without changing the hue much.
    constexpr Color shade(double f) const {
        if (f <= 1) return {r * f, g * f, b * f, a};
        double t = std::min(1.0, f - 1);
        return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    }
    constexpr Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

constexpr Color hex(uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// The shared palette: one flat, friendly set used by every painter.
namespace pal {
inline constexpr Color ink = hex(0x2b2d42);  // outlines and dark text
inline constexpr Color white = hex(0xffffff);
inline constexpr Color cream = hex(0xfff4dc);
inline constexpr Color gold = hex(0xffc93c);
inline constexpr Color goldDark = hex(0xe09b1a);
inline constexpr Color orange = hex(0xff8c42);
inline constexpr Color coral = hex(0xff5d5d);
inline constexpr Color red = hex(0xe63946);
inline constexpr Color green = hex(0x5cc75a);
inline constexpr Color greenDark = hex(0x3a9a3f);
inline constexpr Color mint = hex(0x6ee7c5);
inline constexpr Color sky = hex(0x4cc3ff);
inline constexpr Color blue = hex(0x3a86ff);
inline constexpr Color navy = hex(0x1d3557);
inline constexpr Color purple = hex(0x8e6cff);
inline constexpr Color pink = hex(0xff8fc7);
inline constexpr Color grey = hex(0xa7adba);
inline constexpr Color greyDark = hex(0x6c7383);
inline constexpr Color facebook = hex(0x4267b2);
inline constexpr Color twitter = hex(0x1da1f2);
inline constexpr Color panel = hex(0xfff8ec);
inline constexpr Color panelEdge = hex(0xf2c27b);
}  // namespace pal

}  // namespace content

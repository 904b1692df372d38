/*
 * Turns frame statistics into text and draws it as textured quads over a dark box. init() builds
 * the font texture from the bit table, record() rewrites the text each frame, and draw() splits it
 * into lines and looks up each character's cell. The texture's cells follow the order of kGlyphs,
 * so a glyph's index is also its position there.
 */
#include "engine/platform/StatsOverlay.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/scene/Director.h"

namespace vt {
namespace {
// 5 × 7 glyphs, one byte a row, bit 4 the leftmost pixel.
struct GlyphBits {
    char ch;
    uint8_t rows[7];
};
constexpr GlyphBits kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
};
constexpr int kCell = 6;  // glyph width plus a column of space, in font pixels
constexpr int kLine = 9;  // line height in font pixels

// A linear search is enough for so small a table. -1 means no glyph, and draw() then leaves the
// place blank, as it does for a space.
int glyphIndex(char ch) {
    for (size_t i = 0; i < std::size(kGlyphs); ++i)
        if (kGlyphs[i].ch == ch) return static_cast<int>(i);
    return -1;
}
}  // namespace

StatsOverlay* StatsOverlay::create() {
    return createWith(&StatsOverlay::init);
}

bool StatsOverlay::init() {
    // One row of cells, each glyph at index * kCell: 27 glyphs make a texture 162 pixels wide and
    // 7 high.
    Image atlas(kCell * static_cast<int>(std::size(kGlyphs)), 7);
    // The mask 0x10 >> x walks a row from its leftmost pixel (x = 0, 0x10) to its rightmost (x =
    // 4, 0x01); the cell's sixth column is left unset as the gap.
    for (size_t g = 0; g < std::size(kGlyphs); ++g)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (kGlyphs[g].rows[y] & (0x10 >> x))
                    atlas.setPixel(static_cast<int>(g) * kCell + x, y, {255, 255, 255, 255});
    font_ = Texture2D::createWithImage(std::move(atlas));
    if (!font_) return false;
    font_->setAliasTexParameters();
    return true;
}

void StatsOverlay::record(double seconds, const FrameStats& stats) {
    window_ += seconds;
    ++framesInWindow_;
    // The rate is averaged over at least half a second so that the number stays readable. With
    // frames of 0.03 s the 17th brings window_ to 0.51 and fps_ to 17 / 0.51 = 33.3; until the
    // first window is full it shows 0.0.
    if (window_ >= 0.5) {
        fps_ = framesInWindow_ / window_;
        window_ = 0;
        framesInWindow_ = 0;
    }
    char text[160];
    // The labels use only characters that kGlyphs holds, besides spaces and line breaks; a new
    // label may need its letters added there, or they show as gaps.
    std::snprintf(text, sizeof text, "FPS %.1f\nDRAW CALLS %u\nQUADS %u\nNODES %u\nOVERDRAW %.2f", fps_,
                  stats.drawCalls, stats.quads, stats.nodes, stats.overdraw);
    text_ = text;
}

void StatsOverlay::draw(Renderer* renderer, const AffineTransform& transform) {
    if (text_.empty() || !font_) return;
    std::vector<std::string> lines;
    size_t start = 0;
    // The last line has no '\n', so its end is the text's size; start then becomes size + 1, which
    // ends the loop.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        lines.push_back(text_.substr(start, end - start));
        start = end + 1;
    }
    size_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.size());
    // A font pixel is a fixed share of the screen's width, whatever the design.
    Director* director = Director::getInstance();
    // A visible width of 426 makes a font pixel 2 units and the margin 6.
    const float kPixel = director->getVisibleSize().width / 213, kMargin = 3 * kPixel;
    Vec2 origin = director->getVisibleOrigin() + Vec2(kMargin, kMargin);
    // In font pixels, five lines give a box 5 * 9 + 1 = 46 high. The bottom line starts 2 above
    // its lower edge and the top line ends at 36 + 2 + 7 = 45, 1 below its upper edge.
    Size box{static_cast<float>(widest * kCell + 2) * kPixel,
             static_cast<float>(lines.size() * kLine + 1) * kPixel};
    renderer->drawSolidQuad(transform * AffineTransform::translation(origin.x, origin.y), box,
                            {0, 0, 0, 150});

    std::vector<Quad> quads;
    float atlasW = static_cast<float>(font_->getPixelsWide());
    Color4B white{255, 255, 255, 255};
    for (size_t l = 0; l < lines.size(); ++l) {
        // First line on top.
        float y = origin.y + static_cast<float>((lines.size() - 1 - l) * kLine + 2) * kPixel;
        for (size_t i = 0; i < lines[l].size(); ++i) {
            int g = glyphIndex(lines[l][i]);
            if (g < 0) continue;
            float x = origin.x + static_cast<float>(i * kCell + 1) * kPixel;
            // The right edge is at 5, not kCell, so the blank column is not stretched into the
            // glyph.
            float u0 = static_cast<float>(g * kCell) / atlasW,
                  u1 = static_cast<float>(g * kCell + 5) / atlasW;
            // Corners are transformed here, so all glyphs can go to the renderer in one drawQuads
            // call.
            auto corner = [&](float px, float py, float u, float v) {
                Vec2 p = transform.apply({px, py});
                return QuadVertex{p.x, p.y, u, v, white};
            };
            // y grows upwards while the texture's row 0 is the glyph's top, hence v = 1 on the
            // lower corners and 0 on the upper ones.
            quads.push_back({corner(x, y, u0, 1), corner(x + 5 * kPixel, y, u1, 1),
                             corner(x, y + 7 * kPixel, u0, 0),
                             corner(x + 5 * kPixel, y + 7 * kPixel, u1, 0)});
        }
    }
    if (!quads.empty())
        renderer->drawQuads(font_.get(), BlendFunc::ALPHA_PREMULTIPLIED, quads.data(), quads.size());
}

}  // namespace vt

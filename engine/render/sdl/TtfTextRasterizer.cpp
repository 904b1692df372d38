/*
 * Turns a text request into a white image whose alpha holds the glyph coverage, using SDL_ttf. The
 * render method takes its fonts from a cache, decodes the text to code points, wraps it with
 * widths measured by Shaper, then sizes the image and draws line by line. Shaper splits a line
 * into runs of one font each, and the same split serves measuring and drawing, so positions agree.
 * Measuring and drawing work in pixels; sizes go back to the caller divided by the scale.
 */
#include "engine/render/sdl/TtfTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "engine/base/Report.h"
#include "engine/render/TextLayout.h"

namespace vt {
namespace {
// Fonts stay open for the run: labels are rebuilt often and opening a font is costly.
struct FontCache {
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
    }
    // Keyed by file and pixel size, since a font is opened at one size. A null value records a
    // failed open, so that pair is not tried again.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
};

// Returns null for an empty path, a failed SDL_ttf start or a failed open. The cache owns the
// font, so callers must not close it.
TTF_Font* openFont(const std::string& file, int pixelSize) {
    static FontCache cache;
    auto& fonts = cache.fonts;
    static std::set<std::string> reported;
    if (file.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported.insert("").second) report("SDL_ttf: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    // A file that fails at sizes 12 and 24 leaves two null entries but is reported once.
    if (!font && reported.insert(file).second)
        report("cannot open font %s: %s", file.c_str(), TTF_GetError());
    fonts[key] = font;
    return font;
}

struct Run {
    TTF_Font* font;
    std::string utf8;
};

class Shaper {
public:
    Shaper(TTF_Font* primary, TTF_Font* fallback) : primary_(primary), fallback_(fallback) {}

    // The primary font wins whenever it has the glyph. When neither font has it, the primary is
    // kept and draws its own missing-glyph shape.
    TTF_Font* fontFor(uint32_t cp) const {
        if (TTF_GlyphIsProvided32(primary_, cp) || !fallback_) return primary_;
        return TTF_GlyphIsProvided32(fallback_, cp) ? fallback_ : primary_;
    }
    std::vector<Run> runs(const std::vector<uint32_t>& cps, size_t begin, size_t end) const {
        std::vector<Run> out;
        size_t i = begin;
        while (i < end) {
            TTF_Font* font = fontFor(cps[i]);
            size_t j = i + 1;
            while (j < end && fontFor(cps[j]) == font) ++j;
            out.push_back({font, TextLayout::encodeUtf8(cps, i, j)});
            i = j;
        }
        return out;
    }
    // Must add up the runs just as render moves its pen, or centred and right-aligned lines would
    // be misplaced.
    int width(const std::vector<uint32_t>& cps, size_t begin, size_t end) const {
        int total = 0;
        for (const Run& run : runs(cps, begin, end)) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0) total += w;
        }
        return total;
    }

private:
    TTF_Font* primary_;
    TTF_Font* fallback_;
};

// Adds a white coverage surface into the image at (x, y), keeping the larger alpha where runs overlap.
void composite(Image& image, SDL_Surface* glyphs, int x, int y) {
    // On a little-endian machine this format lays the bytes out as R, G, B, A, which is why alpha
    // is read at offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            uint8_t a = src[col * 4 + 3];
            if (!a) continue;
            Color4B old = image.pixel(x + col, y + row);
            if (a > old.a) image.setPixel(x + col, y + row, {255, 255, 255, a});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}
}  // namespace

bool TtfTextRasterizer::render(const Request& request, Result& result) {
    result = Result();
    float scale = request.scale > 0 ? request.scale : 1;
    int pixelSize = std::max(1, static_cast<int>(std::lround(request.fontSize * scale)));
    TTF_Font* primary = openFont(request.fontFile, pixelSize);
    if (!primary) return false;
    TTF_Font* fallback =
        request.fallbackFile == request.fontFile ? nullptr : openFont(request.fallbackFile, pixelSize);
    Shaper shaper(primary, fallback);

    std::vector<uint32_t> cps = TextLayout::decodeUtf8(request.text);
    float wrapWidth = request.maxLineWidth > 0 ? request.maxLineWidth : request.dimensions.width;
    // Empty text succeeds with no image and zero lines, but still reports the line height.
    if (cps.empty()) {
        result.lineHeight = static_cast<float>(TTF_FontLineSkip(primary)) / scale;
        result.size = request.dimensions;
        return true;
    }
    // The callback measures in pixels, so the limit in design units is scaled to match.
    auto lines = TextLayout::wrap(cps, wrapWidth * scale, [&](size_t b, size_t e) {
        return static_cast<float>(shaper.width(cps, b, e));
    });
    int lineSkip = TTF_FontLineSkip(primary);
    int ascent = TTF_FontAscent(primary);
    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : lines) {
        widths.push_back(shaper.width(cps, line.begin, line.end));
        widest = std::max(widest, widths.back());
    }
    result.lines = static_cast<int>(lines.size());
    result.lineHeight = static_cast<float>(lineSkip) / scale;
    float textHeight = static_cast<float>(lineSkip) * static_cast<float>(lines.size());
    result.size.width =
        request.dimensions.width > 0 ? request.dimensions.width : static_cast<float>(widest) / scale;
    result.size.height = request.dimensions.height > 0 ? request.dimensions.height : textHeight / scale;
    // Rounded up so that a fractional edge still gets a pixel: 33.4 units at scale 1.5 is 50.1
    // pixels and gives 51.
    int imageW = std::max(1, static_cast<int>(std::ceil(result.size.width * scale)));
    int imageH = std::max(1, static_cast<int>(std::ceil(result.size.height * scale)));
    result.image = Image(imageW, imageH);
    float top = 0;  // pixels from the image's top to the first line's top
    // Text taller than the box gives a negative offset: 60 pixels of text in a 40 pixel image
    // start at -10 when centred and at -20 when aligned to the bottom.
    if (request.vAlignment == 1) top = (static_cast<float>(imageH) - textHeight) / 2;
    if (request.vAlignment == 2) top = static_cast<float>(imageH) - textHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0;
        if (request.hAlignment == 1) x = static_cast<float>(imageW - widths[l]) / 2;
        if (request.hAlignment == 2) x = static_cast<float>(imageW - widths[l]);
        int lineTop = static_cast<int>(std::lround(top)) + static_cast<int>(l) * lineSkip;
        int pen = static_cast<int>(std::lround(x));
        for (const Run& run : shaper.runs(cps, lines[l].begin, lines[l].end)) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), {255, 255, 255, 255});
            if (!surface) continue;
            // A surface's top lies its own font's ascent above the baseline. With a primary ascent
            // of 20 and a fallback ascent of 26, the fallback run is placed 6 pixels higher so
            // that both baselines meet.
            composite(result.image, surface, pen, lineTop + ascent - TTF_FontAscent(run.font));
            SDL_FreeSurface(surface);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0) pen += w;
        }
    }
    return true;
}

}  // namespace vt

// The game's bitmap fonts as AngelCode BMFont text files, each with one page picture beside it.
#include "BitmapFontWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Paint.h"

namespace content {

namespace {

// Turns each entry of a look table into a bitmap font: one packed picture of outlined, shadowed
// glyphs plus the numbers that place them. buildFont measures the characters, lays their cells on
// shelves, then paints them, and it alone decides metrics and page size. build hands that result
// back in memory, while writeAll passes it through writeFont, which saves the picture first and
// then the text description taken from the same object. Glyph offsets are measured from the
// baseline until the end of buildFont, where they become offsets from the line's top.
struct FontLook {
    const char* name;
    Face face;
    double size;
    Color fill, fillBottom, outline;
    double outlineWidth, shadowDy;
    int pageWidth;
};

// Sizes follow where the labels sit: the purse and prices (coin), the result panel's score and best, the
// floor-skip number, the mini-game's score boxes and tiles (four digits fit a 130 tile), the rank badge.
const FontLook kFonts[] = {
    {"coin", Face::Bold, 30, pal::white, hex(0xfff0c0), pal::ink, 3, 2, 256},
    {"score", Face::Bold, 104, pal::white, hex(0xffd66b), pal::ink, 7, 5, 1024},
    {"best", Face::Bold, 50, hex(0xffd23f), hex(0xff9f1c), pal::ink, 4, 3, 512},
    {"indicator_num", Face::Bold, 60, pal::coral, hex(0xe63946), pal::ink, 4, 3, 512},
    {"minigame", Face::Bold, 38, pal::white, hex(0xe8f8ff), pal::ink, 3, 2, 512},
    {"minigame_num", Face::Condensed, 50, pal::white, hex(0xf4f4f4), pal::ink, 4, 2, 512},
    {"rank_num", Face::Bold, 20, pal::white, pal::white, pal::ink, 2, 1, 256},
};

struct Glyph : BitmapFont::Glyph {
    double originX = 0, originY = 0;  // pen position inside the cell
};

// Doubles from 16 until v fits, so 10 gives 16, 128 stays 128 and 129 gives 256.
int nextPow2(int v) {
    int p = 16;
    while (p < v) p *= 2;
    return p;
}

std::unique_ptr<BitmapFont> buildFont(const FontLook& f) {
    // Measure every glyph with its outline and shadow.
    Canvas probe(8, 8);
    cairo_t* pcr = probe.cr();
    FontBook::apply(pcr, f.face, f.size);
    std::vector<Glyph> glyphs;
    int digitTop = 0, digitBottom = 0;
    bool firstDigit = true;
    for (const char* p = BitmapFontWriter::charset(); *p; ++p) {
        char s[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(pcr, s, &e);
        Glyph g;
        g.ch = static_cast<unsigned char>(*p);
        // The advance grows by one outline width, half for each side, so outlined neighbours do
        // not crowd each other. With the coin look an advance of 17.4 becomes 20.4 and rounds to
        // 20.
        g.xadvance = static_cast<int>(std::lround(e.x_advance + f.outlineWidth));
        // A character without ink, such as the space, gets no cell and only moves the pen.
        if (e.width > 0) {
            double pad = f.outlineWidth + 1.5;
            // Low edges round down and high edges round up, so rounding can only enlarge the cell.
            // For the coin look pad is 4.5: a bearing of 2 and a width of 14 give x0 = -3 and x1 =
            // 21, a cell 24 wide.
            int x0 = static_cast<int>(std::floor(e.x_bearing - pad));
            int y0 = static_cast<int>(std::floor(e.y_bearing - pad));
            int x1 = static_cast<int>(std::ceil(e.x_bearing + e.width + pad));
            // The shadow falls downwards, so only the bottom edge makes room for it.
            int y1 = static_cast<int>(std::ceil(e.y_bearing + e.height + pad + f.shadowDy));
            g.w = x1 - x0;
            g.h = y1 - y0;
            g.xoffset = x0;
            g.yoffset = y0;  // made relative to the line's top below
            g.originX = -x0;
            g.originY = -y0;
            if (*p >= '0' && *p <= '9') {
                digitTop = firstDigit ? y0 : std::min(digitTop, y0);
                digitBottom = firstDigit ? y1 : std::max(digitBottom, y1);
                firstDigit = false;
            }
        }
        glyphs.push_back(g);
    }
    // The line box hugs the digits, so a label of digits is centred on its position.
    int base = -digitTop, lineHeight = digitBottom - digitTop;
    // Shelf-pack the cells.
    int x = 1, y = 1, shelf = 0;
    for (Glyph& g : glyphs) {
        if (g.w == 0) continue;
        // One empty column must remain at the right. On a 256 page a 24 wide cell still fits at x
        // = 231, but at 232 the sum is 257 and it opens a new shelf.
        if (x + g.w + 1 > f.pageWidth) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        // The gap of two pixels, here and between shelves, is what the spacing=2,2 field in the
        // .fnt declares; change them together.
        x += g.w + 2;
        shelf = std::max(shelf, g.h);
    }
    int pageHeight = nextPow2(y + shelf + 1);
    auto page = std::make_unique<Canvas>(f.pageWidth, pageHeight);
    for (const Glyph& g : glyphs) {
        if (g.w == 0) continue;
        cairo_t* cr = page->cr();
        cairo_save(cr);
        // The clip keeps a glyph's paint inside its own cell, so nothing bleeds into a
        // neighbour's.
        cairo_rectangle(cr, g.x, g.y, g.w, g.h);
        cairo_clip(cr);
        char s[2] = {static_cast<char>(g.ch), 0};
        FontBook::apply(cr, f.face, f.size);
        double penX = g.x + g.originX, penY = g.y + g.originY;
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        TextStyle st;
        st.face = f.face;
        st.size = f.size;
        st.fill = f.fill;
        st.fillBottom = f.fillBottom;
        st.outline = f.outline;
        st.outlineWidth = f.outlineWidth;
        st.shadow = pal::ink.withAlpha(0.4);
        st.shadowDy = f.shadowDy;
        // The point passed is the centre of the ink box, rebuilt from the pen position, because
        // the text is placed by its centre and not by its baseline.
        Paint::text(cr, s, penX + e.x_bearing + e.width / 2, penY + e.y_bearing + e.height / 2, st);
        cairo_restore(cr);
    }
    std::vector<BitmapFont::Glyph> out;
    for (Glyph& g : glyphs) {
        // Moves the offset from the baseline to the line's top. If the highest digit starts at
        // -27, base is 27: that digit gets 0 and a comma starting at -9 gets 18.
        if (g.w) g.yoffset += base;
        // The copy keeps only the base part of the glyph; the pen position was needed for painting
        // alone.
        out.push_back(g);
    }
    return std::make_unique<BitmapFont>(f.name, lineHeight, base, std::move(page), std::move(out));
}

bool writeFont(const FontLook& f, const std::filesystem::path& dir) {
    std::unique_ptr<BitmapFont> font = buildFont(f);
    std::string pageName = std::string(f.name) + ".png";
    if (!font->page().writePng((dir / pageName).string())) return false;
    std::string fnt;
    // Holds one record at a time, since each is appended to fnt at once. snprintf cuts anything
    // longer than 255 characters, so mind this when adding fields.
    char line[256];
    std::snprintf(
        line, sizeof line,
        "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=2,2 outline=%d\n",
        f.name, static_cast<int>(f.size), static_cast<int>(f.outlineWidth));
    fnt += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=4 "
                  "greenChnl=4 blueChnl=4\n",
                  font->lineHeight(), font->base(), font->page().width(), font->page().height());
    fnt += line;
    std::snprintf(line, sizeof line, "page id=0 file=\"%s\"\n", pageName.c_str());
    fnt += line;
    std::snprintf(line, sizeof line, "chars count=%zu\n", font->glyphs().size());
    fnt += line;
    for (const BitmapFont::Glyph& g : font->glyphs()) {
        std::snprintf(
            line, sizeof line,
            "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
            g.ch, g.x, g.y, g.w, g.h, g.xoffset, g.w ? g.yoffset : 0, g.xadvance);
        fnt += line;
    }
    std::filesystem::path fntPath = dir / (std::string(f.name) + ".fnt");
    FILE* out = std::fopen(fntPath.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "content: cannot write %s\n", fntPath.c_str());
        return false;
    }
    bool ok = std::fwrite(fnt.data(), 1, fnt.size(), out) == fnt.size();
    // fclose stands first so the file is closed even after a short write, and its result counts
    // because buffered data may fail only there.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) std::fprintf(stderr, "content: cannot write %s\n", fntPath.c_str());
    return ok;
}

}  // namespace

// buildFont reads this byte by byte, so it must stay plain ASCII; its order is also the order of
// cells and char records.
const char* BitmapFontWriter::charset() {
    return " 0123456789+-x/:%.,!?ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

std::unique_ptr<BitmapFont> BitmapFontWriter::build(const std::string& name) {
    for (const FontLook& f : kFonts)
        if (name == f.name) return buildFont(f);
    return nullptr;
}

bool BitmapFontWriter::writeAll(const std::string& outDir) {
    std::filesystem::path dir = std::filesystem::path(outDir) / "fonts";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    // The call comes before && ok, so one failed font does not stop the rest.
    for (const FontLook& f : kFonts) ok = writeFont(f, dir) && ok;
    return ok;
}

}  // namespace content

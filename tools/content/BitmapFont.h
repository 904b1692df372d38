// One bitmap font in memory: its page picture and glyph metrics (BMFont terms), able to draw a label the
// way the game's labels lay glyphs out, for the review pictures.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace content {

class BitmapFont {
public:
    struct Glyph {
        unsigned char ch = 0;
        int x = 0, y = 0, w = 0, h = 0;  // cell on the page
        int xoffset = 0, yoffset = 0;    // yoffset from the top of the line
        int xadvance = 0;
    };

    BitmapFont(std::string name, int lineHeight, int base, std::unique_ptr<Canvas> page,
               std::vector<Glyph> glyphs)
        : name_(std::move(name)),
          lineHeight_(lineHeight),
          base_(base),
          page_(std::move(page)),
          glyphs_(std::move(glyphs)) {}

    const std::string& name() const { return name_; }
    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    const Canvas& page() const { return *page_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }

    // Draws a one-line label whose box (advances wide, one line high) is centred at (cx, cy).
    void draw(cairo_t* cr, const std::string& text, double cx, double cy, double scale = 1) const;

private:
    const Glyph* find(unsigned char ch) const;

    std::string name_;
    int lineHeight_, base_;
    std::unique_ptr<Canvas> page_;
    std::vector<Glyph> glyphs_;
};

}  // namespace content

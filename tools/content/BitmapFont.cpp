// One bitmap font in memory, able to draw a label the way the game's labels lay glyphs out.
#include "BitmapFont.h"

namespace content {

// Looks glyphs up by character and paints a centred line of text from the page picture; draw
// measures first and paints second, and both passes skip characters without a glyph, so the width
// matches what is drawn.
const BitmapFont::Glyph* BitmapFont::find(unsigned char ch) const {
    for (const Glyph& g : glyphs_)
        if (g.ch == ch) return &g;
    return nullptr;
}

void BitmapFont::draw(cairo_t* cr, const std::string& text, double cx, double cy, double scale) const {
    double width = 0;
    for (char c : text)
        if (const Glyph* g = find(static_cast<unsigned char>(c))) width += g->xadvance;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Advances of 10 and 20 start the pen at -15.
    double pen = -width / 2, top = -lineHeight_ / 2.0;
    for (char c : text) {
        const Glyph* g = find(static_cast<unsigned char>(c));
        if (!g) continue;
        if (g->w > 0) {
            double x = pen + g->xoffset, y = top + g->yoffset;
            cairo_save(cr);
            cairo_rectangle(cr, x, y, g->w, g->h);
            cairo_clip(cr);
            // Shifts the page so the glyph's cell lands at (x, y); the clip hides its neighbours.
            cairo_set_source_surface(cr, page_->surface(), x - g->x, y - g->y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        pen += g->xadvance;
    }
    cairo_restore(cr);
}

}  // namespace content

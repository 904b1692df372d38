// One review sheet with every image, scaled, on a checkerboard and labelled with its path.
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace content {

namespace {
// Collects shrunken copies of pictures and lays them out in rows on one sheet of fixed width. add
// scales at once, so the caller's canvas is not needed afterwards; write first computes every
// place, because the sheet's height must be known before it can be created, and then paints in the
// same order.
constexpr int kSheetWidth = 2000;
constexpr int kGap = 14;
constexpr int kLabel = 16;
}  // namespace

void ContactSheet::add(const std::string& path, const Canvas& image) {
    // A tiny picture still gets one pixel: 8 wide at scale 0.05 rounds to 0 and is raised to 1.
    int w = std::max(1, static_cast<int>(std::lround(image.width() * scale_)));
    int h = std::max(1, static_cast<int>(std::lround(image.height() * scale_)));
    auto scaled = std::make_unique<Canvas>(w, h);
    cairo_t* cr = scaled->cr();
    // Uses the rounded size and not scale_, so the picture fills its canvas exactly.
    cairo_scale(cr, static_cast<double>(w) / image.width(), static_cast<double>(h) / image.height());
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    std::string label = path;
    if (label.rfind("images/", 0) == 0) label = label.substr(7);
    items_.push_back({label, std::move(scaled)});
}

bool ContactSheet::write(const std::string& file) const {
    // Shelf layout in the given order.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, shelf = 0;
    for (const Item& it : items_) {
        // A narrow picture still reserves 90 pixels, the width its label may take.
        int w = std::max(it.image->width(), 90), h = it.image->height() + kLabel;
        // The x > kGap test keeps a picture wider than the sheet on the row it opens, instead of
        // leaving an empty row above it.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        shelf = std::max(shelf, h);
    }
    int height = y + shelf + kGap;
    Canvas sheet(kSheetWidth, height);
    cairo_t* cr = sheet.cr();
    Paint::color(cr, hex(0x9aa3b5));
    cairo_paint(cr);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        int px = places[i].x, py = places[i].y, w = it.image->width(), h = it.image->height();
        // Checkerboard under the picture shows its transparent parts.
        for (int cy = 0; cy < h; cy += 8)
            for (int cx = 0; cx < w; cx += 8) {
                cairo_rectangle(cr, px + cx, py + cy, std::min(8, w - cx), std::min(8, h - cy));
                // Squares alternate by the parity of column plus row: (8, 0) gives 1, (8, 8) gives
                // 2 and so the first shade again.
                Paint::fill(cr, ((cx + cy) / 8) % 2 ? hex(0xd4d8e0) : hex(0xbfc5d0));
            }
        cairo_set_source_surface(cr, it.image->surface(), px, py);
        cairo_paint(cr);
        TextStyle t;
        t.face = Face::Regular;
        t.size = 11;
        t.fill = pal::ink;
        t.maxWidth = std::max(w, 90);
        Paint::text(cr, it.label, px + std::max(w, 90) / 2.0, py + h + kLabel / 2.0 + 1, t);
    }
    return sheet.writePng(file);
}

}  // namespace content

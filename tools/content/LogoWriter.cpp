// The title "Vantorra" in all its forms: logo skeleton and atlas, home page sign and ribbon, app icon.
#include "LogoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Paint.h"

namespace content {

namespace {

// Draws the title art and writes the skeleton and atlas text that animate it. Both sides of the
// logo rest on layout(): atlasPage paints into its regions, while writeAll turns a second,
// identical result into JSON and atlas text, so picture and text agree only while both use the
// same constants and font. The other painters, handed to the registry by registerImages, work
// straight on their canvas and share just letter(), plate() and the colour table. Nothing is kept
// between calls, so painting and writing may happen in either order.
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kTitle = "Vantorra";
// Both the measuring in layout() and the painting in atlasPage use this size; if they differed,
// the ink would no longer fit its regions.
constexpr double kAtlasLetterSize = 84;
constexpr int kAtlasWidth = 512, kAtlasHeight = 256;

// One colour per letter, like a stack of bright blocks.
const Color kLetterColors[] = {pal::coral, pal::orange, pal::gold,   pal::green,
                               pal::sky,   pal::blue,   pal::purple, pal::pink};

// The outline grows with the letter: 84 gives 7.14 units, which layout() also counts into its
// padding.
double outlineFor(double size) {
    return size * 0.085;
}

// A chunky title letter with its ink centred at (cx, cy).
void letter(cairo_t* cr, char ch, double cx, double cy, double size, const Color& c) {
    // Two shades of one colour make Paint::text fill with a vertical gradient, light at the top.
    // Outline and shadow scale with size, so a letter keeps its look in the atlas, on the sign and
    // on the icon.
    TextStyle t;
    t.size = size;
    t.fill = c.shade(1.25);
    t.fillBottom = c.shade(0.92);
    t.outline = pal::ink;
    t.outlineWidth = outlineFor(size);
    t.shadow = pal::ink.withAlpha(0.45);
    t.shadowDy = size * 0.07;
    char s[2] = {ch, 0};
    Paint::text(cr, s, cx, cy, t);
}

// A rectangle of the atlas page in pixels, y down from the top left. The name is also the
// attachment name in the skeleton, so the two texts must spell it alike.
struct Region {
    std::string name;
    int x, y, w, h;
};

// The letters' ink boxes at the atlas size, and where each letter of the title sits (skeleton units, y up).
struct Layout {
    std::vector<Region> regions;  // "plate" first, then each distinct letter
    // One entry per letter of the title, repeats included, whereas regions holds each distinct
    // letter once. Vantorra gives eight placed letters but six letter regions, as r and a occur
    // twice.
    struct Placed {
        char ch;
        double x, y;
    };
    std::vector<Placed> letters;
    int plateW = 0, plateH = 0;
};

// Measures the title, centres it, then packs the plate and the distinct letters into the page in
// rows. The result depends only on constants and font metrics, which is what lets atlasPage and
// writeAll call it separately.
Layout layout() {
    Layout L;
    // The tiny canvas is never drawn on; it only supplies a cairo context for measuring, and has
    // to outlive the use of cr.
    Canvas probe(8, 8);
    cairo_t* cr = probe.cr();
    FontBook::apply(cr, Face::Bold, kAtlasLetterSize);
    // Room on each side of the ink for outline, shadow and 3 spare units: 7.14 + 5.88 + 3 = 16.02.
    double pad = outlineFor(kAtlasLetterSize) + kAtlasLetterSize * 0.07 + 3;
    // Letter positions along the baseline.
    double pen = 0;
    std::vector<std::pair<char, cairo_text_extents_t>> ext;
    for (const char* p = kTitle; *p; ++p) {
        char s[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        ext.push_back({*p, e});
        // Stores the centre of the ink, not the pen position. Cairo's y runs down and the
        // skeleton's up, hence the minus: a bearing of -60 with height 60 puts the centre 30 above
        // the baseline.
        L.letters.push_back({*p, pen + e.x_bearing + e.width / 2, -(e.y_bearing + e.height / 2)});
        // Taking 2 units off the advance sets the letters a little tighter than the font would.
        pen += e.x_advance - 2;
    }
    // The midpoint between the first and last letter centres becomes x = 0, so those two end up at
    // equal distances either side of the root bone.
    double mid = (L.letters.front().x + L.letters.back().x) / 2;
    for (auto& l : L.letters) l.x -= mid;
    L.plateW = static_cast<int>(std::ceil(L.letters.back().x - L.letters.front().x + 150));
    L.plateH = 132;
    L.regions.push_back({"plate", 2, 2, L.plateW, L.plateH});
    // Letters start below the plate: 2 + 132 + 4 units of gap = 138. The shelf variable holds the
    // tallest region of the current row and decides where the next row begins.
    int x = 2, y = L.plateH + 6, shelf = 0;
    for (const auto& [ch, e] : ext) {
        std::string name(1, ch);
        bool seen = false;
        // A repeated letter reuses the first one's region. The name "plate" can't collide, because
        // letter names are one character long.
        for (const Region& r : L.regions) seen = seen || r.name == name;
        if (seen) continue;
        int w = static_cast<int>(std::ceil(e.width + 2 * pad)),
            h = static_cast<int>(std::ceil(e.height + 2 * pad));
        // Starts a new row when the region and a 2-pixel margin would pass the right edge. The
        // 4-pixel gaps between regions keep linear filtering from picking up a neighbour's pixels.
        if (x + w + 2 > kAtlasWidth) {
            x = 2;
            y += shelf + 4;
            shelf = 0;
        }
        L.regions.push_back({name, x, y, w, h});
        x += w + 4;
        shelf = std::max(shelf, h);
    }
    // An overflow is only reported; the layout is still returned, and the callers go on with it.
    if (y + shelf > kAtlasHeight || L.plateW + 4 > kAtlasWidth)
        std::fprintf(stderr, "content: the logo atlas does not fit its %dx%d page\n", kAtlasWidth,
                     kAtlasHeight);
    return L;
}

// The index is a position in the title and wraps after the eighth colour.
Color colorOf(int index) {
    return kLetterColors[index % 8];
}

// The drop shadow and the body have the same size, with the shadow 6 units lower, so a 6-unit
// strip shows under the body. Edge stroke and shadow stay inside the given box, which matters on
// the atlas page, where this is drawn without a clip.
void plate(cairo_t* cr, double x, double y, double w, double h) {
    Paint::roundRect(cr, x + 4, y + 10, w - 8, h - 12, 30);
    Paint::fill(cr, pal::ink.withAlpha(0.25));
    Paint::roundRect(cr, x + 4, y + 4, w - 8, h - 12, 30);
    Paint::fillStroke(cr, pal::panelEdge, pal::ink, 5);
    Paint::roundRect(cr, x + 14, y + 14, w - 28, h - 32, 22);
    Paint::vgradient(cr, y, y + h, pal::panel, pal::cream.shade(0.96));
    cairo_fill(cr);
    for (double bx : {x + 28, x + w - 28}) {
        Paint::circle(cr, bx, y + h / 2 - 4, 6);
        Paint::fillStroke(cr, pal::goldDark, pal::ink, 2);
    }
}

void atlasPage(Canvas& c) {
    Layout L = layout();
    cairo_t* cr = c.cr();
    for (const Region& r : L.regions) {
        if (r.name == "plate") {
            plate(cr, r.x, r.y, r.w, r.h);
            continue;
        }
        int index = 0;
        // Finds the letter's first place in the title, which picks its colour. Both r's therefore
        // share the blue of index 5 in the atlas, while the hanging sign colours each position on
        // its own.
        for (int i = 0; kTitle[i]; ++i)
            if (kTitle[i] == r.name[0]) {
                index = i;
                break;
            }
        cairo_save(cr);
        // The clip holds the ink to its region, and the restore below lifts it again before the
        // next letter.
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        double shadow = kAtlasLetterSize * 0.07;
        // Raising the letter by half the shadow centres letter and shadow together. Above the ink
        // 16.02 - 2.94 - 7.14 leaves 5.94 units, and below it 16.02 + 2.94 - 7.14 - 5.88 leaves
        // the same.
        letter(cr, r.name[0], r.x + r.w / 2.0, r.y + r.h / 2.0 - shadow / 2, kAtlasLetterSize,
               colorOf(index));
        cairo_restore(cr);
    }
}

// The home page's sign: it hangs on two ropes from above the screen (the top 130 units stay off-screen).
void hangingSign(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width();
    // Below the HUD's top row (music switch and purse) on the home page.
    double top = 212, bottom = 386;
    // Each rope is three strokes over one line: a wide dark one for the outline, the rope colour,
    // then darker dashes as the twist. Stroking consumes the path, so it is built anew each time.
    // The ropes come before the plate, which hides their lower ends.
    for (double x : {118.0, w - 118}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, top + 14);
        Paint::stroke(cr, pal::ink, 9);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, top + 14);
        Paint::stroke(cr, hex(0xc98a4a), 5);
        // Round caps lengthen each 3-unit dash by half the line width at both ends, so about 8 of
        // every 10 units look dark.
        double dash[] = {3, 7};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, top + 14);
        Paint::stroke(cr, hex(0x8a5a34), 5);
        // Dashes stay set on the context; without this reset the plate's outline would come out
        // dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    plate(cr, 12, top, w - 24, bottom - top);
    for (double x : {118.0, w - 118}) {
        Paint::circle(cr, x, top + 16, 9);
        Paint::fillStroke(cr, pal::goldDark, pal::ink, 3);
    }
    // Degrees, one for each letter of kTitle; the drawing loop indexes both together, so a change
    // of title length needs a change here.
    const double tilt[] = {-5, 4, -3, 5, -4, 3, -5, 4};
    // The biggest letters whose ink, outline included, stays inside the plate.
    double size = 112;
    std::vector<double> xs;
    // The first pass measures at 112 and, if the title is too wide, shrinks the size in
    // proportion. The second pass must then refill xs, since the old centres belong to the bigger
    // letters. The parts that don't scale sum to 12 - 7 * 3 = -9, so the second width normally
    // lands just under the limit.
    for (int attempt = 0; attempt < 2; ++attempt) {
        xs.clear();
        double pen = 0, left = 0, right = 0;
        FontBook::apply(cr, Face::Bold, size);
        for (int i = 0; kTitle[i]; ++i) {
            char s[2] = {kTitle[i], 0};
            cairo_text_extents_t e;
            cairo_text_extents(cr, s, &e);
            xs.push_back(pen + e.x_bearing + e.width / 2);
            if (i == 0) left = pen + e.x_bearing;
            right = pen + e.x_bearing + e.width;
            pen += e.x_advance - 3;
        }
        // Ink from the first letter's left edge to the last one's right edge, plus an outline at
        // both ends and 12 units to spare for the tilt.
        double span = right - left + 2 * outlineFor(size) + 12;
        if (span <= w - 60) break;
        size *= (w - 60) / span;
    }
    double off = w / 2 - (xs.front() + xs.back()) / 2;
    for (int i = 0; kTitle[i]; ++i) {
        cairo_save(cr);
        // Letters are centred on their ink, so the tall V and t would reach lower than the rest.
        // With the plate from 212 to 386 they sit at 285 and the others at 297, which brings the
        // feet closer to one line.
        double cx = xs[i] + off,
               cy = (top + bottom) / 2 - 6 + (kTitle[i] == 'V' || kTitle[i] == 't' ? -8 : 4);
        // Moving the origin to the letter's centre first makes it tilt about itself instead of
        // about the canvas corner.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt[i] * kPi / 180);
        letter(cr, kTitle[i], 0, 0, size, colorOf(i));
        cairo_restore(cr);
    }
}

void subtitleRibbon(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Color base = hex(0x2ec4b6);
    for (int side = -1; side <= 1; side += 2) {
        // The tails run 30 units under the ribbon's body, which starts at 40 and is painted
        // afterwards, so their inner edges stay hidden. The fifth point, 16 units inward at mid
        // height, cuts the notch.
        double outer = side < 0 ? 4 : w - 4, inner = side < 0 ? 70 : w - 70;
        Paint::polygon(cr, {{outer, 30},
                            {inner, 30},
                            {inner, h - 6},
                            {outer, h - 6},
                            {outer + (side < 0 ? 16 : -16), (30 + h - 6) / 2.0}});
        Paint::fillStroke(cr, base.shade(0.7), pal::ink, 3.5);
    }
    Paint::roundRect(cr, 40, 12, w - 80, h - 30, 12);
    Paint::vgradient(cr, 12, h - 18, base.shade(1.2), base);
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 4);
    TextStyle t;
    t.size = 34;
    t.fill = pal::white;
    t.outline = pal::ink;
    t.outlineWidth = 3;
    t.shadow = pal::ink.withAlpha(0.35);
    t.shadowDy = 2;
    // The body is w - 80 wide, so this leaves 15 units at each end; longer text is shrunk by
    // Paint::text.
    t.maxWidth = w - 110;
    Paint::text(cr, "STACK TO THE SKY", w / 2, (12 + h - 18) / 2.0, t);
}

void appIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width();
    Paint::roundRect(cr, 0, 0, w, w, 110);
    Paint::vgradient(cr, 0, w, hex(0x74cdfc), hex(0xc9f0ff));
    cairo_fill(cr);
    // Clouds, grass and claw run to or past the rounded corners; the clip cuts them to the icon's
    // shape. The icon is treated as a square, with the width used for both sides.
    cairo_save(cr);
    Paint::roundRect(cr, 0, 0, w, w, 110);
    cairo_clip(cr);
    Paint::cloud(cr, 120, 150, 150, pal::white.withAlpha(0.9));
    Paint::cloud(cr, 400, 110, 120, pal::white.withAlpha(0.9));
    cairo_rectangle(cr, 0, w - 70, w, 70);
    Paint::fill(cr, hex(0x6fcf5a));
    // Three stacked blocks and one hanging from a claw.
    const Color blocks[] = {pal::coral, pal::gold, pal::sky, pal::green};
    // Blocks step up by 70, which is 62 of height plus the 8-unit outline, so neighbouring
    // outlines just meet. The fourth has a fixed y and shares x = 268 with the claw.
    const double xs[] = {256, 262, 250, 268}, ys[] = {w - 130, w - 200, w - 270, 150};
    for (int i = 0; i < 4; ++i) {
        Paint::roundRect(cr, xs[i] - 90, ys[i], 180, 62, 10);
        Paint::fillStroke(cr, blocks[i], pal::ink, 8);
        for (int k = -1; k <= 1; ++k) {
            Paint::roundRect(cr, xs[i] + k * 52 - 14, ys[i] + 16, 28, 30, 4);
            Paint::fillStroke(cr, hex(0xbfeaff), pal::ink, 4);
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 268, 0);
    cairo_line_to(cr, 268, 130);
    Paint::stroke(cr, pal::ink, 10);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 268, 128);
        // The arms stand 100 from the middle and the block reaches 90, so they pass just outside
        // it.
        cairo_line_to(cr, 268 + side * 100, 140);
        cairo_line_to(cr, 268 + side * 100, 190);
        Paint::stroke(cr, pal::ink, 14);
        cairo_new_path(cr);
        cairo_move_to(cr, 268, 128);
        cairo_line_to(cr, 268 + side * 100, 140);
        cairo_line_to(cr, 268 + side * 100, 190);
        Paint::stroke(cr, hex(0x9aa7b8), 7);
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted: inset by 4 with a line of 8, the border covers exactly the
    // outer 8 units, and radius 106 follows the 110 corner.
    Paint::roundRect(cr, 4, 4, w - 8, w - 8, 106);
    Paint::stroke(cr, pal::ink, 8);
    letter(cr, 'V', 110, 120, 150, pal::coral);
}

// Shortest text with at most three decimals: 1.55 gives "1.55" and 420 gives "420". Values that
// would round to nothing become plain zero, which avoids "-0". Stripping zeros is harmless to
// whole numbers because "%.3f" always writes a decimal point that stops it.
std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", std::abs(v) < 0.0005 ? 0.0 : v);
    std::string s = b;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Builds the skeleton by joining strings. Slots, skin entries and timelines refer to each other by
// the names plate and letterN, so a renamed one must change in every section. Each letter's entry
// starts with its own comma, so the entry before the loop must end without one.
std::string skeletonJson(const Layout& L) {
    auto regionOf = [&](const std::string& name) -> const Region& {
        for (const Region& r : L.regions)
            if (r.name == name) return r;
        // Falls back to the first region for an unknown name, so the list must not be empty;
        // layout() puts the plate there.
        return L.regions.front();
    };
    std::string j = "{\n";
    j += "\"skeleton\": {\"hash\": \"vantorra-logo\", \"spine\": \"3.6.53\", \"width\": " + num(L.plateW) +
         ", \"height\": " + num(L.plateH + 60) + "},\n";
    // Bones: the root, the plate, one per letter.
    j += "\"bones\": [\n";
    j += "  {\"name\": \"root\", \"x\": 0, \"y\": 0, \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1, "
         "\"length\": 0},\n";
    j += "  {\"name\": \"plate\", \"parent\": \"root\", \"x\": 0, \"y\": 0, \"rotation\": 0, \"scaleX\": 1, "
         "\"scaleY\": 1, \"length\": 0}";
    // Letters hang from the root and not from the plate, so the plate's pop-up scaling leaves them
    // alone while the root's pulse moves everything.
    for (size_t i = 0; i < L.letters.size(); ++i) {
        j += ",\n  {\"name\": \"letter" + std::to_string(i) +
             "\", \"parent\": \"root\", \"x\": " + num(L.letters[i].x) +
             ", \"y\": " + num(L.letters[i].y + 4) +
             ", \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1, \"length\": 0}";
    }
    j += "\n],\n";
    // Slots in drawing order: the plate under the letters.
    j += "\"slots\": [\n  {\"name\": \"plate\", \"bone\": \"plate\", \"attachment\": \"plate\", \"color\": "
         "\"ffffffff\"}";
    for (size_t i = 0; i < L.letters.size(); ++i)
        j += ",\n  {\"name\": \"letter" + std::to_string(i) + "\", \"bone\": \"letter" + std::to_string(i) +
             "\", \"attachment\": \"" + std::string(1, L.letters[i].ch) + "\", \"color\": \"ffffffff\"}";
    j += "\n],\n";
    // Region attachments, centred on their bones.
    j += "\"skins\": {\"default\": {\n";
    j += "  \"plate\": {\"plate\": {\"x\": 0, \"y\": 0, \"rotation\": 0, \"width\": " + num(L.plateW) +
         ", \"height\": " + num(L.plateH) + "}}";
    for (size_t i = 0; i < L.letters.size(); ++i) {
        const Region& r = regionOf(std::string(1, L.letters[i].ch));
        j += ",\n  \"letter" + std::to_string(i) + "\": {\"" + r.name +
             "\": {\"x\": 0, \"y\": 0, \"rotation\": 0, \"width\": " + num(r.w) +
             ", \"height\": " + num(r.h) + "}}";
    }
    j += "\n}},\n";
    // The animation: the plate pops up, the letters drop in one after another with a squash, then the whole
    // title gives one happy pulse.
    j += "\"animations\": {\"logo\": {\n  \"bones\": {\n";
    j += "    \"plate\": {\"scale\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 0.25, \"x\": 1.12, "
         "\"y\": 1.12}, "
         "{\"time\": 0.4, \"x\": 0.96, \"y\": 0.96}, {\"time\": 0.5, \"x\": 1, \"y\": 1}]},\n";
    // The pulse waits until 1.55 because the last letter, index 7, starts at 0.98, lands at 1.2
    // and settles at 1.45.
    j +=
        "    \"root\": {\"scale\": [{\"time\": 0, \"x\": 1, \"y\": 1}, {\"time\": 1.55, \"x\": 1, \"y\": 1}, "
        "{\"time\": 1.72, \"x\": 1.1, \"y\": 1.1}, {\"time\": 1.86, \"x\": 0.97, \"y\": 0.97}, {\"time\": " +
        num(LogoWriter::kAnimationSeconds) + ", \"x\": 1, \"y\": 1}]}";
    for (size_t i = 0; i < L.letters.size(); ++i) {
        // Letter 0 falls from 0.35 to 0.57 and each later one starts 0.09 seconds after the one
        // before. The bounce, squash and tilt keys are all offsets from the landing time.
        double t0 = 0.35 + 0.09 * i, land = t0 + 0.22;
        double tilt = (i % 2 ? -8 : 8);
        j += ",\n    \"letter" + std::to_string(i) + "\": {";
        // Translation is relative to the bone's own place: 420 units above it until t0, down at
        // landing, a 22-unit hop, then rest at zero.
        j += "\"translate\": [{\"time\": 0, \"x\": 0, \"y\": 420, \"curve\": \"stepped\"}, {\"time\": " +
             num(t0) + ", \"x\": 0, \"y\": 420}, {\"time\": " + num(land) +
             ", \"x\": 0, \"y\": 0}, {\"time\": " + num(land + 0.1) +
             ", \"x\": 0, \"y\": 22}, {\"time\": " + num(land + 0.2) + ", \"x\": 0, \"y\": 0}], ";
        j += "\"scale\": [{\"time\": 0, \"x\": 1, \"y\": 1}, {\"time\": " + num(land) +
             ", \"x\": 1, \"y\": 1}, {\"time\": " + num(land + 0.05) +
             ", \"x\": 1.25, \"y\": 0.78}, {\"time\": " + num(land + 0.15) +
             ", \"x\": 0.92, \"y\": 1.1}, {\"time\": " + num(land + 0.25) + ", \"x\": 1, \"y\": 1}], ";
        j += "\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": " + num(land) +
             ", \"angle\": 0}, {\"time\": " + num(land + 0.08) + ", \"angle\": " + num(tilt) +
             "}, {\"time\": " + num(land + 0.2) + ", \"angle\": 0}]}";
    }
    j += "\n  },\n  \"slots\": {\n";
    j += "    \"plate\": {\"color\": [{\"time\": 0, \"color\": \"ffffff00\"}, {\"time\": 0.2, \"color\": "
         "\"ffffffff\"}]}";
    for (size_t i = 0; i < L.letters.size(); ++i) {
        // Has to match the start time in the bone loop above: the letter is invisible while it
        // waits overhead and fades in during the first 0.06 seconds of its fall.
        double t0 = 0.35 + 0.09 * i;
        j += ",\n    \"letter" + std::to_string(i) +
             "\": {\"color\": [{\"time\": 0, \"color\": \"ffffff00\", "
             "\"curve\": \"stepped\"}, {\"time\": " +
             num(t0) + ", \"color\": \"ffffff00\"}, {\"time\": " + num(t0 + 0.06) +
             ", \"color\": \"ffffffff\"}]}";
    }
    j += "\n  }\n}}\n}\n";
    return j;
}

// Describes the page that atlasPage paints: the first line must name the picture as registered,
// and the size must be the real page size. Regions are stored unrotated and untrimmed, so orig
// repeats size and the offset is zero.
std::string atlasText(const Layout& L) {
    std::string a = "logo5.png\nsize: " + std::to_string(kAtlasWidth) + "," + std::to_string(kAtlasHeight) +
                    "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Region& r : L.regions) {
        a += r.name + "\n  rotate: false\n  xy: " + std::to_string(r.x) + ", " + std::to_string(r.y) +
             "\n  size: " + std::to_string(r.w) + ", " + std::to_string(r.h) +
             "\n  orig: " + std::to_string(r.w) + ", " + std::to_string(r.h) +
             "\n  offset: 0, 0\n  index: -1\n";
    }
    return a;
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    // A failure here isn't checked by itself; if the folder is missing, opening the file fails and
    // is reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    FILE* out = std::fopen(file.c_str(), "wb");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered data may fail to reach the disk only at closing, so that result counts too. The
    // close stands first in the condition so that it also happens after a short write.
    if (out) ok = std::fclose(out) == 0 && ok;
    if (!ok) std::fprintf(stderr, "content: cannot write %s\n", file.c_str());
    return ok;
}

}  // namespace

// The paths are the keys of the catalogue. The atlas page has to lie beside logo5.atlas, which
// names it without a folder.
void LogoWriter::registerImages(ImageRegistry& reg) {
    reg.add("external/common/logo5.png", atlasPage);
    reg.add("images/logo_0.png", hangingSign);
    reg.add("images/logo_1.png", subtitleRibbon);
    reg.add("Vantorra.png", appIcon);
}

bool LogoWriter::writeAll(const std::string& outDir) {
    Layout L = layout();
    std::filesystem::path dir = std::filesystem::path(outDir) / "external/common";
    bool ok = writeText(dir / "logo5.json", skeletonJson(L));
    // The call comes before "&& ok", so the atlas is written even when the JSON failed, and either
    // failure makes the result false.
    return writeText(dir / "logo5.atlas", atlasText(L)) && ok;
}

}  // namespace content

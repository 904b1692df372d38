// Dialog and page pictures: word buttons, titles and panels of every screen, and the mini-game's parts.
#include "DialogPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "HudPainter.h"
#include "Icons.h"
#include "Paint.h"

namespace content {

namespace {

// Draws the words, buttons, ribbons, panels and mini-game parts of the dialogs, each as a function
// that fills one canvas. registerAll binds these painters to image paths; nothing is drawn until
// the registry's user calls a painter with a canvas of the listed size. Shared shapes such as
// wordButton and ribbon take their proportions from that canvas, while several panels use fixed
// pixel positions and so depend on the size they are given. Parts are painted back to front, and
// the text styles start from labelStyle, which callers then adjust.
constexpr double kPi = 3.14159265358979323846;

using IconFn = std::function<void(cairo_t*, double cx, double cy, double s)>;

// Outline and shadow grow with the text but have lower limits, which apply below size 25. Size 20
// gets an outline of 2 and a shadow of 1.5; size 50 gets 4 and 3.
TextStyle labelStyle(double size) {
    TextStyle t;
    t.size = size;
    t.fill = pal::white;
    t.outline = pal::ink;
    t.outlineWidth = std::max(2.0, size * 0.08);
    t.shadow = pal::ink.withAlpha(0.3);
    t.shadowDy = std::max(1.5, size * 0.06);
    return t;
}

// A word button: icon on the left (optional), the word centred in the rest.
void wordButton(Canvas& c, const Color& base, const std::string& word, const IconFn& icon = {},
                double textSize = 0) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::button(cr, 2, 2, w - 4, h - 4, base);
    // The content is centred on the face above the button's lower lip, not on the whole picture.
    // At a height of 100 the lip is 6.72 and cy is 47.64 instead of 50.
    double lip = std::max(4.0, (h - 4) * 0.07);
    double cy = (h - lip) / 2 + 1;
    double textLeft = 16;
    // An empty IconFn tests false, and then the word starts from 16. With an icon at height 100, s
    // is 52, the icon's centre lies at 49.2 and the word's area begins at 80.4.
    if (icon) {
        double s = h * 0.52;
        icon(cr, 18 + s * 0.6, cy, s);
        textLeft = 18 + s * 1.2;
    }
    TextStyle t = labelStyle(textSize > 0 ? textSize : h * 0.42);
    t.maxWidth = w - textLeft - 18;
    // Centres the word in the space right of the icon. In a picture 300 wide with textLeft at 80.4
    // the centre is 183.2; without an icon it is 151.
    Paint::text(cr, word, (textLeft + w - 14) / 2, cy, t);
}

// Paints the normal button in grey and then lays a translucent white sheet over it. The sheet has
// to come last so that it pales the icon and the word as well.
void disabledButton(Canvas& c, const std::string& word, const IconFn& icon = {}) {
    wordButton(c, pal::grey, word, icon);
    Paint::roundRect(c.cr(), 4, 4, c.width() - 8, c.height() - 8, 24);
    Paint::fill(c.cr(), pal::white.withAlpha(0.18));
}

// A banner with folded ends and a word on it, filling the picture.
void ribbon(Canvas& c, const Color& base, const std::string& word) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double bandTop = h * 0.14, bandBottom = h * 0.8, tail = w * 0.12;
    // Steps from -1 to 1 and so visits just the left and the right end.
    for (int side = -1; side <= 1; side += 2) {
        // The inner edge runs 14 pixels under the band, which is painted afterwards and hides the
        // joint.
        double outer = side < 0 ? 3 : w - 3, inner = side < 0 ? tail + 14 : w - tail - 14;
        double y0 = bandTop + h * 0.14, y1 = h - 4;
        // The fifth point sits at half height and 14 pixels inwards, which cuts the notch into the
        // ribbon's end.
        Paint::polygon(cr, {{outer, y0},
                            {inner, y0},
                            {inner, y1},
                            {outer, y1},
                            {outer + (side < 0 ? 14 : -14), (y0 + y1) / 2}});
        Paint::fillStroke(cr, base.shade(0.7), pal::ink, 3);
    }
    Paint::roundRect(cr, tail, bandTop, w - 2 * tail, bandBottom - bandTop, 10);
    Paint::vgradient(cr, bandTop, bandBottom, base.shade(1.2), base.shade(0.95));
    // Keeps the path after filling so the outline follows the same shape and lies on top of the
    // gradient.
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3.5);
    cairo_rectangle(cr, tail + 10, bandTop + 6, w - 2 * tail - 20, (bandBottom - bandTop) * 0.22);
    Paint::fill(cr, pal::white.withAlpha(0.22));
    TextStyle t = labelStyle((bandBottom - bandTop) * 0.62);
    t.maxWidth = w - 2 * tail - 28;
    Paint::text(cr, word, w / 2, (bandTop + bandBottom) / 2, t);
}

// A title word alone, big and outlined (for titles over the dark veil).
void titleWord(Canvas& c, const std::string& word, const Color& fill, const Color& fillBottom) {
    // Replaces the outline and shadow of labelStyle with shares of the picture's height, heavier
    // than on a button: at height 100 the text is 70, its outline 7 instead of 5.6 and its shadow
    // 6 instead of 4.2.
    TextStyle t = labelStyle(c.height() * 0.7);
    t.fill = fill;
    t.fillBottom = fillBottom;
    t.outlineWidth = c.height() * 0.07;
    t.shadowDy = c.height() * 0.06;
    t.maxWidth = c.width() - 12;
    Paint::text(c.cr(), word, c.width() / 2.0, c.height() / 2.0, t);
}

// These adapters give drawings with differing parameters the one shape that the button painters
// accept, fixing the colour where one is needed. The registered painters refer to them when they
// run, possibly on several threads at once, so they must not be reassigned later.
IconFn iconPlay = [](cairo_t* cr, double x, double y, double s) { Icons::play(cr, x, y, s, pal::white); };
IconFn iconReplay = [](cairo_t* cr, double x, double y, double s) { Icons::replay(cr, x, y, s, pal::white); };
IconFn iconHome = [](cairo_t* cr, double x, double y, double s) { Icons::home(cr, x, y, s, pal::white); };
IconFn iconVideo = [](cairo_t* cr, double x, double y, double s) { Icons::video(cr, x, y, s, pal::white); };
IconFn iconCoin = [](cairo_t* cr, double x, double y, double s) { Paint::coin(cr, x, y, s * 0.45); };
IconFn iconFb = [](cairo_t* cr, double x, double y, double s) { Icons::facebook(cr, x, y, s); };
IconFn iconTw = [](cairo_t* cr, double x, double y, double s) { Icons::twitter(cr, x, y, s); };
IconFn iconPerson = [](cairo_t* cr, double x, double y, double s) { Icons::person(cr, x, y, s, pal::white); };

// A get-coins row: icon, word, and the reward pill; done: the reward was taken (a tick instead);
// off: nothing to take now (neither).
void offerButton(Canvas& c, const Color& base, const std::string& word, const IconFn& icon,
                 const char* reward, bool done, bool off = false) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Both states without a reward to take turn the button grey; what appears at the right end
    // then tells them apart.
    Paint::button(cr, 2, 2, w - 4, h - 4, done || off ? pal::grey : base);
    double lip = std::max(4.0, (h - 4) * 0.07), cy = (h - lip) / 2 + 1;
    icon(cr, 52, cy, h * 0.55);
    TextStyle t = labelStyle(h * 0.36);
    // The word is centred at 170 with a width of up to 170, so it stays between 85 and 255. The
    // icon before it is centred at 52, and the pill is placed from the right edge.
    t.maxWidth = 170;
    Paint::text(cr, word, 170, cy, t);
    // done is tested first, so a taken reward shows its tick even if off is set too.
    if (done) {
        Icons::check(cr, w - 62, cy, h * 0.55, pal::green);
    } else if (!off) {
        Paint::roundRect(cr, w - 112, cy - 22, 92, 44, 22);
        Paint::fillStroke(cr, hex(0x1d3557, 0.85), pal::ink, 2.5);
        Paint::coin(cr, w - 92, cy, 15);
        TextStyle r = labelStyle(22);
        // The number may fill w - 80 to w - 24, which keeps it inside the pill's right end at w -
        // 20.
        r.maxWidth = 56;
        Paint::text(cr, reward, w - 52, cy, r);
    }
}

void closeButton(Canvas& c) {
    // Only the width is used, here and for the cross, so the picture has to be at least as tall as
    // the round button. The cross sits at 0.46 of the width, slightly above the middle.
    HudPainter::roundButton(c.cr(), c.width(), pal::coral);
    Icons::cross(c.cr(), c.width() / 2.0, c.width() * 0.46, c.width() * 0.6, pal::white);
}

void squareIconButton(Canvas& c, const Color& base, const IconFn& icon) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::button(cr, 2, 2, w - 4, h - 4, base, 22);
    // The icon is raised to 0.45 of the height, since the button's lip takes up part of the
    // bottom.
    icon(cr, w / 2, h * 0.45, h * 0.56);
}

void optionCard(Canvas& c, const Color& base, const std::string& word, const IconFn& icon,
                const char* price) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::button(cr, 2, 2, w - 4, h - 4, base, 26);
    // Icon, word and price are stacked at 0.36, 0.63 and 0.8 of the height. The icon is sized by
    // the width, so a card much flatter than the present ones would let it run into the word.
    icon(cr, w / 2, h * 0.36, w * 0.5);
    TextStyle t = labelStyle(24);
    t.maxWidth = w - 24;
    Paint::text(cr, word, w / 2, h * 0.63, t);
    HudPainter::pricePill(cr, w / 2, h * 0.8, w - 50, 30, price);
}

void skipScale(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::roundRect(cr, 4, 4, w - 8, h - 8, 30);
    Paint::fillStroke(cr, pal::panelEdge, pal::ink, 4);
    // The track, cool at the bottom (5 floors) and hot at the top (15).
    double tx = w / 2 - 22, ty = 20, tw = 44, th = h - 40;
    Paint::roundRect(cr, tx, ty, tw, th, 22);
    // The gradient line runs from the track's bottom to its top, so stop 0 is the green lower end
    // and stop 1 the red upper end.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, ty + th, 0, ty);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.78, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.79, 0.24);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.36, 0.36);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here while the
    // source stays in use.
    cairo_pattern_destroy(p);
    Paint::stroke(cr, pal::ink, 3);
    // Ticks along the right edge, where the indicator runs.
    for (int i = 0; i <= 10; ++i) {
        // Eleven ticks mark ten equal steps from 7 pixels above the bottom to 7 below the top. At
        // a height of 400 they run from 393 up to 7, 38.6 apart, with tick 0 standing for 5 floors
        // and tick 10 for 15.
        double y = (h - 7) - i * (h - 14) / 10.0;
        cairo_new_path(cr);
        cairo_move_to(cr, w - 8, y);
        // Ticks 0, 5 and 10 are 22 pixels long and the others 12, which makes 5, 10 and 15 floors
        // stand out.
        cairo_line_to(cr, w - (i % 5 == 0 ? 30 : 20), y);
        Paint::stroke(cr, pal::ink, 3);
    }
    // The window where the number is written.
    Paint::circle(cr, w / 2, h / 2, 46);
    Paint::fillStroke(cr, pal::white, pal::ink, 4);
}

void indicatorArrow(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The arrow points left: its tip is at x = 4, the head widens until x = 30, and the shaft runs
    // on to the right edge.
    Paint::polygon(cr,
                   {{4, h / 2}, {30, 5}, {30, 14}, {w - 6, 14}, {w - 6, h - 14}, {30, h - 14}, {30, h - 5}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::vgradient(cr, 0, h, pal::white, pal::gold);
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3.5);
}

void overFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The panel goes first as the ground for the header, clouds and rule. These have fixed
    // heights, so a change of the picture's size calls for checking them by hand.
    Paint::panel(cr, 0, 0, w, h, 34);
    // The score sits on a sky-coloured header.
    Paint::roundRect(cr, 22, 22, w - 44, 150, 24);
    // The gradient ends match the header's own edges, 22 and 22 + 150 = 172.
    Paint::vgradient(cr, 22, 172, hex(0x7fd3ff), hex(0x3aa8f0));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 3);
    Paint::cloud(cr, 90, 166, 90, pal::white.withAlpha(0.5));
    Paint::cloud(cr, w - 100, 160, 110, pal::white.withAlpha(0.5));
    // A thin rule above the share row.
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 360);
    cairo_line_to(cr, w - 60, 360);
    Paint::stroke(cr, pal::panelEdge, 3);
}

void tileBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::roundRect(cr, 4, 4, w - 8, h - 8, 30);
    Paint::fillStroke(cr, hex(0x2f8fa8), pal::ink, 4);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) {
            // Cells are 142 apart and 213 is one and a half steps, so the centres lie at -213,
            // -71, 71 and 213 from the middle. With cells 130 wide this leaves gaps of 12, and the
            // outer edges reach 278 from the middle.
            double cx = w / 2 - 213 + 142 * col, cy = h / 2 - 213 + 142 * r;
            Paint::roundRect(cr, cx - 65, cy - 65, 130, 130, 18);
            Paint::fill(cr, hex(0x5bc0d8, 0.55));
        }
}

void numberTile(Canvas& c) {
    // Nearly white so the tile's tint shows its number's colour.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The darker shape ends at h - 1 and the face painted over it at h - 7, so 6 pixels remain
    // visible below as the tile's thickness.
    Paint::roundRect(cr, 3, 7, w - 6, h - 8, 20);
    Paint::fill(cr, hex(0xb9b9b9));
    Paint::roundRect(cr, 3, 3, w - 6, h - 10, 20);
    Paint::vgradient(cr, 0, h, hex(0xffffff), hex(0xe8e8e8));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, hex(0x8a8a8a), 3);
    Paint::roundRect(cr, 14, 10, w - 28, 16, 8);
    Paint::fill(cr, pal::white.withAlpha(0.7));
}

void scoreBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    double h = c.height();
    const char* labels[] = {"SCORE", "BEST"};
    for (int i = 0; i < 2; ++i) {
        // The boxes are centred at 99 and 299 and are 176 wide, covering 11 to 187 and 211 to 387.
        // These positions ignore the canvas width; only the height adapts.
        double cx = 99 + 200 * i;
        Paint::roundRect(cr, cx - 88, 6, 176, h - 12, 20);
        Paint::fillStroke(cr, i == 0 ? hex(0x2f8fa8) : hex(0xe0a030), pal::ink, 3.5);
        TextStyle t = labelStyle(20);
        t.fill = pal::white.withAlpha(0.9);
        // The caption stays near the top at y = 26, leaving the lower part of the box free.
        Paint::text(cr, labels[i], cx, 26, t);
    }
}

void aimPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // A corner radius of half the shape's height makes both ends fully round.
    Paint::roundRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
    Paint::fillStroke(cr, hex(0x1d5f73, 0.85), pal::ink, 3.5);
    TextStyle t = labelStyle(30);
    // Everything after the background has a fixed x: the caption at 78, the arrow from 262 to 318
    // and the coin at 362. Moving one means checking it against its neighbours.
    Paint::text(cr, "AIM", 78, h / 2, t);
    // tile (drawn by the game at x = w/2 - 75), an arrow, then the reward's coin before its label.
    Paint::polygon(cr, {{262, h / 2 - 10},
                        {292, h / 2 - 10},
                        {292, h / 2 - 20},
                        {318, h / 2},
                        {292, h / 2 + 20},
                        {292, h / 2 + 10},
                        {262, h / 2 + 10}});
    Paint::fillStroke(cr, pal::white, pal::ink, 2.5);
    Paint::coin(cr, 362, h / 2, 22);
}

void facePlaceholder(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::roundRect(cr, 2, 2, w - 4, h - 4, 14);
    Paint::vgradient(cr, 0, h, hex(0xbfe3ff), hex(0x86c5f5));
    cairo_fill(cr);
    // The clip holds the figure within the rounded card. The fill before it used up the path, so
    // the same rectangle has to be built again.
    cairo_save(cr);
    Paint::roundRect(cr, 2, 2, w - 4, h - 4, 14);
    cairo_clip(cr);
    Paint::circle(cr, w / 2, h * 0.4, w * 0.2);
    Paint::fill(cr, pal::white);
    // The centre lies just below the picture's bottom edge, so only the upper part of the circle
    // shows, as shoulders.
    Paint::circle(cr, w / 2, h * 1.02, w * 0.4);
    Paint::fill(cr, pal::white);
    cairo_restore(cr);
    // The border is drawn after the clip is lifted; inside it, the outer half of the line would be
    // cut off.
    Paint::roundRect(cr, 2, 2, w - 4, h - 4, 14);
    Paint::stroke(cr, pal::ink, 2.5);
}

void miniGameButton(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::button(cr, 2, 2, w - 4, h - 4, hex(0x53cde3), 26);
    const Color tiles[] = {hex(0xdbc58d), hex(0xe9bf4c), hex(0xe5728b), hex(0xc56cf3)};
    const char* nums[] = {"2", "4", "8", "16"};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the integer quotient the row. Tile 3 lands at x = 60,
        // y = 54, and with tiles 34 wide and steps of 38 the gap is 4.
        double x = 22 + (i % 2) * 38, y = 16 + (i / 2) * 38;
        Paint::roundRect(cr, x, y, 34, 34, 8);
        Paint::fillStroke(cr, tiles[i], pal::ink, 2.5);
        TextStyle t = labelStyle(18);
        t.outlineWidth = 2;
        t.shadowDy = 1;
        Paint::text(cr, nums[i], x + 17, y + 17, t);
    }
}

void rateStar(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    double w = c.width();
    // The glow goes under the star and is left out when off. The star's shape and position are the
    // same in both states, so swapping the pictures does not make it jump.
    if (on) Paint::glow(cr, w / 2, w / 2, w / 2, hex(0xfff0a0, 0.7));
    Paint::star(cr, w / 2, w / 2 + 2, w * 0.44, w * 0.2, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (on)
        Paint::vgradient(cr, 0, w, hex(0xfff1a0), pal::goldDark);
    else
        Paint::color(cr, hex(0xd7dbe3));
    cairo_fill_preserve(cr);
    Paint::stroke(cr, pal::ink, 4);
}

void lightRays(Canvas& c, const Color& col) {
    double w = c.width();
    // Glow and rays share one centre and radius taken from the width, so the same painter serves
    // light pictures of different sizes.
    Paint::glow(c.cr(), w / 2, w / 2, w / 2, col.withAlpha(0.55));
    Paint::rays(c.cr(), w / 2, w / 2, w / 2, 12, col);
}

void rewardText(Canvas& c, const char* text) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Paint::coin(cr, 26, h / 2, 18);
    TextStyle t = labelStyle(34);
    t.fill = pal::gold;
    t.fillBottom = pal::orange;
    // The text is centred between 48, right of the coin, and w - 2. At a width of 200 the centre
    // is 123 and the limit 148, so it stays within 49 to 197.
    t.maxWidth = w - 52;
    Paint::text(cr, text, (48 + w - 2) / 2, h / 2, t);
}

}  // namespace

// Only stores painters under their paths; the drawing happens later. A path added or renamed here
// needs the same entry in the size table, or ContentGenerator's catalogue check refuses to run.
void DialogPainter::registerAll(ImageRegistry& reg) {
    // Pause dialog.
    reg.add("images/btn_play_0.png", [](Canvas& c) { wordButton(c, pal::green, "PLAY", iconPlay); });
    reg.add("images/btn_replay_0.png", [](Canvas& c) { wordButton(c, pal::sky, "REPLAY", iconReplay); });
    reg.add("images/btn_main.png", [](Canvas& c) { wordButton(c, pal::orange, "HOME", iconHome); });
    reg.add("images/pause.png", [](Canvas& c) { ribbon(c, pal::purple, "PAUSED"); });
    // Continue dialog.
    reg.add("images/btn_video_0.png", [](Canvas& c) { wordButton(c, pal::purple, "FREE", iconVideo); });
    // Uses the same word and icon as its enabled twin, so the layout stays put when the game swaps
    // the two pictures.
    reg.add("images/btn_video_1.png", [](Canvas& c) { disabledButton(c, "FREE", iconVideo); });
    reg.add("images/btn_1000_0.png",
            [](Canvas& c) { wordButton(c, pal::gold.shade(0.95), "1000", iconCoin); });
    reg.add("images/btn_1000_1.png", [](Canvas& c) { disabledButton(c, "1000", iconCoin); });
    reg.add("images/continue.png", [](Canvas& c) { ribbon(c, pal::coral, "CONTINUE?"); });
    reg.add("images/btn_skip.png", [](Canvas& c) { wordButton(c, hex(0x8c9ab5), "SKIP"); });
    // Get-coins dialog.
    reg.add("images/stuffFrame.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width();
        // The panel starts 20 pixels down so that the gold title tab, painted afterwards from 0 to
        // 70, can stand out above it and cover its top edge.
        Paint::panel(cr, 0, 20, w, c.height() - 20, 34);
        Paint::roundRect(cr, 70, 0, w - 140, 70, 22);
        Paint::fillStroke(cr, pal::gold, pal::ink, 4);
        Paint::coin(cr, 120, 35, 20);
        TextStyle t = labelStyle(34);
        t.maxWidth = w - 250;
        // The title is shifted 22 to the right to make room for the coin at 120. In a picture 500
        // wide it may span 147 to 397, inside the tab's 70 to 430.
        Paint::text(cr, "FREE COINS", w / 2 + 22, 35, t);
    });
    reg.add("images/x.png", closeButton);
    reg.add("images/stuff_fb_0.png",
            [](Canvas& c) { offerButton(c, pal::facebook, "LIKE", iconFb, "500", false); });
    reg.add("images/stuff_fb_1.png",
            [](Canvas& c) { offerButton(c, pal::facebook, "LIKED", iconFb, "500", true); });
    reg.add("images/stuff_tw_0.png",
            [](Canvas& c) { offerButton(c, pal::twitter, "FOLLOW", iconTw, "500", false); });
    reg.add("images/stuff_tw_1.png",
            [](Canvas& c) { offerButton(c, pal::twitter, "FOLLOWED", iconTw, "500", true); });
    reg.add("images/stuff_video_0.png",
            [](Canvas& c) { offerButton(c, pal::purple, "WATCH", iconVideo, "300", false); });
    // With off set neither the tick nor the pill is drawn, so the "300" passed here never shows.
    reg.add("images/stuff_video_1.png",
            [](Canvas& c) { offerButton(c, pal::purple, "NO VIDEO", iconVideo, "300", false, true); });
    // Options panel.
    reg.add("images/frame.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width();
        // As in the coin dialog, the panel begins lower than the picture so the title tab, 56
        // high, can overlap its edge.
        Paint::panel(cr, 0, 22, w, c.height() - 22, 34);
        Paint::roundRect(cr, 110, 0, w - 220, 56, 20);
        Paint::fillStroke(cr, pal::sky, pal::ink, 4);
        TextStyle t = labelStyle(30);
        t.maxWidth = w - 250;
        Paint::text(cr, "BOOSTS", w / 2, 28, t);
    });
    reg.add("images/double.png", [](Canvas& c) {
        optionCard(
            c, pal::gold.shade(0.95), "COINS",
            [](cairo_t* cr, double x, double y, double s) {
                // Inside an option card s is half the card's width. The coin moves left and the
                // "x2" right of the icon's centre, and the text comes second so that it lies over
                // the coin.
                Paint::coin(cr, x - s * 0.18, y + s * 0.05, s * 0.36);
                TextStyle t = labelStyle(s * 0.52);
                t.fill = pal::white;
                Paint::text(cr, "x2", x + s * 0.38, y + s * 0.1, t);
            },
            "200");
    });
    reg.add("images/soon.png", [](Canvas& c) {
        optionCard(
            c, pal::green, "HEAD START",
            [](cairo_t* cr, double x, double y, double s) { Icons::rocket(cr, x, y, s * 1.05); }, "500");
    });
    // Floor-skip meter.
    reg.add("images/bar.png", skipScale);
    reg.add("images/indicator.png", indicatorArrow);
    reg.add("images/title.png", [](Canvas& c) { ribbon(c, pal::green, "TAP TO STOP!"); });
    // Game-over dialog.
    reg.add("images/over_frame.png", overFrame);
    reg.add("images/over_title.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width(), h = c.height();
        Paint::roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
        Paint::fillStroke(cr, pal::gold, pal::ink, 3);
        Icons::crown(cr, 34, h / 2, 30, 22, pal::white);
        TextStyle t = labelStyle(26);
        // Centred at 100 with a limit of 100, the word stays between 50 and 150, clear of the
        // crown at 34.
        t.maxWidth = 100;
        Paint::text(cr, "BEST", 100, h / 2, t);
    });
    reg.add("images/leaderboard.png", [](Canvas& c) {
        cairo_t* cr = c.cr();
        double w = c.width(), h = c.height();
        Paint::roundRect(cr, 3, 3, w - 6, h - 6, 24);
        Paint::fillStroke(cr, hex(0x1d3557, 0.9), pal::ink, 4);
        Paint::roundRect(cr, 10, 10, w - 20, h - 20, 18);
        Paint::stroke(cr, pal::white.withAlpha(0.35), 2);
    });
    reg.add("images/vedio_1.png", [](Canvas& c) { squareIconButton(c, pal::purple, iconVideo); });
    reg.add("images/share_1.png", [](Canvas& c) { squareIconButton(c, pal::twitter, iconTw); });
    reg.add("images/fbshare_1.png", [](Canvas& c) { squareIconButton(c, pal::facebook, iconFb); });
    reg.add("images/rank_1.png", [](Canvas& c) {
        squareIconButton(c, pal::gold.shade(0.95),
                         [](cairo_t* cr, double x, double y, double s) { Icons::podium(cr, x, y, s); });
    });
    reg.add("images/btn_invite.png", [](Canvas& c) { wordButton(c, pal::green, "INVITE"); });
    reg.add("images/loading.png", [](Canvas& c) {
        TextStyle t = labelStyle(26);
        t.maxWidth = c.width() - 6;
        Paint::text(c.cr(), "LOADING", c.width() / 2.0, c.height() / 2.0, t);
    });
    reg.add("images/loading_dot.png", [](Canvas& c) {
        Paint::circle(c.cr(), 7, 7, 5.5);
        Paint::fillStroke(c.cr(), pal::white, pal::ink, 2);
    });
    reg.add("images/meFrame.png", [](Canvas& c) {
        Paint::roundRect(c.cr(), 3, 3, c.width() - 6, c.height() - 6, 16);
        // A light ground: the player's name and score are drawn on it in dark brown.
        Paint::fillStroke(c.cr(), pal::cream.withAlpha(0.92), pal::gold, 4);
    });
    reg.add("images/fb_head.png", facePlaceholder);
    reg.add("images/crown.png", [](Canvas& c) {
        Icons::crown(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() - 6, c.height() - 4, hex(0xbfe6ff));
    });
    const Color medals[] = {pal::gold, hex(0xd5dbe6), hex(0xe3995c)};
    for (int i = 0; i < 3; ++i)
        reg.add("images/crown_" + std::to_string(i + 1) + ".png", [c0 = medals[i]](Canvas& c) {
            // The colour is copied into the painter because medals is local to registerAll and is
            // gone by the time the painter runs. The numbering in the path starts at 1, so
            // medals[0] belongs to crown_1.
            Icons::crown(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() - 6, c.height() - 4, c0);
        });
    // Facebook corner.
    reg.add("images/fb_lightX2.png", [](Canvas& c) { lightRays(c, hex(0xfff2a0)); });
    reg.add("images/fb_light.png", [](Canvas& c) { lightRays(c, hex(0xfff2a0)); });
    reg.add("images/fb_gift.png",
            [](Canvas& c) { Icons::gift(c.cr(), c.width() / 2.0, c.height() / 2.0 + 4, 92); });
    reg.add("images/fb_txConnect.png", [](Canvas& c) { rewardText(c, "+2000"); });
    reg.add("images/fb_txInvite.png", [](Canvas& c) { rewardText(c, "+50"); });
    reg.add("images/fb_title.png", [](Canvas& c) { wordButton(c, pal::facebook, "CONNECT", iconFb); });
    reg.add("images/fb_invite.png", [](Canvas& c) { wordButton(c, pal::facebook, "INVITE", iconFb); });
    reg.add("images/fb_connect.png", [](Canvas& c) { wordButton(c, pal::facebook, "CONNECT", iconFb); });
    // Rating prompt.
    reg.add("images/rate/rate_bg.png",
            [](Canvas& c) { Paint::panel(c.cr(), 0, 0, c.width(), c.height(), 36); });
    reg.add("images/rate/rate_close.png", closeButton);
    reg.add("images/rate/rate_starOff.png", [](Canvas& c) { rateStar(c, false); });
    reg.add("images/rate/rate_starOn.png", [](Canvas& c) { rateStar(c, true); });
    reg.add("images/rate/rate_text.png", [](Canvas& c) {
        TextStyle t = labelStyle(38);
        t.fill = pal::orange;
        t.maxWidth = c.width() - 10;
        Paint::text(c.cr(), "Enjoying Vantorra?", c.width() / 2.0, c.height() / 2.0, t);
    });
    reg.add("images/rate/rate_text2.png", [](Canvas& c) {
        TextStyle t = labelStyle(40);
        t.fill = pal::green;
        t.maxWidth = c.width() - 10;
        Paint::text(c.cr(), "Thank you!", c.width() / 2.0, c.height() / 2.0, t);
    });
    // Home page.
    reg.add("images/play_user_0.png", [](Canvas& c) { wordButton(c, pal::green, "PLAY", iconPerson); });
    reg.add("images/play_fb_0.png", [](Canvas& c) { wordButton(c, pal::facebook, "PLAY", iconFb); });
    reg.add("images/play_gs_0.png", [](Canvas& c) { wordButton(c, pal::orange, "GUEST", iconPlay); });
    reg.add("images/price_bg.png", [](Canvas& c) {
        Paint::roundRect(c.cr(), 3, 3, c.width() - 6, c.height() - 6, (c.height() - 6) / 2.0);
        Paint::fillStroke(c.cr(), hex(0x1d3557, 0.85), pal::white, 3);
    });
    reg.add("images/lock.png", [](Canvas& c) {
        Paint::glow(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0, hex(0xfff2a0, 0.6));
        Icons::lock(c.cr(), c.width() / 2.0, c.height() / 2.0 + 8, 104, pal::gold, hex(0xd5dbe6));
    });
    reg.add("images/btn_minigame.png", miniGameButton);
    reg.add("images/frame_head.png", [](Canvas& c) {
        double w = c.width();
        Paint::circle(c.cr(), w / 2, w / 2, w / 2 - 10);
        // The same circle is stroked twice, 18 wide in ink and then 11 wide in gold, which leaves
        // 3.5 pixels of ink on either side. The radius of w / 2 - 10 puts the outer edge at w / 2
        // - 1, just inside the picture.
        Paint::stroke(c.cr(), pal::ink, 18);
        Paint::circle(c.cr(), w / 2, w / 2, w / 2 - 10);
        Paint::stroke(c.cr(), pal::gold, 11);
        Paint::star(c.cr(), w / 2, 12, 12, 5, 5);
        Paint::fillStroke(c.cr(), pal::white, pal::ink, 2);
    });
    reg.add("images/frame_head_clip.png", [](Canvas& c) {
        // A plain white disc that reaches as far out as the ring of frame_head does when both have
        // the same width, one pixel short of the edge.
        Paint::circle(c.cr(), c.width() / 2.0, c.width() / 2.0, c.width() / 2.0 - 1);
        Paint::fill(c.cr(), pal::white);
    });
    reg.add("images/p_current.png", [](Canvas& c) {
        // Centre and radius are fixed numbers, so both page dots fit only the sizes listed for
        // them; the current page's dot is the larger one.
        Paint::circle(c.cr(), 13, 13, 10);
        Paint::fillStroke(c.cr(), pal::gold, pal::ink, 3);
    });
    reg.add("images/p_other.png", [](Canvas& c) {
        Paint::circle(c.cr(), 9, 9, 6.5);
        Paint::fillStroke(c.cr(), pal::white.withAlpha(0.85), pal::ink.withAlpha(0.6), 2);
    });
    // Number mini-game.
    reg.add("images/nl_bg.png", tileBoard);
    reg.add("images/nl_number.png", numberTile);
    reg.add("images/nl_crown.png", [](Canvas& c) {
        Icons::crown(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() - 8, c.height() - 8, pal::gold);
    });
    reg.add("images/nl_sb.png", scoreBoard);
    reg.add("images/nl_aim.png", aimPanel);
    reg.add("images/nl_over.png", [](Canvas& c) { titleWord(c, "GAME OVER", pal::white, hex(0xffd6a0)); });
    reg.add("images/btn_buildBack.png", [](Canvas& c) {
        // Same proportions as closeButton: a round button sized by the width, with its icon at
        // 0.46 of it.
        HudPainter::roundButton(c.cr(), c.width(), pal::orange);
        Icons::back(c.cr(), c.width() / 2.0, c.width() * 0.46, c.width() * 0.5, pal::white);
    });
    reg.add("images/btn_buildReplay.png", [](Canvas& c) {
        HudPainter::roundButton(c.cr(), c.width(), pal::green);
        Icons::replay(c.cr(), c.width() / 2.0, c.width() * 0.46, c.width() * 0.56, pal::white);
    });
}

}  // namespace content

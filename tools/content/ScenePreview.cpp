// Review pictures of the content in place, laid out the way the game's layouts put the pictures.
#include "ScenePreview.h"

#include <map>
#include <memory>

#include "BitmapFontWriter.h"
#include "ImageSizes.h"
#include "Paint.h"
#include "SoundLibrary.h"

namespace content {

namespace {

// The size of one screen in stage units. kH is also the step from one sky picture to the next, in
// towers() and skyColumns().
constexpr double kW = 640, kH = 1136;

// Places pictures by anchor in y-up coordinates on a cairo context, which is y-down, and keeps
// each picture it has painted.
class Stage {
public:
    // height is the distance from the context's top down to stage y = 0, in the units current when
    // drawing. The registry and the context are only referred to, so both must outlive the stage.
    Stage(const ImageRegistry& reg, cairo_t* cr, double height) : reg_(reg), cr_(cr), height_(height) {}

    // Draws a picture with its anchor at (x, y) in y-up stage coordinates.
    void put(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5, double scale = 1,
             bool flip = false, double alpha = 1) {
        // Fetched before cairo_save, and painted on its own canvas the first time it is asked for.
        const Canvas& c = image(name);
        cairo_save(cr_);
        // Only the position is turned over, not the picture. With a height of 1136, stage y = 130
        // lands 1006 below the top.
        cairo_translate(cr_, x, height_ - y);
        // A mirrored sprite keeps its box: only the picture inside it is mirrored.
        cairo_scale(cr_, flip ? -scale : scale, scale);
        // Shifts the picture so that its anchor falls on the origin. cairo starts a picture at its
        // top left, hence 1 - ay: with ay = 0 the shift is the full height and the picture stands
        // on the point. When mirrored, the horizontal share is swapped as well, so with ax = 1 the
        // box still ends at x.
        cairo_set_source_surface(cr_, c.surface(), -(flip ? 1 - ax : ax) * c.width(), -(1 - ay) * c.height());
        cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
    }
    // Looks the picture up by full path, painting it on first use. Names without a folder, and
    // those under rate/, belong to images/: gear.png becomes images/gear.png, while a path such as
    // external/effect/bar/spark.png is used as it is.
    const Canvas& image(const std::string& name) {
        std::string path =
            name.find('/') == std::string::npos || name.rfind("rate/", 0) == 0 ? "images/" + name : name;
        auto it = cache_.find(path);
        if (it != cache_.end()) return *it->second;
        const ImageSize* s = findImageSize(path);
        // A picture with no listed size becomes a single pixel, so the layout still has a width
        // and height to work with.
        auto canvas = std::make_unique<Canvas>(s ? s->width : 1, s ? s->height : 1);
        // Without a registered painter the canvas is left as created.
        if (const ImageRegistry::Entry* e = reg_.find(path)) e->paint(*canvas);
        // The map owns the canvas through a pointer, so references handed out earlier stay valid
        // as more pictures are added.
        return *(cache_[path] = std::move(canvas));
    }
    double w(const std::string& n) { return image(n).width(); }
    double h(const std::string& n) { return image(n).height(); }

private:
    const ImageRegistry& reg_;
    cairo_t* cr_;
    double height_;
    // Belongs to one stage, so each new stage paints its pictures afresh.
    std::map<std::string, std::unique_ptr<Canvas>> cache_;
};

// Gives the stage y of the centre of floor i, counted from 0. The first nine floors are 102 high,
// the tenth 122 and those above 119. On style 0, where base is 348, floor 0 is at 399, floor 8 at
// 1215, floor 9 at 1327 and floor 10 at 1447.5.
double floorY(int style, int i) {
    // 130 is where the callers stand the tower's base; the second number is the height from there
    // to the underside of floor 0.
    double base = 130 + (style == 0 ? 218 : 208);
    if (i <= 8) return base + 102 * i + 51;
    if (i == 9) return base + 979;
    // 1040 is the top of floor 9 above base, and 9.5 rather than 10 adds the half floor up to the
    // centre.
    return base + 1040 + 119 * (i - 9.5);
}

// Switches pictures at the same floors where floorY changes its spacing, so the two must be
// changed together.
std::string floorName(int style, int i) {
    return "house" + std::to_string(style) + (i <= 8 ? "_1.png" : i == 9 ? "_2.png" : "_3.png");
}

// A tower of 13 floors on each style's base, over its ground and the lower sky (1800 units shown).
void towers(const ImageRegistry& reg, cairo_t* cr) {
    // Columns start 660 apart, which leaves a strip of 20 between them. The clip keeps a picture
    // wider than 640, or the second sky that rises past 1800, inside its own column.
    for (int s = 0; s < 5; ++s) {
        cairo_save(cr);
        cairo_translate(cr, s * (kW + 20), 0);
        cairo_rectangle(cr, 0, 0, kW, 1800);
        cairo_clip(cr);
        Stage st(reg, cr, 1800);
        std::string p = "house" + std::to_string(s);
        // Painted back to front: both skies, the ground, the base, then the floors from the bottom
        // up.
        st.put(p + "_sky_0.png", 0, 0, 0, 0);
        st.put(p + "_sky_1.png", 0, kH, 0, 0);
        st.put(p + "_floor.png", 0, 0, 0, 0);
        st.put(p + "_0.png", kW / 2, 130, 0.5, 0);
        // Small fixed offsets make the stack look placed by hand, and the same on each run. There
        // is one for each of the 13 floors, so a taller tower needs more entries.
        const double jitter[] = {0, 3, -2, 4, -3, 1, 2, -4, 0, 1, -2, 3, 0};
        for (int i = 0; i < 13; ++i) st.put(floorName(s, i), kW / 2 + 9 + jitter[i], floorY(s, i));
        cairo_restore(cr);
    }
}

// The home page of style 0 on a 640 x 1136 screen, with the next (locked) style peeking in.
void homePage(const ImageRegistry& reg, cairo_t* cr) {
    // Things are placed mostly from the measured picture sizes, so a picture that changes size
    // moves its neighbours.
    Stage st(reg, cr, kH);
    st.put("house0_sky_0.png", 0, 0, 0, 0);
    st.put("house0_floor.png", 0, 0, 0, 0);
    st.put("house0_0.png", kW / 2, 130, 0.5, 0);
    // Its centre is at x = 760, beyond the right edge at 640, so only its left part can show.
    st.put("house1_4.png", kW / 2 + 440, 130, 0.5, 0);
    // Five dots 40 apart, from 240 to 400, are centred on 320. The current dot then covers the
    // first.
    for (int i = 0; i < 5; ++i) st.put("p_other.png", kW / 2 - 80 + 40 * i, 90);
    st.put("p_current.png", kW / 2 - 80, 90);
    double l0h = st.h("logo_0.png");
    // logo_0 reaches 130 above the screen, so its lower edge is at kH - (l0h - 130). logo_1 has
    // its top 20 above that edge, and is drawn first so that logo_0 covers the overlap.
    st.put("logo_1.png", kW / 2, kH - (l0h - 130) - (st.h("logo_1.png") / 2 - 20));
    st.put("logo_0.png", kW / 2, kH - l0h / 2 + 130);
    st.put("star.png", kW / 2 + st.w("logo_0.png") / 2 - 20, kH - l0h / 2 - 10);
    // Repeats the y given to logo_1 above; the buttons are stacked down from it, so keep the two
    // expressions equal.
    double lbY = kH - (l0h - 130) - (st.h("logo_1.png") / 2 - 20);
    // Half of each picture plus 70 leaves a gap of 70 between logo and button. The next button
    // follows in the same way with 50.
    double playY = lbY - (st.h("logo_1.png") / 2 + st.h("play_fb_0.png") / 2 + 70);
    st.put("play_fb_0.png", kW / 2, playY);
    double guestY = playY - (st.h("play_fb_0.png") / 2 + st.h("play_gs_0.png") / 2 + 50);
    st.put("play_gs_0.png", kW / 2, guestY);
    st.put("bird_.png", kW / 2 + st.w("play_fb_0.png") / 2 - 25, playY + st.h("play_fb_0.png") / 2 + 15);
    // The light goes first to lie behind the button at the same point.
    st.put("fb_light.png", 110, kH / 2 - 50, 0.5, 0.5, 1.8);
    st.put("btn_minigame.png", 110, kH / 2 - 50);
    double wm = st.w("music_1.png");
    st.put("effect_1.png", wm / 2 + 15, kH - wm / 2 - 15);
    st.put("music_1.png", 1.5 * wm + 30, kH - wm / 2 - 15);
    // The purse, right-aligned 20 from the edge.
    double k = 0.6, w0 = st.w("coinFrame_0.png"), w1 = st.w("coinFrame_1.png"), w2 = st.w("coinFrame_2.png");
    double right = kW - 20, y = kH - wm / 2 - 15;
    st.put("coinFrame_2.png", right - w2 / 2, y);
    cairo_save(cr);
    // The middle piece is stretched only sideways, which put() cannot do, as it scales both axes
    // alike. Its centre lies half its stretched width left of the end piece, so the edges meet
    // exactly.
    cairo_translate(cr, right - w2 - k * w1 / 2, kH - y);
    cairo_scale(cr, k, 1);
    // These offsets are in the scaled space: -w1 / 2 comes out as -k * w1 / 2 on the screen.
    cairo_set_source_surface(cr, st.image("coinFrame_1.png").surface(), -w1 / 2,
                             -st.h("coinFrame_1.png") / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    st.put("coinFrame_0.png", right - w2 - k * w1 - w0 / 2, y);
    st.put("coinAdd.png", right - w2 - k * w1 - w0 / 2, y);
    st.put("coinNum_0.png", right - w2 / 2, y);
    st.put("leaf_right.png", kW - 160, 900);
    st.put("leaf_left.png", 170, 760);
    // The lock panel of the locked style, as it shows when that style is selected.
    st.put("price_bg.png", kW / 2 + 440, 400);
}

// A game in progress on style 2, with the HUD and a perfect tag.
void gameScreen(const ImageRegistry& reg, cairo_t* cr) {
    Stage st(reg, cr, kH);
    st.put("house2_sky_0.png", 0, 0, 0, 0);
    st.put("house2_floor.png", 0, 0, 0, 0);
    st.put("house2_0.png", kW / 2, 130, 0.5, 0);
    // The top floor is 3 further right than the two below, at x = 332; the smoke that follows uses
    // the same centre, written as kW / 2 + 12.
    for (int i = 0; i < 3; ++i) st.put(floorName(2, i), kW / 2 + 9 + (i == 2 ? 3 : 0), floorY(2, i));
    st.put("smoke.png", kW / 2 + 12 - 204 / 2 + 204 / 5.0, floorY(2, 2) - 50, 1, 0.5);
    st.put("smoke.png", kW / 2 + 12 + 204 / 2 - 204 / 5.0, floorY(2, 2) - 50, 1, 0.5, 1, true);
    // The crane mid-pass: top-right corner at (x, h + 98 + F(3)) in the scrolled layer; here unscrolled by
    // 306.
    double h0 = st.h("clip_0.png"), h1 = st.h("clip_1.png"), W = st.w("clip_0.png") + 150, H = h0 + h1 - 124;
    // Half of W is added here and taken off again through x0, so the crane is centred on x = 420
    // whatever its width.
    double right = 420 + W / 2, top = kH + 98 + 40;
    // y0 + b works out as top - h0 + 102, the lower edge of clip_0, and the gear and both arms are
    // placed from it.
    double x0 = right - W, y0 = top - H, b = H - h0 + 102;
    st.put("gear.png", x0 + W / 2, y0 + b + 90);
    // The left arm ends at x = 410 and its mirrored twin starts at 430, with their tops 22 above
    // the lower edge of clip_0.
    st.put("clip_1.png", x0 + W / 2 - 10, y0 + b + 22, 1, 1);
    st.put("clip_1.png", x0 + W / 2 + 10, y0 + b + 22, 0, 1, 1, true);
    st.put("clip_0.png", x0 + W / 2, y0 + H - h0 / 2 + 102);
    st.put("house2_1.png", x0 + W / 2, y0 + 10);
    // HUD.
    double wp = st.w("puase_1.png"), wb = st.w("tag_bar_frame.png"), y = kH - st.h("music_1.png") / 2 - 15;
    st.put("puase_1.png", wp / 2 + 15, y);
    st.put("tag_bar_frame.png", wp + 30 + wb / 2, y);
    // The bar's filling is drawn whole and clipped to the left 60 percent of the frame's width, so
    // its picture is cut rather than squeezed. The restore has to come before the purse, which
    // lies outside the clip.
    cairo_save(cr);
    cairo_rectangle(cr, wp + 30, 0, wb * 0.6, kH);
    cairo_clip(cr);
    st.put("tag_bar_above.png", wp + 30 + wb / 2, y);
    cairo_restore(cr);
    double w0 = st.w("coinFrame_0.png"), w1 = st.w("coinFrame_1.png"), w2 = st.w("coinFrame_2.png"), k = 0.6;
    double r = kW - 20;
    st.put("coinFrame_2.png", r - w2 / 2, y);
    // The same sideways stretch as for the purse in homePage.
    cairo_save(cr);
    cairo_translate(cr, r - w2 - k * w1 / 2, kH - y);
    cairo_scale(cr, k, 1);
    cairo_set_source_surface(cr, st.image("coinFrame_1.png").surface(), -w1 / 2,
                             -st.h("coinFrame_1.png") / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    st.put("coinFrame_0.png", r - w2 - k * w1 - w0 / 2, y);
    st.put("coinAdd.png", r - w2 - k * w1 - w0 / 2, y);
    st.put("coinNum_0.png", r - w2 / 2, y);
    st.put("dot.png", r - (w0 + k * w1 + w2) + 8, y + 13);
    // The width of 0.png serves as the column for each digit, so the number keeps its place
    // whatever digits it has. The units end 20 from the right edge, and the tens sit one column
    // further left.
    double dw = st.w("0.png"), dh = st.h("0.png"), sy = y - st.h("coinFrame_0.png") - 20;
    st.put("3.png", kW - 20 - dw / 2, sy - dh / 2);
    st.put("1.png", kW - 20 - 1.5 * dw, sy - dh / 2);
    double wa = st.w("btn_aim.png"), ha = st.h("btn_aim.png"), py = sy - ha - 30;
    for (const char* b : {"btn_aim.png", "btn_wing.png", "btn_firm.png", "btn_slow.png"}) {
        // py is the centre of a button; going down by its height plus 25 leaves 25 between
        // neighbours.
        st.put(b, kW - wa / 2 - 20, py);
        py -= ha + 25;
    }
    double tw = st.w("tagbg_point.png"), th = st.h("tagbg_point.png");
    st.put("tagbg_point.png", tw / 2 + 25, kH - th - 100);
    st.put("tagtx_point.png", tw / 2 + 25, kH - th - 100);
    st.put("tagbg_speed.png", tw / 2 + 25, kH - th - 100 - th - 50);
    st.put("tagtx_speed.png", tw / 2 + 25, kH - th - 100 - th - 50);
    st.put("slowx2.png", kW - 250, kH - 200);
    // Floor heights serve as marks here: the record is level with floor 5, at 899, and the head
    // with floor 7, at 1103.
    st.put("record.png", st.w("record.png") / 2 + 20, floorY(2, 5));
    st.put("headFrame.png", 90, floorY(2, 7));
    st.put("fb_head.png", 90 - 8.5, floorY(2, 7) + 2, 0.5, 0.5, 0.93);
    st.put("effect_hot_0.png", 120, 700);
    st.put("coin_2.png", 300, 640);
    st.put("coin_5.png", 360, 700);
}

// The whole sky column of each style, bottom to top, at a sixth of its size: the seams must not show.
void skyColumns(const ImageRegistry& reg, cairo_t* cr, double height) {
    // Nine pictures stand on each other in each column, with sky_7 used twice at the top.
    for (int s = 0; s < 5; ++s) {
        cairo_save(cr);
        cairo_translate(cr, s * 120, 0);
        cairo_scale(cr, 1 / 6.0, 1 / 6.0);
        // After scaling by a sixth, the context is six times as high in its own units, so the
        // stage's height has to grow by the same factor: 1704 becomes 10224, or nine times kH.
        Stage st(reg, cr, height * 6);
        std::string p = "house" + std::to_string(s);
        const std::string column[] = {p + "_sky_0.png", p + "_sky_1.png", "sky_2.png",
                                      "sky_3.png",      "sky_4.png",      "sky_5.png",
                                      "sky_6.png",      "sky_7.png",      "sky_7.png"};
        double y = 0;
        for (const std::string& img : column) {
            st.put(img, 0, y, 0, 0);
            // The step is exactly one screen with no overlap, so any mismatch between neighbouring
            // pictures shows as a line.
            y += kH;
        }
        st.put(p + "_floor.png", 0, 0, 0, 0);
        cairo_restore(cr);
    }
}

void dim(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    // Black at about 59 percent opacity, so the game stays visible behind a dialog.
    Paint::fill(cr, hex(0x000000, 150 / 255.0));
}

// Bitmap-font labels centred at a y-up point.
void label(cairo_t* cr, const BitmapFont& f, const std::string& text, double x, double y, double scale = 1) {
    // Text doesn't go through Stage, so y is turned over here for a context one screen high.
    f.draw(cr, text, x, kH - y, scale);
}

// The game-over dialog as the result frame and friends panel lay it out (no host: connect offer).
void gameOver(const ImageRegistry& reg, cairo_t* cr) {
    // The game has to be drawn first and dimmed next, so that the dialog alone is at full
    // brightness.
    gameScreen(reg, cr);
    dim(cr);
    Stage st(reg, cr, kH);
    auto score = BitmapFontWriter::build("score"), best = BitmapFontWriter::build("best");
    double fw = st.w("over_frame.png"), fh = st.h("over_frame.png");
    double fx = kW / 2 - fw / 2, fy = kH - 100 - fh;  // the frame's bottom-left corner
    st.put("over_frame.png", kW / 2, kH - fh / 2 - 100);
    double th = st.h("over_title.png"), bh = best->lineHeight();
    label(cr, *score, "128", fx + fw / 2, fy + fh - 65);
    // From here each y is a centre measured up from the frame's lower edge, found from the one
    // before by taking off half of both heights and a gap. Changing one moves all that follow.
    double titleY = fh - 118 - 72 - th / 2 - 22;
    st.put("over_title.png", fx + fw / 2, fy + titleY);
    double bestY = titleY - th / 2 - bh / 2 - 22;
    label(cr, *best, "97", fx + fw / 2, fy + bestY);
    double rw = st.w("rank_1.png"), rh = st.h("rank_1.png");
    double rankY = bestY - bh / 2 - rh / 2 - 50;
    // The buttons at the sides are one button width plus 30 from the middle one.
    st.put("share_1.png", fx + fw / 2 - (rw + 30), fy + rankY);
    st.put("fbshare_1.png", fx + fw / 2 + (rw + 30), fy + rankY);
    st.put("rank_1.png", fx + fw / 2, fy + rankY);
    st.put("tag_get500.png", fx + fw / 2 + (rw + 30), fy + rankY - 35);
    st.put("tag_get500.png", fx + fw / 2 - (rw + 30), fy + rankY - 35);
    double ph = st.h("btn_play_0.png");
    st.put("btn_play_0.png", fx + fw / 2, fy + rankY - rh / 2 - ph / 2 - 30);
    st.put("tagbg_record.png", fx + fw - 40, fy + fh - 40);
    st.put("tagtx_record.png", fx + fw - 40, fy + fh - 40);
    double pw = st.w("leaderboard.png"), pH = st.h("leaderboard.png");
    // py is the panel's lower edge, chosen so that its top lies 25 below the frame.
    double px = kW / 2 - pw / 2, py = kH - fh - 100 - pH - 25;
    st.put("leaderboard.png", kW / 2, py + pH / 2);
    double lw = st.w("fb_lightX2.png");
    st.put("fb_lightX2.png", px + lw / 2, py + pH / 2 - 20);
    st.put("fb_gift.png", px + lw / 2, py + pH / 2 - 20);
    st.put("fb_txConnect.png", px + lw / 2, py + pH / 2 - 20);
    st.put("fb_title.png", px + lw + st.w("fb_title.png") / 2 - 5, py + pH / 2 - 20);
}

// The continue offer with both choices open, and the purse's count.
void continueOffer(const ImageRegistry& reg, cairo_t* cr) {
    gameScreen(reg, cr);
    dim(cr);
    Stage st(reg, cr, kH);
    // The two choices lie 85 above and below the middle of the screen, at 653 and 483; the title
    // and the skip button are placed from these same offsets.
    st.put("btn_video_0.png", kW / 2, kH / 2 + 85);
    st.put("btn_1000_0.png", kW / 2, kH / 2 - 85);
    st.put("continue.png", kW / 2, kH / 2 + 85 + 200);
    st.put("btn_skip.png", kW / 2, kH / 2 - 85 - 155);
    auto coin = BitmapFontWriter::build("coin");
    // y, k and the widths must match the purse drawn by gameScreen, or the count would slip off
    // its middle piece.
    double y = kH - st.h("music_1.png") / 2 - 15, k = 0.6, w2 = st.w("coinFrame_2.png"),
           w1 = st.w("coinFrame_1.png");
    label(cr, *coin, "1250", kW - 20 - w2 - k * w1 / 2 - 7, y);
}

// The number mini-game with a few tiles, the score board and the aim.
void miniGame(const ImageRegistry& reg, cairo_t* cr) {
    Stage st(reg, cr, kH);
    Paint::color(cr, hex(0x53cde3));
    // Fills everything the clip allows, so the caller has to clip to one screen first.
    cairo_paint(cr);
    st.put("nl_bg.png", kW / 2, kH / 2 - 100);
    auto num = BitmapFontWriter::build("minigame_num"), mg = BitmapFontWriter::build("minigame"),
         coin = BitmapFontWriter::build("coin");
    struct Tile {
        int row, col, n;
        uint32_t rgb;
    };
    const Tile tiles[] = {{0, 0, 2, 0xdbc58d},     {0, 1, 8, 0xe5728b},    {1, 1, 64, 0xf75454},
                          {2, 0, 512, 0x3ac320},   {2, 3, 2048, 0xe5c90c}, {3, 2, 8192, 0xd53ecd},
                          {3, 3, 16384, 0x000e3a}, {1, 3, 128, 0x8fc364}};
    // Stays valid through the loop although put() may add the crown to the cache meanwhile.
    const Canvas& tile = st.image("nl_number.png");
    for (const Tile& t : tiles) {
        // Tiles are 142 apart and centred on the board: columns at x = 107, 249, 391 and 533, and
        // rows from y = 681 down to 255, with row 0 at the top.
        double x = kW / 2 - 213 + 142 * t.col, y = kH / 2 - 100 + 213 - 142 * t.row;
        // The tile tinted in its number's colour, as the engine's sprite colour multiplies it.
        Canvas tinted(tile.width(), tile.height());
        cairo_set_source_surface(tinted.cr(), tile.surface(), 0, 0);
        cairo_paint(tinted.cr());
        // Multiplying turns white into the tile's colour and keeps black black, so the shading
        // survives. Using the tile itself as the mask leaves its transparent corners empty.
        cairo_set_operator(tinted.cr(), CAIRO_OPERATOR_MULTIPLY);
        Paint::color(tinted.cr(), hex(t.rgb));
        cairo_mask_surface(tinted.cr(), tile.surface(), 0, 0);
        cairo_set_source_surface(cr, tinted.surface(), x - tile.width() / 2.0, kH - y - tile.height() / 2.0);
        cairo_paint(cr);
        if (t.n < 16384)
            label(cr, *num, std::to_string(t.n), x, y);
        else
            st.put("nl_crown.png", x, y);
    }
    double topY = kH / 2 + 350, bw = st.w("btn_buildBack.png");
    st.put("nl_sb.png", kW / 2, topY);
    label(cr, *mg, "1284", kW / 2 - 95, topY - 10);
    label(cr, *mg, "30720", kW / 2 + 105, topY - 10);
    st.put("btn_buildReplay.png", kW / 2 + bw / 2 + 194 + 10, topY);
    st.put("btn_buildBack.png", kW / 2 - (bw / 2 + 194 + 10), topY);
    double aimY = kH / 2 + 245;
    st.put("nl_aim.png", kW / 2, aimY);
    st.put("nl_number.png", kW / 2 - 75, aimY, 0.5, 0.5, 0.4);
    label(cr, *num, "256", kW / 2 - 75, aimY, 0.4);
    // Adds up the advances of the three digits. Half the scaled width then moves the centre right,
    // so the text starts at kW / 2 + 135 however wide it is.
    double coinW = 0;
    for (char c : std::string("300"))
        for (const auto& g : coin->glyphs())
            if (g.ch == static_cast<unsigned char>(c)) coinW += g.xadvance;
    // The 0.9 in the position and the scale at the end must stay equal, or the left edge moves.
    label(cr, *coin, "300", kW / 2 + 135 + coinW * 0.9 / 2, aimY, 0.9);
}

}  // namespace

// Paints and writes each sheet in turn and returns true only if all succeeded. A trailing .png is
// taken off to form the other names: out.png gives out-home.png, and a name without that ending is
// used whole.
bool ScenePreview::write(const std::string& file) const {
    // FILE (the towers), and beside it FILE with "-home", "-game", "-dialogs", "-sky" and "-sounds".
    std::string stem = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0
                           ? file.substr(0, file.size() - 4)
                           : file;
    // Five screens with four gaps of 20 between them make 3280.
    Canvas sheet(static_cast<int>(5 * (kW + 20) - 20), 1800);
    cairo_t* cr = sheet.cr();
    Paint::color(cr, hex(0x9aa3b5));
    cairo_paint(cr);
    towers(registry_, cr);
    bool ok = sheet.writePng(file);
    Canvas home(static_cast<int>(kW), static_cast<int>(kH));
    homePage(registry_, home.cr());
    // The write stands before && so that it runs even when an earlier one failed; the same order
    // is used for the sheets below.
    ok = home.writePng(stem + "-home.png") && ok;
    Canvas game(static_cast<int>(kW), static_cast<int>(kH));
    gameScreen(registry_, game.cr());
    ok = game.writePng(stem + "-game.png") && ok;
    // Nine skies at a sixth of their size: 9 * 1136 / 6 = 1704.
    double skyHeight = 9 * kH / 6;
    Canvas sky(5 * 120, static_cast<int>(skyHeight));
    skyColumns(registry_, sky.cr(), skyHeight);
    ok = sky.writePng(stem + "-sky.png") && ok;
    // Three screens and two gaps of 20 make 1960; the fill below shows in the gaps.
    Canvas dialogs(static_cast<int>(3 * kW + 40), static_cast<int>(kH));
    cairo_t* dc = dialogs.cr();
    Paint::color(dc, hex(0x9aa3b5));
    cairo_paint(dc);
    void (*screens[])(const ImageRegistry&, cairo_t*) = {gameOver, continueOffer, miniGame};
    for (int i = 0; i < 3; ++i) {
        cairo_save(dc);
        cairo_translate(dc, i * (kW + 20), 0);
        // Each screen draws as if it were alone, so the clip keeps dimming, backgrounds and
        // oversized pictures out of its neighbours.
        cairo_rectangle(dc, 0, 0, kW, kH);
        cairo_clip(dc);
        screens[i](registry_, dc);
        cairo_restore(dc);
    }
    ok = dialogs.writePng(stem + "-dialogs.png") && ok;
    return SoundLibrary::waveformSheet(stem + "-sounds.png") && ok;
}

}  // namespace content

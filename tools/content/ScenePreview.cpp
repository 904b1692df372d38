// Review pictures of the content in place, laid out the way the game's layouts put the pictures.
#include "ScenePreview.h"

#include <map>
#include <memory>

#include "ImageSizes.h"
#include "Paint.h"
#include "SoundLibrary.h"

namespace content {

namespace {

constexpr double kW = 640, kH = 1136;

class Stage {
public:
    Stage(const ImageRegistry& reg, cairo_t* cr, double height) : reg_(reg), cr_(cr), height_(height) {}

    // Draws a picture with its anchor at (x, y) in y-up stage coordinates.
    void put(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5, double scale = 1,
             bool flip = false, double alpha = 1) {
        const Canvas& c = image(name);
        cairo_save(cr_);
        cairo_translate(cr_, x, height_ - y);
        // A mirrored sprite keeps its box: only the picture inside it is mirrored.
        cairo_scale(cr_, flip ? -scale : scale, scale);
        cairo_set_source_surface(cr_, c.surface(), -(flip ? 1 - ax : ax) * c.width(), -(1 - ay) * c.height());
        cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
    }
    const Canvas& image(const std::string& name) {
        std::string path =
            name.find('/') == std::string::npos || name.rfind("rate/", 0) == 0 ? "images/" + name : name;
        auto it = cache_.find(path);
        if (it != cache_.end()) return *it->second;
        const ImageSize* s = findImageSize(path);
        auto canvas = std::make_unique<Canvas>(s ? s->width : 1, s ? s->height : 1);
        if (const ImageRegistry::Entry* e = reg_.find(path)) e->paint(*canvas);
        return *(cache_[path] = std::move(canvas));
    }
    double w(const std::string& n) { return image(n).width(); }
    double h(const std::string& n) { return image(n).height(); }

private:
    const ImageRegistry& reg_;
    cairo_t* cr_;
    double height_;
    std::map<std::string, std::unique_ptr<Canvas>> cache_;
};

double floorY(int style, int i) {
    double base = 130 + (style == 0 ? 218 : 208);
    if (i <= 8) return base + 102 * i + 51;
    if (i == 9) return base + 979;
    return base + 1040 + 119 * (i - 9.5);
}

std::string floorName(int style, int i) {
    return "house" + std::to_string(style) + (i <= 8 ? "_1.png" : i == 9 ? "_2.png" : "_3.png");
}

// A tower of 13 floors on each style's base, over its ground and the lower sky (1800 units shown).
void towers(const ImageRegistry& reg, cairo_t* cr) {
    for (int s = 0; s < 5; ++s) {
        cairo_save(cr);
        cairo_translate(cr, s * (kW + 20), 0);
        cairo_rectangle(cr, 0, 0, kW, 1800);
        cairo_clip(cr);
        Stage st(reg, cr, 1800);
        std::string p = "house" + std::to_string(s);
        st.put(p + "_sky_0.png", 0, 0, 0, 0);
        st.put(p + "_sky_1.png", 0, kH, 0, 0);
        st.put(p + "_floor.png", 0, 0, 0, 0);
        st.put(p + "_0.png", kW / 2, 130, 0.5, 0);
        const double jitter[] = {0, 3, -2, 4, -3, 1, 2, -4, 0, 1, -2, 3, 0};
        for (int i = 0; i < 13; ++i) st.put(floorName(s, i), kW / 2 + 9 + jitter[i], floorY(s, i));
        cairo_restore(cr);
    }
}

// The home page of style 0 on a 640 x 1136 screen, with the next (locked) style peeking in.
void homePage(const ImageRegistry& reg, cairo_t* cr) {
    Stage st(reg, cr, kH);
    st.put("house0_sky_0.png", 0, 0, 0, 0);
    st.put("house0_floor.png", 0, 0, 0, 0);
    st.put("house0_0.png", kW / 2, 130, 0.5, 0);
    st.put("house1_4.png", kW / 2 + 440, 130, 0.5, 0);
    for (int i = 0; i < 5; ++i) st.put("p_other.png", kW / 2 - 80 + 40 * i, 90);
    st.put("p_current.png", kW / 2 - 80, 90);
    double l0h = st.h("logo_0.png");
    st.put("logo_1.png", kW / 2, kH - (l0h - 130) - (st.h("logo_1.png") / 2 - 20));
    st.put("logo_0.png", kW / 2, kH - l0h / 2 + 130);
    st.put("star.png", kW / 2 + st.w("logo_0.png") / 2 - 20, kH - l0h / 2 - 10);
    double lbY = kH - (l0h - 130) - (st.h("logo_1.png") / 2 - 20);
    double playY = lbY - (st.h("logo_1.png") / 2 + st.h("play_fb_0.png") / 2 + 70);
    st.put("play_fb_0.png", kW / 2, playY);
    double guestY = playY - (st.h("play_fb_0.png") / 2 + st.h("play_gs_0.png") / 2 + 50);
    st.put("play_gs_0.png", kW / 2, guestY);
    st.put("bird_.png", kW / 2 + st.w("play_fb_0.png") / 2 - 25, playY + st.h("play_fb_0.png") / 2 + 15);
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
    cairo_translate(cr, right - w2 - k * w1 / 2, kH - y);
    cairo_scale(cr, k, 1);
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
    for (int i = 0; i < 3; ++i) st.put(floorName(2, i), kW / 2 + 9 + (i == 2 ? 3 : 0), floorY(2, i));
    st.put("smoke.png", kW / 2 + 12 - 204 / 2 + 204 / 5.0, floorY(2, 2) - 50, 1, 0.5);
    st.put("smoke.png", kW / 2 + 12 + 204 / 2 - 204 / 5.0, floorY(2, 2) - 50, 1, 0.5, 1, true);
    // The crane mid-pass: top-right corner at (x, h + 98 + F(3)) in the scrolled layer; here unscrolled by
    // 306.
    double h0 = st.h("clip_0.png"), h1 = st.h("clip_1.png"), W = st.w("clip_0.png") + 150, H = h0 + h1 - 124;
    double right = 420 + W / 2, top = kH + 98 + 40;
    double x0 = right - W, y0 = top - H, b = H - h0 + 102;
    st.put("gear.png", x0 + W / 2, y0 + b + 90);
    st.put("clip_1.png", x0 + W / 2 - 10, y0 + b + 22, 1, 1);
    st.put("clip_1.png", x0 + W / 2 + 10, y0 + b + 22, 0, 1, 1, true);
    st.put("clip_0.png", x0 + W / 2, y0 + H - h0 / 2 + 102);
    st.put("house2_1.png", x0 + W / 2, y0 + 10);
    // HUD.
    double wp = st.w("puase_1.png"), wb = st.w("tag_bar_frame.png"), y = kH - st.h("music_1.png") / 2 - 15;
    st.put("puase_1.png", wp / 2 + 15, y);
    st.put("tag_bar_frame.png", wp + 30 + wb / 2, y);
    cairo_save(cr);
    cairo_rectangle(cr, wp + 30, 0, wb * 0.6, kH);
    cairo_clip(cr);
    st.put("tag_bar_above.png", wp + 30 + wb / 2, y);
    cairo_restore(cr);
    double w0 = st.w("coinFrame_0.png"), w1 = st.w("coinFrame_1.png"), w2 = st.w("coinFrame_2.png"), k = 0.6;
    double r = kW - 20;
    st.put("coinFrame_2.png", r - w2 / 2, y);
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
    double dw = st.w("0.png"), dh = st.h("0.png"), sy = y - st.h("coinFrame_0.png") - 20;
    st.put("3.png", kW - 20 - dw / 2, sy - dh / 2);
    st.put("1.png", kW - 20 - 1.5 * dw, sy - dh / 2);
    double wa = st.w("btn_aim.png"), ha = st.h("btn_aim.png"), py = sy - ha - 30;
    for (const char* b : {"btn_aim.png", "btn_wing.png", "btn_firm.png", "btn_slow.png"}) {
        st.put(b, kW - wa / 2 - 20, py);
        py -= ha + 25;
    }
    double tw = st.w("tagbg_point.png"), th = st.h("tagbg_point.png");
    st.put("tagbg_point.png", tw / 2 + 25, kH - th - 100);
    st.put("tagtx_point.png", tw / 2 + 25, kH - th - 100);
    st.put("tagbg_speed.png", tw / 2 + 25, kH - th - 100 - th - 50);
    st.put("tagtx_speed.png", tw / 2 + 25, kH - th - 100 - th - 50);
    st.put("slowx2.png", kW - 250, kH - 200);
    st.put("record.png", st.w("record.png") / 2 + 20, floorY(2, 5));
    st.put("headFrame.png", 90, floorY(2, 7));
    st.put("fb_head.png", 90 - 8.5, floorY(2, 7) + 2, 0.5, 0.5, 0.93);
    st.put("effect_hot_0.png", 120, 700);
    st.put("coin_2.png", 300, 640);
    st.put("coin_5.png", 360, 700);
}

// The whole sky column of each style, bottom to top, at a sixth of its size: the seams must not show.
void skyColumns(const ImageRegistry& reg, cairo_t* cr, double height) {
    for (int s = 0; s < 5; ++s) {
        cairo_save(cr);
        cairo_translate(cr, s * 120, 0);
        cairo_scale(cr, 1 / 6.0, 1 / 6.0);
        Stage st(reg, cr, height * 6);
        std::string p = "house" + std::to_string(s);
        const std::string column[] = {p + "_sky_0.png", p + "_sky_1.png", "sky_2.png",
                                      "sky_3.png",      "sky_4.png",      "sky_5.png",
                                      "sky_6.png",      "sky_7.png",      "sky_7.png"};
        double y = 0;
        for (const std::string& img : column) {
            st.put(img, 0, y, 0, 0);
            y += kH;
        }
        st.put(p + "_floor.png", 0, 0, 0, 0);
        cairo_restore(cr);
    }
}

}  // namespace

bool ScenePreview::write(const std::string& file) const {
    // FILE (the towers), and beside it FILE with "-home", "-game", "-sky" and "-sounds" before ".png".
    std::string stem = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0
                           ? file.substr(0, file.size() - 4)
                           : file;
    Canvas sheet(static_cast<int>(5 * (kW + 20) - 20), 1800);
    cairo_t* cr = sheet.cr();
    Paint::color(cr, hex(0x9aa3b5));
    cairo_paint(cr);
    towers(registry_, cr);
    bool ok = sheet.writePng(file);
    Canvas home(static_cast<int>(kW), static_cast<int>(kH));
    homePage(registry_, home.cr());
    ok = home.writePng(stem + "-home.png") && ok;
    Canvas game(static_cast<int>(kW), static_cast<int>(kH));
    gameScreen(registry_, game.cr());
    ok = game.writePng(stem + "-game.png") && ok;
    double skyHeight = 9 * kH / 6;
    Canvas sky(5 * 120, static_cast<int>(skyHeight));
    skyColumns(registry_, sky.cr(), skyHeight);
    ok = sky.writePng(stem + "-sky.png") && ok;
    return SoundLibrary::waveformSheet(stem + "-sounds.png") && ok;
}

}  // namespace content

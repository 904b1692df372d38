// An RGBA drawing surface backed by cairo, written out as an 8-bit RGBA PNG with no time stamps.
#include "Canvas.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace content {

// Owns a cairo image surface with its drawing context, and turns the pixels into a PNG. Painters
// draw through the context; code that touches pixels directly flushes first, walks the rows by
// stride, and marks the surface dirty after changing them, as silhouette does. writePng only
// reads, so it flushes and converts a copy. The context is released before the surface it draws
// on.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // The emptied source keeps null pointers, which its destructor skips, so the surface is freed
    // once.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

// Swapping leaves this canvas's former surface in other, whose destructor releases it; assigning a
// canvas to itself changes nothing.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

unsigned char* Canvas::data() const {
    return cairo_image_surface_get_data(surface_);
}
int Canvas::stride() const {
    return cairo_image_surface_get_stride(surface_);
}
void Canvas::flush() const {
    cairo_surface_flush(surface_);
}
void Canvas::markDirty() const {
    cairo_surface_mark_dirty(surface_);
}

void Canvas::silhouette(double brightness, double tintR, double tintG, double tintB) {
    flush();
    unsigned char* d = data();
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride());
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Weighted brightness of the premultiplied channels: 200, 100, 50 gives 124.5, and a
            // brightness of 0.5 makes it 62.25.
            double l = (0.3 * r + 0.59 * g + 0.11 * b) * brightness;
            auto ch = [&](double tint) {
                double v = l * tint;
                // A premultiplied channel may not exceed its alpha. The clamp also keeps the value
                // within 8 bits, so it cannot spill into the next channel when shifted.
                return static_cast<uint32_t>(v > a ? a : v);
            };
            row[x] = (a << 24) | (ch(tintR) << 16) | (ch(tintG) << 8) | ch(tintB);
        }
    }
    markDirty();
}

// Always RGBA with 8 bits per channel (cairo's own writer drops alpha from opaque pictures), and no time
// or text chunks, so the bytes depend on the pixels alone.
bool Canvas::writePng(const std::string& path) const {
    flush();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<unsigned char> rgba(static_cast<size_t>(width_) * height_ * 4);
    const unsigned char* d = data();
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(d + y * stride());
        unsigned char* o = rgba.data() + static_cast<size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Undoes the premultiplication, rounding to nearest, because PNG stores straight
            // alpha. A channel of 64 under alpha 128 gives (16320 + 64) / 128 = 128; alpha 0
            // yields 0 and avoids the division.
            auto un = [a](uint32_t c) { return a ? static_cast<unsigned char>((c * 255 + a / 2) / a) : 0; };
            o[4 * x + 0] = un((p >> 16) & 0xff);
            o[4 * x + 1] = un((p >> 8) & 0xff);
            o[4 * x + 2] = un(p & 0xff);
            o[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    std::vector<png_bytep> rows(height_);
    for (int y = 0; y < height_; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width_ * 4;
    // libpng reports errors by jumping back here with a non-zero value, which turns ok false and
    // skips the writing. The pixel and row buffers are built earlier so that the jump passes over
    // no constructors.
    bool ok = png && info && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    ok = std::fclose(out) == 0 && ok;
    if (!ok) std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace content

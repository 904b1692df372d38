// An RGBA drawing surface backed by cairo, written out as an 8-bit RGBA PNG with no time stamps.
#pragma once

#include <cairo.h>

#include <string>

namespace content {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Pixel access in cairo's premultiplied native-endian ARGB; call flush() before and markDirty() after.
    unsigned char* data() const;
    int stride() const;
    void flush() const;
    void markDirty() const;

    // Grey-scales and darkens the picture in place, keeping its alpha (locked previews).
    void silhouette(double brightness, double tintR, double tintG, double tintB);

    bool writePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace content

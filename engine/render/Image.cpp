/*
 * Keeps a picture as one flat byte array, four bytes a pixel, filled by a constructor or by
 * SdlImageCodec writing straight into the members.
 */
#include "engine/render/Image.h"

#include "engine/render/sdl/SdlImageCodec.h"

namespace vt {

// A negative size counts as 0 and gives an empty image.
Image::Image(int width, int height, const Color4B& fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r, pixels_[i + 1] = fill.g, pixels_[i + 2] = fill.b, pixels_[i + 3] = fill.a;
    }
}

// Starting from a new Image also clears the premultiplied flag, which would otherwise make
// premultiplyAlpha skip the new pixels. The second reset drops anything a failed decode left
// behind.
bool Image::loadFile(const std::string& path) {
    *this = Image();
    if (!SdlImageCodec::decodeFile(path, width_, height_, pixels_)) {
        *this = Image();
        return false;
    }
    return true;
}

bool Image::loadData(const unsigned char* data, size_t size) {
    *this = Image();
    if (!SdlImageCodec::decodeMemory(data, size, width_, height_, pixels_)) {
        *this = Image();
        return false;
    }
    return true;
}

bool Image::savePng(const std::string& path) const {
    return SdlImageCodec::savePng(path, width_, height_, pixels_);
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, (3, 2) is pixel 23 and starts at byte 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
}

void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        // Adding 127 rounds to the nearest value: 100 at alpha 129 is 13027 / 255 = 51, where
        // plain division would give 50.
        for (int c = 0; c < 3; ++c) pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
}

}  // namespace vt

// A picture in memory: RGBA, 8 bits a channel, rows from the top. Decoding and PNG writing go through the
// SDL_image backend; the pixels are what textures upload and what pixel tests read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace vt {

class Image {
public:
    Image() = default;
    // Filled with one colour.
    Image(int width, int height, const Color4B& fill = {0, 0, 0, 0});

    // Decodes a PNG (or any format SDL_image knows) from a file path or from bytes in memory. On failure
    // the image is left empty and false returned; the caller reports.
    bool loadFile(const std::string& path);
    bool loadData(const unsigned char* data, size_t size);
    // Writes the pixels as an 8-bit RGBA PNG.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // (0, 0) is the top-left pixel.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    // Colour channels multiplied by alpha, once; textures keep their pixels this way.
    bool isPremultiplied() const { return premultiplied_; }
    void premultiplyAlpha();
    void setPremultiplied(bool premultiplied) { premultiplied_ = premultiplied; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    bool premultiplied_ = false;
};

}  // namespace vt

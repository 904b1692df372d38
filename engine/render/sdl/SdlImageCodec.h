// Image decoding and PNG writing through SDL_image. The only place the render module touches SDL_image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class SdlImageCodec {
public:
    // PNG and JPEG only. A header claiming more than these is refused before anything is allocated (our
    // largest picture is 640 x 1136).
    static constexpr uint32_t kMaxSide = 8192;
    static constexpr uint64_t kMaxPixels = 16u << 20;
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // RGBA8 rows from the top, not premultiplied. False (with the reason in *error) when it cannot decode.
    static bool decodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                           std::string* error = nullptr);
    static bool decodeMemory(const unsigned char* data, size_t size, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string* error = nullptr);
    static bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                        std::string* error = nullptr);
};

}  // namespace vt

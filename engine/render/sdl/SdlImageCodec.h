// Image decoding and PNG writing through SDL_image. The only place the render module touches SDL_image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class SdlImageCodec {
public:
    // RGBA8 rows from the top, not premultiplied. False (with the reason in *error) when it cannot decode.
    static bool decodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                           std::string* error = nullptr);
    static bool decodeMemory(const unsigned char* data, size_t size, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string* error = nullptr);
    static bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                        std::string* error = nullptr);
};

}  // namespace vt

// Pictures (PNG and JPEG): the header's claimed size, read before anything is allocated, then the
// decoder. What decodes is never larger than the caps.
#include <cstdlib>
#include <vector>

#include "engine/render/sdl/SdlImageCodec.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vt::SdlImageCodec;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!SdlImageCodec::decodeMemory(data, size, width, height, rgba, &error)) return 0;
    if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) > SdlImageCodec::kMaxSide ||
        static_cast<uint32_t>(height) > SdlImageCodec::kMaxSide ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        std::abort();
    return 0;
}

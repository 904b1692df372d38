/*
 * Turns PNG and JPEG data into packed RGBA bytes and writes such bytes out as PNG, using
 * SDL_image. decodeFile reads a file up to a size limit and passes it to decodeMemory, which
 * checks the claimed dimensions and, for a PNG, the chunk layout before SDL_image sees the data.
 * toRgba then converts the decoded surface to one fixed byte layout. Failures return false, mostly
 * with a message when the caller passed an error string.
 */
#include "engine/render/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace vt {
namespace {
bool ensureInit() {
    // A function-local static, so the library is initialised on the first call only, even with
    // several threads.
    static bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    return ready;
}

// Reads up to four bytes, highest first: 01 02 gives 258.
uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// The size a PNG or JPEG header claims, read before anything is decoded. False when the bytes are
// neither or the header is cut short.
bool claimedSize(const unsigned char* data, size_t size, uint32_t& width, uint32_t& height) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8 byte signature, the chunk's length and type at 4 each, then width and
    // height at 4 each.
    if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        width = bigEndian(data + 16, 4);
        height = bigEndian(data + 20, 4);
        return true;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    // JPEG: segments up to the first start-of-frame, which holds the size.
    for (size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xFF) return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const uint32_t length = bigEndian(data + at + 2, 2);
        // C4, C8 and CC lie in the range but do not start a frame, so their segments are skipped
        // like others.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After marker and length (4 bytes) comes one precision byte, then height at 5 and
            // width at 7, ending at 9.
            if (at + 9 > size) return false;
            height = bigEndian(data + at + 5, 2);
            width = bigEndian(data + at + 7, 2);
            return true;
        }
        // The length includes its own two bytes, so less than 2 is damage. The step adds 2 for the
        // marker.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// Every chunk of a PNG lies inside the bytes, up to IEND. SDL_image hands libpng what a short read left
// in its buffer, so a chunk claiming megabytes past the end had it inflate garbage for most of a minute.
bool pngChunksFit(const unsigned char* data, size_t size, std::string& why) {
    for (size_t at = 8; at + 12 <= size;) {
        // A chunk is 4 bytes of length, 4 of type, the data and a 4 byte checksum, hence 12. A 13
        // byte IHDR at 8 puts the next chunk at 33. The 64-bit type keeps the sum from wrapping
        // where size_t is 32 bits.
        const uint64_t length = bigEndian(data + at, 4);
        if (length > 0x7FFFFFFFu || at + 12 + length > size) {
            why = "damaged PNG: a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    why = "damaged PNG: cut short before its end chunk";
    return false;
}

// Converts whatever SDL_image produced to tightly packed RGBA bytes and frees it.
bool toRgba(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error) {
    if (!surface) {
        if (error) *error = IMG_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
        if (error) *error = SDL_GetError();
        return false;
    }
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(converted);
    // Copied row by row because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(
            rgba.data() + static_cast<size_t>(y) * width * 4,
            static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
            static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}
}  // namespace

bool SdlImageCodec::decodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                               std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[1 << 16];
    size_t got;
    // Stops once the limit is passed, so a huge file costs at most one extra 64 KB chunk of
    // memory.
    while (bytes.size() <= kMaxFileBytes && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    if (bytes.size() > kMaxFileBytes) {
        if (error) *error = "the file is over 64 MB";
        return false;
    }
    return decodeMemory(bytes.data(), bytes.size(), width, height, rgba, error);
}

bool SdlImageCodec::decodeMemory(const unsigned char* data, size_t size, int& width, int& height,
                                 std::vector<uint8_t>& rgba, std::string* error) {
    ensureInit();
    uint32_t w = 0, h = 0;
    if (!claimedSize(data, size, w, h)) {
        if (error) *error = "not a PNG or JPEG image";
        return false;
    }
    // The product is taken in 64 bits, as two 32-bit sides could overflow.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || uint64_t(w) * h > kMaxPixels) {
        if (error)
            *error = "claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, over " +
                     std::to_string(kMaxSide) + " a side or " + std::to_string(kMaxPixels) + " in all";
        return false;
    }
    // SDL_RWFromConstMem takes the size as an int.
    if (size > static_cast<size_t>(INT32_MAX)) return false;
    std::string why;
    if (data[0] == 0x89 && !pngChunksFit(data, size, why)) {
        if (error) *error = why;
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The 1 makes IMG_Load_RW close rw, even on failure. A null surface is left for toRgba to
    // report.
    return toRgba(IMG_Load_RW(rw, 1), width, height, rgba, error);
}

bool SdlImageCodec::savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                            std::string* error) {
    ensureInit();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "empty image";
        return false;
    }
    // The surface borrows the caller's pixels without copying, so the cast is only for the
    // signature, and SDL_FreeSurface leaves the buffer alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0 && error) *error = IMG_GetError();
    return rc == 0;
}

}  // namespace vt

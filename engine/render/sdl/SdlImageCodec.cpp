#include "engine/render/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace vt {
namespace {
bool ensureInit() {
    static bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    return ready;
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
    ensureInit();
    return toRgba(IMG_Load(path.c_str()), width, height, rgba, error);
}

bool SdlImageCodec::decodeMemory(const unsigned char* data, size_t size, int& width, int& height,
                                 std::vector<uint8_t>& rgba, std::string* error) {
    ensureInit();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return toRgba(IMG_Load_RW(rw, 1), width, height, rgba, error);
}

bool SdlImageCodec::savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                            std::string* error) {
    ensureInit();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "empty image";
        return false;
    }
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

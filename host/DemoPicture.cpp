// Generated avatars and icons, and a minimal PNG encoder (stored deflate blocks: no zlib needed).
#include "host/DemoPicture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// CRC-32 as PNG uses it, one table lookup per byte. The inversions at start and end cancel out
// between calls, so passing an earlier result as crc continues the sum over further bytes. The
// nine characters 123456789 give 0xCBF43926.
uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        // Entry n is what eight shift-and-xor steps make of the byte n, low bit first. The table
        // is filled on the first call and kept.
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG fields and the zlib trailer need: 96 goes out as 00
// 00 00 60.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// type must point to at least four characters. The length field counts body alone, while the
// checksum covers type and body, so the two are joined before crc32 runs. IEND passes an empty
// body and still gets its length of 0 and a checksum.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    put32(png, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    put32(png, crc32(typed.data(), typed.size()));
}

// FNV-1a, for colours that follow from a seed.
uint32_t hash(const std::string& text) {
    uint32_t h = 2166136261u;
    // Taken as unsigned so that UTF-8 bytes from 0x80 up are not sign-extended into the upper
    // bits; the product wraps modulo 2^32.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// rgb is 0xRRGGBB and a row is size pixels wide. Nothing is range-checked here, so callers keep x
// and y within 0 to size - 1.
void setPixel(std::vector<uint8_t>& rgba, int size, int x, int y, uint32_t rgb, uint8_t alpha = 255) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = alpha;
}

}  // namespace

std::vector<uint8_t> DemoPicture::avatar(const std::string& seed, int size) {
    static const uint32_t kBackgrounds[] = {0x4F8FE6, 0xE67E4F, 0x59B36B, 0xB35FC2, 0xE6B84F, 0x4FC2B8};
    const uint32_t h = hash(seed);
    const uint32_t background = kBackgrounds[h % 6];
    const uint32_t skin = (h >> 8) % 2 ? 0xF6D2B0 : 0xC99A74;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c;
            const float dy = y + 0.5f - c;
            if (dx * dx + dy * dy > c * c) continue;  // round picture, transparent corners
            uint32_t colour = background;
            const float hy = dy + 0.15f * size;  // head above the middle
            // At size 96 this is a circle of radius 19.2 centred 14.4 pixels above the middle.
            if (dx * dx + hy * hy < 0.04f * size * size) colour = skin;
            const float sy = dy - 0.42f * size;  // shoulders at the bottom
            // At size 96 an ellipse centred 40.3 pixels below the middle, reaching 28.8 up and
            // about 36.4 to each side; the circle test above has already cut off what lies outside
            // the picture.
            if (dx * dx / 1.6f + sy * sy < 0.09f * size * size) colour = 0xFFFFFF;
            setPixel(rgba, size, x, y, colour);
        }
    }
    return rgba;
}

std::vector<uint8_t> DemoPicture::promoIcon(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        const float t = static_cast<float>(y) / size;
        const uint32_t sky =
            (static_cast<uint32_t>(80 + 100 * t) << 16) | (static_cast<uint32_t>(150 + 80 * t) << 8) | 240;
        for (int x = 0; x < size; ++x) setPixel(rgba, size, x, y, sky);
    }
    // Five floors, narrowing upwards.
    static const uint32_t kFloors[] = {0xC0504D, 0xE8A33C, 0x5AA469, 0x4F81BD, 0x8064A2};
    const int floorHeight = size / 8;
    for (int f = 0; f < 5; ++f) {
        // At size 120 a floor is 15 pixels high: the lowest has half = 37 + 10 = 47 and covers
        // rows 94 to 108, the top one has half = 7 + 10 = 17 and covers rows 34 to 48.
        const int half = size * (5 - f) / 16 + size / 12;
        const int bottom = size - size / 10 - f * floorHeight;
        for (int y = bottom - floorHeight + 1; y <= bottom; ++y) {
            for (int x = size / 2 - half; x < size / 2 + half; ++x) {
                if (x >= 0 && x < size && y >= 0 && y < size) setPixel(rgba, size, x, y, kFloors[f]);
            }
        }
    }
    return rgba;
}

bool DemoPicture::writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The row copies below rely on this exact size.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + static_cast<size_t>(y) * width * 4,
                   rgba.begin() + static_cast<size_t>(y + 1) * width * 4);
    }
    // zlib stream of stored blocks, each at most 65535 bytes.
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block's length field has 16 bits. A 200 x 200 picture has 200 * 801 = 160200 raw
    // bytes and goes out as blocks of 65535, 65535 and 29130.
    for (size_t at = 0; at < raw.size() || raw.empty();) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // The block header: the final-block flag, then the length low byte first, then its
        // complement in the same order.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
        if (last) break;
    }
    // Adler-32 over the raw rows, without the block headers.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a picture.
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the test so the file is closed even after a short write, and its
    // result counts because buffered bytes may fail only then.
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.c_str());
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

// Helpers for the content checks: where the generated tree is, reading files, and the headers of PNG and
// MP3 files read straight from their bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {

inline std::filesystem::path resourceRoot() {
    return std::filesystem::path(VT_BINARY_DIR) / "resources";
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a text file, without empty ones unless keepEmpty (for line numbers).
inline std::vector<std::string> readLines(const std::filesystem::path& p, bool keepEmpty = false) {
    std::vector<std::string> lines;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (keepEmpty || !line.empty()) lines.push_back(line);
    }
    return lines;
}

struct PngHeader {
    int width = 0, height = 0, bitDepth = 0, colorType = 0;
};

// The IHDR fields, or nothing when the file is not a PNG.
inline std::optional<PngHeader> readPngHeader(const std::filesystem::path& p) {
    std::string d = readFile(p);
    static const char kSig[] = "\x89PNG\r\n\x1a\n";
    if (d.size() < 29 || d.compare(0, 8, std::string(kSig, 8)) != 0 || d.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](size_t o) {
        return static_cast<int>((uint8_t(d[o]) << 24) | (uint8_t(d[o + 1]) << 16) | (uint8_t(d[o + 2]) << 8) |
                                uint8_t(d[o + 3]));
    };
    return PngHeader{be32(16), be32(20), uint8_t(d[24]), uint8_t(d[25])};
}

struct Mp3Info {
    int frames = 0;
    int sampleRate = 0;
    double seconds = 0;
};

// Walks the MPEG-1/2 layer III frames of a file (after an optional ID3v2 tag); nothing if a frame is broken.
inline std::optional<Mp3Info> readMp3(const std::filesystem::path& p) {
    std::string d = readFile(p);
    size_t pos = 0;
    if (d.size() >= 10 && d.compare(0, 3, "ID3") == 0)
        pos = 10 + ((uint8_t(d[6]) << 21) | (uint8_t(d[7]) << 14) | (uint8_t(d[8]) << 7) | uint8_t(d[9]));
    static const int kBitrates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kRates[] = {44100, 48000, 32000, 0};
    Mp3Info info;
    while (pos + 4 <= d.size()) {
        uint8_t b1 = d[pos], b2 = d[pos + 1], b3 = d[pos + 2];
        if (b1 != 0xff || (b2 & 0xe0) != 0xe0) return std::nullopt;
        int version = (b2 >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2
        int layer = (b2 >> 1) & 3;    // 1: layer III
        if (layer != 1 || (version != 3 && version != 2)) return std::nullopt;
        int bitrate = (version == 3 ? kBitrates1 : kBitrates2)[b3 >> 4] * 1000;
        int rate = kRates[(b3 >> 2) & 3] / (version == 3 ? 1 : 2);
        if (bitrate == 0 || rate == 0) return std::nullopt;
        int samples = version == 3 ? 1152 : 576;
        size_t length = static_cast<size_t>(samples / 8 * bitrate / rate + ((b3 >> 1) & 1));
        if (pos + length > d.size()) break;  // a short last frame is tolerated
        pos += length;
        ++info.frames;
        info.sampleRate = rate;
        info.seconds += static_cast<double>(samples) / rate;
    }
    if (info.frames == 0) return std::nullopt;
    return info;
}

}  // namespace content_test

// Encodes mono float samples into a constant-bit-rate MP3 file with LAME (no tags, so the bytes never vary).
#pragma once

#include <string>
#include <vector>

namespace content {

class Mp3Encoder {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate, int kbps);
};

}  // namespace content

// Breaking text into lines, shared by the bitmap-font and system-font labels: UTF-8 to code points, hard
// breaks at '\n', soft breaks at spaces when a line would grow past the maximum width (inside a word only
// when the word alone is too wide).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt {

class TextLayout {
public:
    struct Line {
        size_t begin = 0, end = 0;  // code point indices, end exclusive
    };
    // Malformed bytes become U+FFFD.
    static std::vector<uint32_t> decodeUtf8(const std::string& text);
    static std::string encodeUtf8(const std::vector<uint32_t>& codepoints, size_t begin, size_t end);
    // measure(begin, end) is the width of those code points on one line. maxWidth 0 wraps nothing.
    static std::vector<Line> wrap(const std::vector<uint32_t>& codepoints, float maxWidth,
                                  const std::function<float(size_t, size_t)>& measure);
};

}  // namespace vt

/*
 * Turns UTF-8 into code points, splits them into lines and turns ranges back into UTF-8. Lines are
 * index ranges into the decoded text, so wrap copies no characters and encodeUtf8 can take a
 * line's bounds directly. Widths come from the caller's measure function, which keeps the breaking
 * rules independent of the font.
 */
#include "engine/render/TextLayout.h"

namespace vt {

std::vector<uint32_t> TextLayout::decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte's high bits tell how many continuation bytes follow; −1 marks a byte that
        // can't start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is replaced byte by byte: a final E2 82 gives
        // two U+FFFD.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= n)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82
        // AC starts as 0x2, grows to 0x82 and ends as 0x20AC.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + static_cast<size_t>(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string TextLayout::encodeUtf8(const std::vector<uint32_t>& codepoints, size_t begin, size_t end) {
    std::string out;
    // An end past the last code point is cut to the size.
    for (size_t i = begin; i < end && i < codepoints.size(); ++i) {
        uint32_t cp = codepoints[i];
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::vector<TextLayout::Line> TextLayout::wrap(const std::vector<uint32_t>& cps, float maxWidth,
                                               const std::function<float(size_t, size_t)>& measure) {
    std::vector<Line> lines;
    size_t paragraph = 0, n = cps.size();
    while (true) {
        // Each pass handles one paragraph and adds at least one line, so empty text yields one
        // empty line and a trailing '\n' yields an empty last line.
        size_t end = paragraph;
        while (end < n && cps[end] != '\n') ++end;
        size_t start = paragraph;
        if (maxWidth > 0) {
            size_t i = start, lastSpace = SIZE_MAX;
            while (i < end) {
                if (cps[i] == ' ') lastSpace = i;
                // The i > start test lets a line keep one code point even when that alone is too
                // wide; without it the loop would cut empty lines forever.
                if (i > start && measure(start, i + 1) > maxWidth) {
                    // A space at the line's very start is no use as a break, since cutting there
                    // would leave an empty line.
                    bool atSpace = lastSpace != SIZE_MAX && lastSpace > start;
                    // With every code point 1 wide and a maximum of 4, "ab cd" overflows at 'd',
                    // cuts at the space and gives the ranges 0–2 and 3–5.
                    size_t cut = atSpace ? lastSpace : i;
                    lines.push_back({start, cut});
                    start = cut;
                    while (start < end && cps[start] == ' ') ++start;
                    // Measuring restarts at the new line's first code point, since whatever
                    // followed the cut now belongs to that line.
                    i = start;
                    lastSpace = SIZE_MAX;
                    continue;
                }
                ++i;
            }
        }
        lines.push_back({start, end});
        if (end >= n) break;
        paragraph = end + 1;
    }
    return lines;
}

}  // namespace vt

// Draws system-font text into an image through SDL_ttf: per line, runs of characters in the chosen font and,
// for characters it lacks, in the fallback font or else in any installed font that has them (CJK names), on
// one baseline. The only place that touches SDL_ttf.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace vt {

class TtfTextRasterizer {
public:
    struct Request {
        std::string text;
        std::string fontFile, fallbackFile;
        float fontSize = 12;  // design units
        float scale = 1;      // pixels per design unit in the image
        float maxLineWidth = 0;
        Size dimensions;     // zero: fit the text
        int hAlignment = 0;  // 0 left, 1 centre, 2 right
        int vAlignment = 0;  // 0 top, 1 centre, 2 bottom
    };
    struct Result {
        Image image;  // white text, alpha coverage; empty for empty text
        Size size;    // the label's box in design units
        int lines = 0;
        float lineHeight = 0;
    };
    // False when the font cannot be opened (reported once).
    static bool render(const Request& request, Result& result);
};

}  // namespace vt

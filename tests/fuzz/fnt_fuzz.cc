// Bitmap font descriptions (.fnt text).
#include "engine/render/BMFontConfiguration.h"
#include "fuzz/FuzzSetup.h"

// Parses the input as a font description and, only if that succeeds, looks up a glyph and a
// kerning pair.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vt::BMFontConfiguration font;
    std::string error;
    if (font.parse(fuzz::text(data, size), "fonts/", &error)) {
        font.findGlyph('A');
        font.getKerning('A', 'V');
    }
    return 0;
}

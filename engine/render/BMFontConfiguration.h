// An AngelCode BMFont in its text format (.fnt): line height, base, pages, glyphs and kerning pairs. Loaded
// once per file and shared by every label that uses it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace vt {

class BMFontConfiguration {
public:
    struct Glyph {
        Rect rect;  // pixels from the page's top-left corner
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // Through FileUtils; null (reported once) when the file is missing or not a BMFont text file. Page
    // paths are resolved next to the .fnt file.
    static std::shared_ptr<const BMFontConfiguration> load(const std::string& fntFile);
    // Forgets the loaded fonts (tests).
    static void purgeCache();

    // Parses the text of a .fnt file; page names are put after folder (which ends in '/' or is empty).
    // False for a file over 1 MB, more than 16 pages, a metric not finite or beyond a million, or an id
    // that is no code point.
    bool parse(const std::string& text, const std::string& folder, std::string* error);

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    const std::vector<std::string>& getPagePaths() const { return pages_; }
    // Null for a character the font does not have.
    const Glyph* findGlyph(uint32_t codepoint) const;
    float getKerning(uint32_t first, uint32_t second) const;
    size_t getGlyphCount() const { return glyphs_.size(); }

private:
    float lineHeight_ = 0, base_ = 0;
    std::vector<std::string> pages_;
    std::map<uint32_t, Glyph> glyphs_;
    std::map<uint64_t, float> kerning_;
};

}  // namespace vt

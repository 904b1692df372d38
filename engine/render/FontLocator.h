// Finds a font file for a family name through fontconfig ("arial" → an Arial-metric font such as Liberation
// Sans). A name that is itself a font file (a resource or a path) is used as it is.
#pragma once

#include <cstdint>
#include <string>

namespace vt {

class FontLocator {
public:
    // "" when fontconfig knows no font at all (reported once).
    static std::string find(const std::string& familyOrFile);
    // The font that fills in characters the chosen one lacks.
    static std::string fallback() { return find("DejaVu Sans"); }
    // For a character that neither has (a CJK name, say): an installed font that has it, "" when none.
    static std::string covering(uint32_t codepoint);
};

}  // namespace vt

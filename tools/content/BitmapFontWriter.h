// The game's bitmap fonts as AngelCode BMFont text files, each with one page picture beside it.
#pragma once

#include <memory>
#include <string>

#include "BitmapFont.h"

namespace content {

class BitmapFontWriter {
public:
    // Writes fonts/NAME.fnt and fonts/NAME.png for every font the game names.
    static bool writeAll(const std::string& outDir);
    // The characters every font covers: digits and the signs and letters the game writes.
    static const char* charset();
    // The font named name ("coin", "score" ...) in memory; null for an unknown name.
    static std::unique_ptr<BitmapFont> build(const std::string& name);
};

}  // namespace content

// The game's bitmap fonts as AngelCode BMFont text files, each with one page picture beside it.
#pragma once

#include <string>

namespace content {

class BitmapFontWriter {
public:
    // Writes fonts/NAME.fnt and fonts/NAME.png for every font the game names.
    static bool writeAll(const std::string& outDir);
    // The characters every font covers: digits and the signs and letters the game writes.
    static const char* charset();
};

}  // namespace content

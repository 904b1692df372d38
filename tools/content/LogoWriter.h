// The title "Vantorra" in all its forms: the loading scene's logo skeleton (JSON skeleton, text atlas and
// atlas page), the home page's hanging sign and ribbon, and the app icon.
#pragma once

#include <string>

#include "ImageRegistry.h"

namespace content {

class LogoWriter {
public:
    static constexpr double kAnimationSeconds = 2.0;
    static void registerImages(ImageRegistry& registry);
    // Writes external/common/logo5.json and logo5.atlas (the page picture comes through the registry).
    static bool writeAll(const std::string& outDir);
};

}  // namespace content

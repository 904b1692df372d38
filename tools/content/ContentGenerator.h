// Builds the whole content tree: every image of the size table through its painter, the bitmap fonts,
// particle files, the logo skeleton and the sounds; or lays the images out on one contact sheet.
#pragma once

#include <string>

#include "ImageRegistry.h"

namespace content {

class ContentGenerator {
public:
    ContentGenerator();

    // Writes everything under outDir; false (after saying why on stderr) when anything failed.
    bool generate(const std::string& outDir, unsigned threads);
    // Every image whose path contains filter, scaled by scale, on one labelled sheet.
    bool contactSheet(const std::string& file, const std::string& filter, double scale);
    // The pictures in place: towers of every style, the home page and a game screen.
    bool scenePreview(const std::string& file) const;
    // One catalogue image drawn at its own size and resampled to width x height (the app icon for
    // launchers that want other sizes); false when the path is not in the catalogue or the file fails.
    bool writeScaled(const std::string& path, int width, int height, const std::string& file) const;

private:
    bool checkCatalogue() const;
    bool writeImages(const std::string& outDir, unsigned threads) const;

    ImageRegistry registry_;
};

}  // namespace content

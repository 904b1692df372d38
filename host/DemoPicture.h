// Pictures the desktop demo host hands out as profile pictures and promotion icons: small generated PNG
// files, so the picture paths of the host protocol can be seen working without a network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DemoPicture {
public:
    // A size x size avatar whose colours follow from seed (the same seed always gives the same picture).
    static std::vector<uint8_t> avatar(const std::string& seed, int size);
    // A size x size promotion icon: a little tower on a sky gradient.
    static std::vector<uint8_t> promoIcon(int size);
    // Writes RGBA pixels (row by row, top first) as a PNG; false when the file cannot be written.
    static bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

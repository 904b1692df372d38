// One review sheet with every image, scaled, on a checkerboard and labelled with its path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace content {

class ContactSheet {
public:
    explicit ContactSheet(double scale) : scale_(scale) {}

    void add(const std::string& path, const Canvas& image);
    bool write(const std::string& file) const;

private:
    struct Item {
        std::string label;
        std::unique_ptr<Canvas> image;  // already scaled
    };
    double scale_;
    std::vector<Item> items_;
};

}  // namespace content

// The painters' catalogue: every picture of the content tree by its path, with the function that draws it.
#include "ImageRegistry.h"

#include <utility>

namespace content {

void ImageRegistry::add(std::string path, PaintFn paint) {
    entries_.push_back({std::move(path), std::move(paint)});
}

const ImageRegistry::Entry* ImageRegistry::find(const std::string& path) const {
    for (const Entry& e : entries_) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

}  // namespace content

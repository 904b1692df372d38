// The painters' catalogue: every picture of the content tree by its path, with the function that draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace content {

using PaintFn = std::function<void(Canvas&)>;

class ImageRegistry {
public:
    struct Entry {
        std::string path;
        PaintFn paint;
    };

    void add(std::string path, PaintFn paint);
    const Entry* find(const std::string& path) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace content

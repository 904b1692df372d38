// Review pictures of the content in place: each house style's tower over its ground and sky, the home
// page and a game in progress, laid out the way the game's layouts put the pictures.
#pragma once

#include <string>

#include "ImageRegistry.h"

namespace content {

class ScenePreview {
public:
    explicit ScenePreview(const ImageRegistry& registry) : registry_(registry) {}
    bool write(const std::string& file) const;

private:
    const ImageRegistry& registry_;
};

}  // namespace content

// Every generated game image in the texture cache under its resource key, as the loading scene leaves it.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/TextureCache.h"

namespace vt::testing {

inline void loadGameImages() {
    const std::filesystem::path root = std::filesystem::path(VT_BUILD_RESOURCES);
    TextureCache* cache = TextureCache::getInstance();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "images")) {
        if (entry.path().extension() != ".png") continue;
        const std::string key = std::filesystem::relative(entry.path(), root).generic_string();
        if (!cache->getTextureForKey(key)) cache->addImage(key);
    }
}

}  // namespace vt::testing

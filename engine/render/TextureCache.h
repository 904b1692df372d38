// Textures by key. The key is the path string as given ("images/gear.png"); a file is loaded once and every
// sprite gets the same texture. Removing an entry never frees a texture a sprite still shows: the sprite
// holds its own reference, and the next request for the key loads the file again. Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace vt {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every entry and the singleton (tests).
    static void destroyInstance();

    // Loads through FileUtils::fullPathForFilename on first use. Null when the file is missing (FileUtils
    // reports it) or cannot be decoded (reported once here).
    Texture2D* addImage(const std::string& path);
    // Decodes the file addImage(path) would read, without adding it: that call then only takes the pixels.
    // A page decodes while its frames have time to spare what a queue adds later. Nothing happens when the
    // key is cached or the file is missing or undecodable (addImage reports it).
    void decodeAhead(const std::string& path);
    // Stores a texture made in memory under a key of the caller's choice.
    Texture2D* addImage(Image image, const std::string& key);
    // Null when the key is not cached; never touches the disk.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the entries that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    void reportOnce(const std::string& message, const std::string& path);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, bool> reported_;
    std::map<std::string, std::pair<std::string, Image>> ahead_;  // key: full path and pixels
};

}  // namespace vt

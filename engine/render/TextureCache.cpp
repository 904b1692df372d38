/*
 * Maps keys to shared textures, going to disk as late as it can. A request by path looks first
 * among stored textures, then among images decoded ahead, and only then resolves and reads the
 * file. Stored entries own one reference each, and the pointers handed out are borrowed, so
 * callers who keep one must retain it.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"

namespace vt {
namespace {
TextureCache* instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// Remembers the path alone, so a second message about the same path stays silent even if its text
// differs.
void TextureCache::reportOnce(const std::string& message, const std::string& path) {
    if (reported_[path]) return;
    reported_[path] = true;
    report("%s: %s", message.c_str(), path.c_str());
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    std::string full;
    bool made = false;
    if (auto ahead = ahead_.find(path); ahead != ahead_.end()) {
        full = std::move(ahead->second.first);
        made = texture->initWithFile(full, std::move(ahead->second.second));
        ahead_.erase(ahead);
    } else {
        full = FileUtils::getInstance()->fullPathForFilename(path);
        if (full.empty()) return nullptr;  // FileUtils has said so
        made = texture->initWithFile(full);
    }
    if (!made) {
        reportOnce("cannot decode image", full);
        return nullptr;
    }
    texture->setKey(path);
    // The map's copy keeps the texture alive when the local RefPtr goes, leaving the count at 1.
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::decodeAhead(const std::string& path) {
    if (path.empty() || getTextureForKey(path) || ahead_.count(path)) return;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return;
    Image image;
    // Nothing is stored on failure, so addImage tries the file itself and reports it.
    if (!image.loadFile(full)) return;
    image.premultiplyAlpha();
    ahead_.emplace(path, std::make_pair(std::move(full), std::move(image)));
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithImage(std::move(image))) return nullptr;
    texture->setKey(key);
    // Replaces what the key held; the former texture loses the cache's reference.
    textures_[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Runs to the end, since one texture may sit under several keys.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    // Paths in reported_ stay, so known failures are not reported again.
    ahead_.clear();
}

}  // namespace vt

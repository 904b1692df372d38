/*
 * Builds frames from a texture at hand or from a file fetched through the texture cache, keeping a
 * reference to the texture.
 */
#include "engine/render/SpriteFrame.h"

#include <new>

#include "engine/render/TextureCache.h"

namespace vt {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    // A failed load passes null on, and initWithTexture rejects it.
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWith<SpriteFrame, Texture2D*, const Rect&>(&SpriteFrame::initWithTexture, texture, rect);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    texture_ = texture;
    // Also resets the original size to the rectangle's size.
    setRect(rect);
    return true;
}

}  // namespace vt

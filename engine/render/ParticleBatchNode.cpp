/*
 * Builds a node around one texture: the file variant fetches it from the texture cache first, and
 * both end in initWithTexture, which refuses a null texture and turns a capacity of zero or less
 * into 500.
 */
#include "engine/render/ParticleBatchNode.h"

#include "engine/render/TextureCache.h"

namespace vt {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createWith<ParticleBatchNode, Texture2D*, int>(&ParticleBatchNode::initWithTexture, texture,
                                                          capacity);
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(imageFile), capacity);
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture) return false;
    texture_ = texture;
    capacity_ = capacity > 0 ? capacity : DEFAULT_CAPACITY;
    return true;
}

}  // namespace vt

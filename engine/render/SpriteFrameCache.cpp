/*
 * Keeps a lazily created, name-ordered map of sprite frames that holds a reference to each.
 */
#include "engine/render/SpriteFrameCache.h"

namespace vt {
namespace {
SpriteFrameCache* instance = nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Null is never stored, so the other methods can dereference entries unchecked.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference. erase returns the following iterator, so the loop
    // header must not advance it too.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace vt

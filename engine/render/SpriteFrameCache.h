// Sprite frames by name ("coin_0.png"), for sprites and frame animations that swap pictures without
// touching the disk. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace vt {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace vt

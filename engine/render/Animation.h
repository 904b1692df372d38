// A frame animation's data: sprite frames shown for delayPerUnit seconds each, played loops times.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace vt {

class Animation : public Ref {
public:
    Animation() = default;
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    bool init() { return true; }
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                              unsigned int loops);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole image of a file from the texture cache; a file that cannot be loaded adds nothing.
    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    // Off by default, as the game wants: the last frame stays when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One loop, in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace vt

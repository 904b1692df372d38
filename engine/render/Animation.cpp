/*
 * Builds the frame list that Animate later steps through. Every way of adding frames ends in
 * addSpriteFrame, the one place that filters out nulls and takes a reference to the frame.
 */
#include "engine/render/Animation.h"

#include "engine/render/TextureCache.h"

namespace vt {

Animation* Animation::create() {
    return createWith(&Animation::init);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    return createWith<Animation, const std::vector<SpriteFrame*>&, float, unsigned int>(
        &Animation::initWithSpriteFrames, frames, delayPerUnit, loops);
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                     unsigned int loops) {
    // Frames are appended to those already held, and nulls are skipped without leaving a gap:
    // three pointers with one null at 0.1 s each make a loop of 0.2 s.
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file))
        addSpriteFrameWithTexture(texture, {Vec2::ZERO, texture->getContentSize()});
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

}  // namespace vt

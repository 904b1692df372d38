#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace vt {

Animate* Animate::create(Animation* animation) {
    return createWith<Animate, Animation*>(&Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shownIndex_ = -1;
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
    // The first frame shows from the start, so every frame is on screen for its whole delay.
    update(0);
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_ = RefPtr<SpriteFrame>();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    long count = static_cast<long>(frames.size());
    long total = count * std::max(1u, animation_->getLoops());
    // A little slack so a frame due exactly at a frame boundary shows then, not one frame late.
    long index = std::min(static_cast<long>(std::floor(t * static_cast<float>(total) + 1e-4f)), total - 1);
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[static_cast<size_t>(index % count)].get());
}

}  // namespace vt

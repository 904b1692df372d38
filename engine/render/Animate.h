// Plays an animation on a sprite: each frame for its delay, loop after loop. Lasts delay × frames × loops;
// the last frame stays unless the animation restores the original one.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace vt {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    long shownIndex_ = -1;
};

}  // namespace vt

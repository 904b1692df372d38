// The first scene: the logo animation, then the preloads through the resource catalogue (one a frame, a
// page's more), then host message 1; host callback 1 fades over to the main scene.
#pragma once

#include <chrono>

#include "engine/scene/Layer.h"

namespace vt {
class Scene;
}

class LoadingScene : public vt::LayerColor {
public:
    static vt::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
    // Preload steps, at least one and more while the frame is within frameBudget; scheduled once the logo
    // animation has ended.
    void update(float dt) override;
    // 8 ms in a page, whose frames come slowly on a busy machine; elsewhere 0: one step a frame.
    static std::chrono::nanoseconds frameBudget;

private:
    // One picture or sound, or, once all are in, the host is told loading is done (and false is returned).
    bool loadNext();
    // Pictures of the queue decoded while the logo plays, within frameBudget a frame.
    void decodeAhead();
    int decodedAhead = 0;
    int imagesLeft = 0;
    int musicLeft = 0;
    int effectsLeft = 0;
    int tvTexturesLeft = 0;
    int tvSoundsLeft = 0;
};

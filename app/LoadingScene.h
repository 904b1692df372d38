// The first scene: the logo animation, then one preload a frame through the resource catalogue, then
// host message 1; host callback 1 fades over to the main scene.
#pragma once

#include "engine/scene/Layer.h"

namespace vt {
class Scene;
}

class LoadingScene : public vt::LayerColor {
public:
    static vt::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
    // One preload step; scheduled once the logo animation has ended.
    void update(float dt) override;

private:
    // One picture or sound, or, once all are in, the host is told loading is done.
    void loadNext();
    int imagesLeft = 0;
    int musicLeft = 0;
    int effectsLeft = 0;
    int tvTexturesLeft = 0;
    int tvSoundsLeft = 0;
};

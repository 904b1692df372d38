// A scene switch through black: the outgoing scene fades to black in the first half, the incoming one
// comes out of black in the second. The incoming scene enters (its actions and updates run) at the start.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace vt {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    bool isTransition() const override { return true; }
    void setOutgoingScene(Scene* scene) override { outScene_ = scene; }
    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

    Scene* getInScene() const { return inScene_.get(); }
    float getDuration() const { return duration_; }

private:
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace vt

/*
 * Carries two scenes through one fade: onEnter() starts the incoming scene, update() counts the
 * time, visit() draws the scene that belongs to the current half under a black quad, and finish()
 * ends the outgoing scene and hands the director the incoming one.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace vt {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createWith<TransitionFade, float, Scene*>(&TransitionFade::initWithDuration, duration, scene);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    inScene_ = scene;
    duration_ = std::max(duration, 0.0f);
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // The incoming scene is not a child of the transition, so Scene::onEnter() does not reach it.
    inScene_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    // A zero duration finishes on the first update.
    if (elapsed_ + 1e-6 >= duration_) finish();
}

void TransitionFade::finish() {
    if (finished_) return;
    finished_ = true;
    // The director drops its reference to us below while our update is still on the stack.
    retain();
    autorelease();
    unscheduleUpdate();
    if (outScene_) {
        outScene_->onExitTransitionDidStart();
        outScene_->onExit();
        outScene_->cleanup();
        outScene_ = RefPtr<Scene>();
    }
    Director::getInstance()->setRunningSceneDirect(inScene_.get());
    inScene_->onEnterTransitionDidFinish();
    onExit();
    cleanup();
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // With duration 1, time 0.25 shows the outgoing scene under black of alpha 128, and 0.75 the
    // incoming one under the same. A zero duration shows the incoming scene with no black.
    float half = duration_ / 2;
    double t = elapsed_;
    bool firstHalf = t < half;
    Scene* shown = firstHalf ? outScene_.get() : inScene_.get();
    if (shown) shown->visit(renderer, parentTransform);
    // Black rises to full over the first half and falls over the second.
    double blackness = half > 0 ? (firstHalf ? t / half : 1.0 - (t - half) / half) : 0.0;
    blackness = std::clamp(blackness, 0.0, 1.0);
    Size win = Director::getInstance()->getWinSize();
    renderer->drawSolidQuad(parentTransform, win, {0, 0, 0, static_cast<uint8_t>(blackness * 255 + 0.5)});
}

}  // namespace vt

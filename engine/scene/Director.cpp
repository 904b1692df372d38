#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace vt {
namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance) instance = new Director();
    return instance;
}

bool Director::hasInstance() {
    return instance != nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<NullRenderer>()) {}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null becomes a NullRenderer, because drawScene uses renderer_ unchecked.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

// With no scene running yet, the scene enters at once instead of waiting for a frame.
void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    applyNextScene();
}

void Director::replaceScene(Scene* scene) {
    nextScene_ = scene;
}

void Director::setRunningSceneDirect(Scene* scene) {
    runningScene_ = scene;
}

void Director::applyNextScene() {
    if (!nextScene_) return;
    RefPtr<Scene> next = std::move(nextScene_);
    // Cleared before the callbacks run, so a replaceScene made in onEnter stays queued for the
    // next frame.
    nextScene_ = RefPtr<Scene>();
    RefPtr<Scene> old = runningScene_;
    // A transition takes over the old scene and ends it itself when it is done.
    bool nextIsTransition = next->isTransition();
    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Set before onEnter, so callbacks that ask for the running scene get the new one.
    runningScene_ = next;
    if (nextIsTransition) next->setOutgoingScene(old.get());
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    deltaTime_ = dt;
    applyNextScene();
    // A scene entering counts as started before the frame; whatever input, actions and timers start
    // from here on first runs in the next frame.
    actionManager_->beginFrame();
    scheduler_->beginFrame();
    eventDispatcher_->dispatchQueuedEvents(runningScene_.get());
    actionManager_->update(dt);
    scheduler_->update(dt);
    actionManager_->endFrame();
    scheduler_->endFrame();
    drawScene();
    totalTime_ += dt;
    ++totalFrames_;
    // Drained last, so objects autoreleased during the frame survive its drawing.
    AutoreleasePool::getInstance()->drain();
}

void Director::drawScene() {
    // The whole frame in design units: what lies outside it is never seen, by any renderer, so the
    // counts of a headless run are those of a window of the same size.
    const Size& frame = view_.getFrameSize();
    float sx = view_.getScaleX(), sy = view_.getScaleY();
    if (frame.width > 0 && frame.height > 0 && sx > 0 && sy > 0) {
        Vec2 origin = view_.getViewportOrigin();
        renderer_->setCullRect({-origin.x / sx, -origin.y / sy, frame.width / sx, frame.height / sy});
    } else {
        renderer_->disableCulling();
    }
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(renderer_.get(), AffineTransform::IDENTITY());
    renderer_->endFrame();
}

// The renderer, the view and the animation interval are kept.
void Director::reset() {
    actionManager_->endFrame();
    scheduler_->endFrame();
    nextScene_ = RefPtr<Scene>();
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_ = RefPtr<Scene>();
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance()->drain();
    animating_ = true;
    totalTime_ = 0;
    totalFrames_ = 0;
}

}  // namespace vt

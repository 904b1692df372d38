// The director owns the frame: it runs one scene, steps input, actions, updates and scheduled functions,
// then draws. Scene switches are queued and take effect at the start of the next frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/View.h"

namespace vt {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    static bool hasInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    View* getView() { return &view_; }
    bool hasView() const { return hasView_; }
    void setViewCreated() { hasView_ = true; }
    Size getWinSize() const { return view_.getDesignResolutionSize(); }
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // Used by transitions when they hand over to the scene they bring in.
    void setRunningSceneDirect(Scene* scene);

    // One frame of dt seconds: pending scene switch, input, actions, updates, scheduled functions, drawing.
    void mainLoop(float dt);
    // Draws the running scene (mainLoop calls it; a platform may call it to redraw after a resize).
    void drawScene();

    // Stopping the frame loop freezes everything: no drawing, updates or actions.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // Game time: the sum of the frames' delta times since start.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    // Ends the running scene and forgets every action, timer and listener (tests start from here).
    void reset();

private:
    Director();
    void applyNextScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    View view_;
    bool hasView_ = false;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    double totalTime_ = 0;
    uint64_t totalFrames_ = 0;
    float deltaTime_ = 0;
};

}  // namespace vt

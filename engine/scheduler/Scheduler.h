// Per-frame updates and timed functions, keyed by target. Safe against scheduling and unscheduling from
// inside a running callback. Each frame: the per-frame updates by priority, then the timers, then the
// functions queued for the main thread. What is scheduled during a frame first counts time in the next,
// like an action started then: a once-after-d and a d-second delay started together fire together.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace vt {

class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    // fn(dt) once per frame; lower priorities run first, equal ones in the order scheduled.
    void scheduleUpdate(Callback fn, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    // fn(elapsed since its last call) first after delay seconds (or interval, when delay is 0), then every
    // interval seconds, repeat more times (REPEAT_FOREVER: until unscheduled); at most one call per frame.
    // Scheduling an existing key of the target replaces its interval and timing.
    void schedule(Callback fn, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback fn, void* target, float delay, const std::string& key, bool paused = false);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs fn at the scheduler phase of the next frame; may be called from any thread.
    void performFunctionInMainThread(std::function<void()> fn);

    // The director opens a frame before its input and closes it after the timers.
    void beginFrame();
    void endFrame() { inFrame_ = false; }

    void update(float dt);

private:
    struct UpdateEntry;
    struct Timer;
    uint64_t currentStamp() const { return inFrame_ ? frame_ : 0; }
    bool startedThisFrame(uint64_t stamp) const { return inFrame_ && stamp == frame_; }

    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_set<const void*> paused_;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadFunctions_;
    uint64_t nextOrder_ = 0;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool updating_ = false;
};

}  // namespace vt

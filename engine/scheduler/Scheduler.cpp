/*
 * Runs per-frame hooks in priority order, then timers in the order they were scheduled, then
 * functions queued for the main thread. update() walks copies of the two lists, so callbacks can
 * schedule and unschedule during a pass; removal then only marks an entry, and the outermost pass
 * erases the marked ones at its end. Paused targets sit in one set that is consulted for hooks and
 * timers just before they run, so a pause or removal made by one callback already holds for the
 * entries after it.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace vt {
namespace {
// Frame times are sums of 1/60; without a little slack a 0.5 s timer would fire a frame late.
constexpr double kEpsilon = 1e-6;
}  // namespace

struct Scheduler::UpdateEntry {
    Callback fn;
    void* target;
    int priority;
    uint64_t order;
    uint64_t startFrame;
    bool removed = false;
};

struct Scheduler::Timer {
    Callback fn;
    void* target;
    std::string key;
    double interval;
    // Runs after the first: 0 fires once, 2 fires three times in all.
    unsigned int repeat;
    double elapsed = 0;   // since scheduled
    double nextFire = 0;  // elapsed time at which it runs next
    double lastFire = 0;
    unsigned int runs = 0;
    uint64_t startFrame = 0;  // 0: scheduled between frames
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Callback fn, void* target, int priority, bool paused) {
    for (auto& entry : updates_)
        if (entry->target == target && !entry->removed) return;  // one per target, like the engine hook
    auto entry = std::make_shared<UpdateEntry>(
        UpdateEntry{std::move(fn), target, priority, nextOrder_++, currentStamp()});
    // Lower priorities run first. The growing order number breaks ties, so hooks of equal priority
    // run in the order they were scheduled.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    updates_.insert(at, std::move(entry));
    if (paused) paused_.insert(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : updates_)
        if (entry->target == target) entry->removed = true;
    if (!updating_) std::erase_if(updates_, [](const auto& e) { return e->removed; });
}

void Scheduler::schedule(Callback fn, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    // A key names one live timer per target, so scheduling it again starts afresh, with elapsed
    // time and runs at zero.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->fn = std::move(fn);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    // A positive delay replaces the first interval only: interval 2 with delay 0.5 fires at 0.5,
    // 2.5 and 4.5.
    timer->nextFire = delay > 0 ? delay : timer->interval;
    timer->startFrame = currentStamp();
    timers_.push_back(std::move(timer));
    if (paused) paused_.insert(target);
}

void Scheduler::scheduleOnce(Callback fn, void* target, float delay, const std::string& key, bool paused) {
    schedule(std::move(fn), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : timers_)
        if (timer->target == target && timer->key == key) timer->removed = true;
    if (!updating_) std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
    for (auto& entry : updates_)
        if (entry->target == target) entry->removed = true;
    // Otherwise a later object at the same address would start out paused.
    paused_.erase(target);
    if (!updating_) {
        std::erase_if(timers_, [](const auto& t) { return t->removed; });
        std::erase_if(updates_, [](const auto& e) { return e->removed; });
    }
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->removed = true;
    for (auto& entry : updates_) entry->removed = true;
    paused_.clear();
    if (!updating_) {
        timers_.clear();
        updates_.clear();
    }
}

// A paused timer's elapsed time stands still, so it resumes with the same wait left.
void Scheduler::pauseTarget(void* target) {
    paused_.insert(target);
}
void Scheduler::resumeTarget(void* target) {
    paused_.erase(target);
}
bool Scheduler::isTargetPaused(void* target) const {
    return paused_.count(target) != 0;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(fn));
}

void Scheduler::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void Scheduler::update(float dt) {
    bool outer = !updating_;
    updating_ = true;

    // Entries added during this pass wait for the next frame; the copies keep running closures alive.
    std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    for (auto& entry : updates)
        if (!entry->removed && !startedThisFrame(entry->startFrame) && !paused_.count(entry->target))
            entry->fn(dt);

    std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (auto& timer : timers) {
        if (timer->removed || startedThisFrame(timer->startFrame) || paused_.count(timer->target)) continue;
        timer->elapsed += dt;
        if (timer->elapsed + kEpsilon < timer->nextFire) continue;
        bool last = timer->repeat != REPEAT_FOREVER && timer->runs >= timer->repeat;
        float sinceLast = static_cast<float>(timer->elapsed - timer->lastFire);
        timer->lastFire = timer->elapsed;
        // Counts from the planned time, not the actual one, so late frames cause no drift. A timer
        // runs at most once per pass: with interval 0.5, a 1.2 s step fires once and moves this to
        // 1.0, and the next pass fires it again.
        timer->nextFire += timer->interval;
        ++timer->runs;
        // Set before the call, so isScheduled() already answers false for this timer inside its
        // last run.
        if (last) timer->removed = true;
        timer->fn(sinceLast);
    }

    // Swapped out under the lock but run after its release, because a function that queues another
    // would otherwise lock the same mutex twice; the new one waits for the next update().
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        functions.swap(mainThreadFunctions_);
    }
    for (auto& fn : functions) fn();

    if (outer) {
        updating_ = false;
        std::erase_if(timers_, [](const auto& t) { return t->removed; });
        std::erase_if(updates_, [](const auto& e) { return e->removed; });
    }
}

}  // namespace vt

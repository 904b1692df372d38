// Which animation plays on which track, and for how long. Tracks are applied in ascending order, a later
// one over an earlier. A non-looping animation ends when its time reaches its duration: the track is
// cleared and the last pose stays. Listeners run after the frame's pose is applied.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/skeleton/Animation.h"

namespace vt::skeleton {

class Skeleton;

struct TrackEntry {
    int trackIndex = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    double time = 0;  // seconds since it started, loops included
    int completedLoops = 0;
    // Set once the entry is over; it is then dropped after its end event.
    bool ended = false;

    const std::string& getAnimationName() const { return animation->getName(); }
};

class AnimationState {
public:
    // complete: each time the animation reaches its end (every loop of a looping one; once for the rest).
    // end: when an entry is done, because a non-looping animation finished, another one replaced it, or
    // its track was cleared. A looping animation never ends by itself.
    using Listener = std::function<void(TrackEntry* entry)>;

    // Replaces what plays on the track (that entry ends); the new one starts at time 0. Null for a null
    // animation or a negative track. The entry pointer stays valid while the entry plays.
    TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
    // Null when nothing plays there (also once the entry has ended).
    TrackEntry* getCurrent(int trackIndex) const;
    void clearTrack(int trackIndex);
    void clearTracks();
    // True while some entry still poses the skeleton (a finished one does so until its events have run).
    bool hasEntries() const;

    // Advances every track by dt × timeScale seconds; the events it causes wait for fireEvents().
    void update(float dt);
    // Poses the skeleton for the current times (a looping animation at its time within the loop, a
    // finished one at its last key).
    void apply(Skeleton& skeleton) const;
    // Runs the listeners for what the last update caused, then drops finished entries. Safe to call
    // setAnimation, clearTrack or anything else from a listener.
    void fireEvents();

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setCompleteListener(Listener listener) { onComplete_ = std::move(listener); }
    void setEndListener(Listener listener) { onEnd_ = std::move(listener); }

private:
    enum class EventType { COMPLETE, END };
    struct Event {
        EventType type;
        std::shared_ptr<TrackEntry> entry;
    };
    void endEntry(const std::shared_ptr<TrackEntry>& entry);
    void dropEnded();

    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    // Entries that have finished but must stay readable until their end event has run.
    std::vector<Event> pending_;
    float timeScale_ = 1;
    Listener onComplete_, onEnd_;
};

}  // namespace vt::skeleton

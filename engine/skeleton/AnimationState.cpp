// Track bookkeeping: times, loop completion, endings and their listeners.
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace vt::skeleton {
namespace {
// Frame times are sums of 1/60 s in float; without slack an animation would end a frame late.
constexpr double kEpsilon = 1e-6;
}  // namespace

// The replaced entry's end listener does not run here: its event is queued and waits for
// fireEvents, with the shared pointer in the queue keeping the old entry alive until then.
TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (!animation || trackIndex < 0) return nullptr;
    size_t index = static_cast<size_t>(trackIndex);
    // New places in between are null: starting track 3 on an empty state leaves tracks 0 to 2
    // empty, so loops over tracks_ must test each entry.
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    if (tracks_[index]) endEntry(tracks_[index]);
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    tracks_[index] = entry;
    return entry.get();
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    const auto& entry = tracks_[static_cast<size_t>(trackIndex)];
    return entry && !entry->ended ? entry.get() : nullptr;
}

// The place is emptied at once, so the entry stops posing the skeleton immediately, unlike a
// finished one, which stays until dropEnded.
void AnimationState::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
    auto& entry = tracks_[static_cast<size_t>(trackIndex)];
    if (entry) endEntry(entry);
    entry.reset();
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

bool AnimationState::hasEntries() const {
    return std::any_of(tracks_.begin(), tracks_.end(), [](const auto& entry) { return entry != nullptr; });
}

void AnimationState::endEntry(const std::shared_ptr<TrackEntry>& entry) {
    // Gives one end event per entry, even when a finished entry is cleared or replaced before it
    // has been dropped.
    if (entry->ended) return;
    entry->ended = true;
    pending_.push_back({EventType::END, entry});
}

void AnimationState::update(float dt) {
    double delta = static_cast<double>(dt) * timeScale_;
    for (const auto& entry : tracks_) {
        if (!entry || entry->ended) continue;
        entry->time += delta;
        double duration = entry->animation->getDuration();
        if (entry->loop) {
            if (duration <= 0) continue;  // a loop of no length never completes
            // Counts whole loops since the start: with duration 1, a step from 0.5 to 3.2 gives 3
            // and queues a single event.
            int loops = static_cast<int>(std::floor((entry->time + kEpsilon) / duration));
            if (loops > entry->completedLoops) {
                // However long the frame, one completion a frame.
                entry->completedLoops = loops;
                pending_.push_back({EventType::COMPLETE, entry});
            }
        } else if (entry->time + kEpsilon >= duration) {
            // Clamped so that the entry reads exactly its duration. COMPLETE is queued before
            // endEntry queues END, and listeners hear them in that order.
            entry->time = duration;
            entry->completedLoops = 1;
            pending_.push_back({EventType::COMPLETE, entry});
            endEntry(entry);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    if (!hasEntries()) return;  // nothing plays: the last pose stays
    // Timelines leave unkeyed values alone, so without this reset the values of an earlier
    // animation would linger.
    skeleton.setToSetupPose();
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        double duration = entry->animation->getDuration();
        double time = entry->time;
        // The slack matches the loop count in update. With duration 1 and time 0.9999995, fmod
        // leaves 0.0000005, the result is slightly negative and the clamp below makes it 0: the
        // loop shows its first pose, not its last.
        if (entry->loop && duration > 0)
            time = std::fmod(time + kEpsilon, duration) - kEpsilon;
        else
            time = std::min(time, duration);
        entry->animation->apply(skeleton, static_cast<float>(std::max(time, 0.0)));
    }
}

// Trailing empty tracks alone are removed, because an entry's position is its track index.
void AnimationState::dropEnded() {
    for (auto& entry : tracks_)
        if (entry && entry->ended) entry.reset();
    while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
}

void AnimationState::fireEvents() {
    // Listeners may queue more (a replaced entry's end); those run in this same pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copied, since a listener that queues another event can reallocate pending_ and leave a
        // reference dangling.
        Event event = pending_[i];
        const Listener& listener = event.type == EventType::COMPLETE ? onComplete_ : onEnd_;
        if (listener) {
            Listener copy = listener;  // the listener may replace itself
            copy(event.entry.get());
        }
    }
    // Cleared only after the loop, as the queue may hold the last reference to a replaced entry.
    pending_.clear();
    dropEnded();
}

}  // namespace vt::skeleton

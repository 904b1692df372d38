#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace vt {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

const ActionManager::Target* ActionManager::find(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // The same action started again restarts; it never steps twice a frame.
    if (action->slot_ < slots_.size() && slots_[action->slot_].action.get() == action)
        removeSlot(action->slot_);
    auto [it, created] = targets_.try_emplace(target);
    if (created) it->second.paused = paused;
    it->second.actions.push_back(action);
    action->slot_ = static_cast<uint32_t>(slots_.size());
    Slot slot;
    slot.action = RefPtr<Action>(action);
    slot.target = target;
    slot.startFrame = inFrame_ ? frame_ : 0;
    slot.paused = it->second.paused;
    slots_.push_back(std::move(slot));
    action->startWithTarget(target);
}

void ActionManager::removeSlot(size_t index) {
    Slot& slot = slots_[index];
    RefPtr<Action> action = std::move(slot.action);
    if (!action) return;
    slot.action = RefPtr<Action>();
    ++holes_;
    auto it = targets_.find(slot.target);
    if (it != targets_.end()) {
        std::erase(it->second.actions, action.get());
        // A node without actions is forgotten, its pause with it, as a node that never ran any.
        if (it->second.actions.empty()) targets_.erase(it);
    }
    action->stop();
}

void ActionManager::compact() {
    // Closing holes moves every later slot; done once they are a quarter of the array, never in a pass.
    if (locked_ || holes_ == 0 || holes_ * 4 < slots_.size()) return;
    std::erase_if(slots_, [](const Slot& slot) { return !slot.action; });
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].action->slot_ = static_cast<uint32_t>(i);
    holes_ = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action || action->slot_ >= slots_.size() || slots_[action->slot_].action.get() != action) return;
    removeSlot(action->slot_);
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    const Target* entry = find(target);
    if (!entry) return;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag) {
            removeSlot(action->slot_);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    const Target* entry = find(target);
    if (!entry) return;
    // Slots, not actions: a stop may end another of the list, and slots stay put until compact().
    std::vector<size_t> tagged;
    for (Action* action : entry->actions)
        if (action->getTag() == tag) tagged.push_back(action->slot_);
    ++locked_;  // a stop that removes more must not move the slots under us
    for (size_t slot : tagged) removeSlot(slot);
    --locked_;
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    const Target* entry = find(target);
    if (!entry) return;
    std::vector<size_t> all;
    for (Action* action : entry->actions) all.push_back(action->slot_);
    ++locked_;
    for (size_t slot : all) removeSlot(slot);
    --locked_;
    compact();
}

void ActionManager::removeAllActions() {
    ++locked_;
    for (size_t i = 0; i < slots_.size(); ++i) removeSlot(i);
    --locked_;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Target* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions)
        if (action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

double ActionManager::pendingTime(const Action* action) const {
    if (action->slot_ >= slots_.size() || slots_[action->slot_].action.get() != action) return 0;
    return slots_[action->slot_].skipped;
}

void ActionManager::pauseTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = true;
    for (Action* action : it->second.actions) slots_[action->slot_].paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    for (Action* action : it->second.actions) slots_[action->slot_].paused = false;
}

void ActionManager::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void ActionManager::findSteadyPart(Slot& slot) {
    double elapsed = 0;
    ActionInterval* part = slot.action->steadyPart(elapsed);
    // A plain action on its own is stepped as it is; a part without duration has no steady stretch.
    if (!part || part == slot.action.get() || part->getDuration() <= 0) part = nullptr;
    slot.part = part;
    slot.partElapsed = elapsed;
    slot.partDuration = part ? part->getDuration() : 0;
}

void ActionManager::update(float dt) {
    ++locked_;
    // What is started during the pass waits for the next one.
    const size_t count = slots_.size();
    constexpr size_t kAhead = 8;  // slots whose memory is fetched while this one steps
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(&slots_[i + 2 * kAhead]);
        if (i + kAhead < count) {
            const Slot& ahead = slots_[i + kAhead];
            __builtin_prefetch(ahead.target);
            if (ahead.part) {
                __builtin_prefetch(ahead.part);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.part) + 64);
            }
            // A step in full starts at the action itself.
            if (!ahead.part || ahead.partElapsed + 2 * dt >= ahead.partDuration)
                __builtin_prefetch(ahead.action.get());
        }
        // Indexed afresh each time: a step may start actions and so move the array.
        Slot& slot = slots_[i];
        Action* action = slot.action.get();
        if (!action || slot.paused) continue;
        if (inFrame_ && slot.startFrame == frame_) continue;  // started in this frame
        if (ActionInterval* part = slot.part) {
            double elapsed = slot.partElapsed + dt;
            if (elapsed + ActionInterval::kEpsilon < slot.partDuration) {
                slot.partElapsed = elapsed;
                slot.skipped += dt;
                // A steady part runs no callback; it only must not vanish while it updates.
                RefPtr<ActionInterval> keepPart(part);
                part->update(static_cast<float>(elapsed / slot.partDuration));
                continue;
            }
        }
        // The node must outlive the step even if a callback removes it from its parent.
        RefPtr<Node> keepTarget(slot.target);
        RefPtr<Action> keepAction(action);
        if (slot.skipped > 0) action->skip(slot.skipped);
        slot.skipped = 0;
        slot.part = nullptr;
        action->step(dt);
        if (slots_[i].action.get() != action) continue;
        if (action->isDone()) {
            removeSlot(i);
        } else {
            findSteadyPart(slots_[i]);
        }
    }
    --locked_;
    compact();
}

}  // namespace vt

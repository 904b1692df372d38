// Runs every node's actions, one step per frame, in the order they were started. Safe against actions
// and nodes being stopped or removed from inside a callback: what a step needs stays alive until it ends.
// An action started during a frame (from input, a callback or a timer) first steps in the next frame,
// wherever its node sits in the pass, so a d-second action always takes round(60·d) frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace vt {

class Action;
class ActionInterval;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Starts the action on the target right away (a move-to measures its distance now).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Frame time a running action has not seen yet because only its steady part was updated.
    double pendingTime(const Action* action) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // The director opens a frame before its input and closes it after the timers; update() outside an
    // open frame steps every action.
    void beginFrame();
    void endFrame() { inFrame_ = false; }

    void update(float dt);

private:
    // The pass walks one flat array in start order; the per-node lists serve the lookups by node and
    // tag. While a composite action's running part is steady (a sequence's current move, say), a frame
    // touches only the slot, that part and the node: the composite catches up when the part ends.
    struct Slot {
        RefPtr<Action> action;  // null once removed; the hole is closed after the pass
        Node* target = nullptr;
        ActionInterval* part = nullptr;  // the steady part, owned by the action; null: step in full
        double partElapsed = 0, partDuration = 0;
        double skipped = 0;       // frame time the action has not seen yet
        uint64_t startFrame = 0;  // the frame it was started in; 0 when started between frames
        bool paused = false;
    };
    struct Target {
        std::vector<Action*> actions;  // in start order, each at slots_[action->slot_]
        bool paused = false;
    };
    const Target* find(const Node* target) const;
    void findSteadyPart(Slot& slot);
    void removeSlot(size_t index);
    // Closes the holes left by removed actions; deferred while a pass runs.
    void compact();

    std::vector<Slot> slots_;
    std::unordered_map<const Node*, Target> targets_;
    size_t holes_ = 0;
    int locked_ = 0;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
};

}  // namespace vt

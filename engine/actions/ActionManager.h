// Runs every node's actions, one step per frame, in the order they were started. Safe against actions
// and nodes being stopped or removed from inside a callback: what a step needs stays alive until it ends.
// An action started during a frame (from input, a callback or a timer) first steps in the next frame,
// wherever its node sits in the pass, so a d-second action always takes round(60·d) frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace vt {

class Action;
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

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // The director opens a frame before its input and closes it after the timers; update() outside an
    // open frame steps every action.
    void beginFrame();
    void endFrame() { inFrame_ = false; }

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;  // an empty slot is an action removed mid-step
        bool paused = false;
        bool dirty = false;  // has empty slots to drop
    };
    Element* find(const Node* target) const;
    void removeSlot(Element& element, size_t index);
    // Drops empty slots, and the element once it has no action; deferred while a pass runs.
    void compact(Element& element);

    std::unordered_map<const Node*, std::unique_ptr<Element>> elements_;
    // Elements in the order their targets got a first action. Elements are never erased during a pass,
    // so the pass can walk a copy of these pointers without looking anything up.
    std::vector<Element*> order_;
    std::vector<Element*> dirty_;
    int locked_ = 0;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
};

}  // namespace vt

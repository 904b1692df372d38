#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace vt {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        element = created.get();
        elements_[target] = std::move(created);
        order_.push_back(target);
    }
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, size_t index) {
    RefPtr<Action> action = element.actions[index];
    if (!action) return;
    element.actions[index] = RefPtr<Action>();
    action->stop();
}

void ActionManager::compact(const Node* target) {
    if (locked_) return;
    Element* element = find(target);
    if (!element) return;
    std::erase_if(element->actions, [](const RefPtr<Action>& a) { return !a; });
    if (element->actions.empty()) {
        elements_.erase(target);
        order_.erase(std::find(order_.begin(), order_.end(), target));
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [target, element] : elements_) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].get() == action) {
                const Node* owner = target;
                removeSlot(*element, i);
                compact(owner);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeSlot(*element, i);
            break;
        }
    }
    compact(target);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) removeSlot(*element, i);
    compact(target);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(*element, i);
    compact(target);
}

void ActionManager::removeAllActions() {
    std::vector<const Node*> targets = order_;
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& action : element->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const RefPtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    // While locked, elements are never erased (removals only empty their slots), so element pointers stay
    // valid for the whole pass.
    ++locked_;
    std::vector<const Node*> targets = order_;
    for (const Node* key : targets) {
        Element* element = find(key);
        if (!element || element->paused) continue;
        // The node must outlive the step even if a callback removes it from its parent.
        RefPtr<Node> keepTarget(element->target);
        size_t count = element->actions.size();
        for (size_t i = 0; i < count && !element->paused; ++i) {
            Action* action = element->actions[i].get();
            if (!action || !action->getTarget()) continue;
            RefPtr<Action> keepAction(action);
            action->step(dt);
            if (element->actions[i].get() == action && action->isDone()) {
                element->actions[i] = RefPtr<Action>();
                action->stop();
            }
        }
    }
    --locked_;
    if (!locked_) {
        std::vector<const Node*> all = order_;
        for (const Node* key : all) compact(key);
    }
}

}  // namespace vt

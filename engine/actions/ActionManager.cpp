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
        order_.push_back(element);
    }
    element->actions.emplace_back(action);
    action->startFrame_ = inFrame_ ? frame_ : 0;
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, size_t index) {
    RefPtr<Action> action = element.actions[index];
    if (!action) return;
    element.actions[index] = RefPtr<Action>();
    if (!element.dirty) {
        element.dirty = true;
        dirty_.push_back(&element);
    }
    action->stop();
}

void ActionManager::compact(Element& element) {
    if (locked_) return;
    std::erase_if(element.actions, [](const RefPtr<Action>& a) { return !a; });
    element.dirty = false;
    if (!element.actions.empty()) return;
    order_.erase(std::find(order_.begin(), order_.end(), &element));
    std::erase(dirty_, &element);
    elements_.erase(element.target);  // frees the element: last
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].get() == action) {
            removeSlot(*element, i);
            compact(*element);
            return;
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
    compact(*element);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) removeSlot(*element, i);
    compact(*element);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(*element, i);
    compact(*element);
}

void ActionManager::removeAllActions() {
    std::vector<Element*> all = order_;
    for (Element* element : all) {
        for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(*element, i);
        compact(*element);
    }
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

void ActionManager::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void ActionManager::update(float dt) {
    ++locked_;
    std::vector<Element*> elements = order_;
    for (Element* element : elements) {
        if (element->paused || element->actions.empty()) continue;
        // The node must outlive the step even if a callback removes it from its parent.
        RefPtr<Node> keepTarget(element->target);
        size_t count = element->actions.size();
        for (size_t i = 0; i < count && !element->paused; ++i) {
            Action* action = element->actions[i].get();
            if (!action || !action->getTarget()) continue;
            if (inFrame_ && action->startFrame_ == frame_) continue;  // started in this frame
            RefPtr<Action> keepAction(action);
            action->step(dt);
            if (element->actions[i].get() == action && action->isDone()) removeSlot(*element, i);
        }
    }
    --locked_;
    if (!locked_) {
        std::vector<Element*> dirty;
        dirty.swap(dirty_);
        for (Element* element : dirty) compact(*element);
    }
}

}  // namespace vt

/*
 * Queues touches and keys as they arrive and delivers them in that order when dispatchQueuedEvents
 * runs with a scene. For each key event and each new touch, orderedListeners ranks the registered
 * listeners afresh; a touch then stays with the listeners that claimed it, and its moves and its
 * end go to them alone. Adding, pausing and removing work on the shared listener list, while
 * delivery walks a list of its own and checks the registered flag before each callback.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vt {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener) listener->autorelease();
    return listener;
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener is registered at most once; to move it to another node or priority, remove it
    // first.
    if (!listener || !node || listener->isRegistered()) return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    // On a node that is not running yet the listener starts paused, and gets nothing until
    // resumeEventListenersForTarget is called for that node.
    listener->setPaused(!node->isRunning());
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused because orderedListeners takes 0 to mean a listener ordered by its
    // node.
    if (!listener || priority == 0 || listener->isRegistered()) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(priority);
    listener->setRegistered(true);
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    // The flag is cleared as well as the entry erased, because a dispatch under way may still hold
    // the listener in its own list and skips it by this flag.
    listener->setRegistered(false);
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->getAssociatedNode() == node) {
            l->setRegistered(false);
            // The node pointer is dropped too, so a listener that outlives its node does not keep
            // pointing at it.
            l->setAssociatedNode(nullptr);
        }
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l->isRegistered(); });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->setRegistered(false);
    listeners_.clear();
    // Touches in progress are forgotten with their claims, so their later moves and ends find no
    // entry and are dropped.
    claims_.clear();
    touches_.clear();
    queue_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->getAssociatedNode() == node) l->setPaused(true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->getAssociatedNode() == node) l->setPaused(false);
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, const Vec2& location) {
    queue_.push_back({false, phase, id, location, KeyCode::NONE, false});
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
    queue_.push_back({true, TouchPhase::BEGAN, 0, {}, key, pressed});
}

void EventDispatcher::dispatchQueuedEvents(Scene* scene) {
    std::vector<Queued> events;
    // Events queued by a callback land in the emptied queue and wait for the next call, instead of
    // growing the vector being looped over.
    events.swap(queue_);
    for (const Queued& event : events) {
        if (event.isKey)
            dispatchKey(scene, event);
        else
            dispatchTouch(scene, event);
    }
}

namespace {
// Numbers every node of the tree in drawing order, visible or not.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // A higher number means drawn later, and so on top.
    node->walkInDrawingOrder([&] { order[node] = next++; },
                             [&](Node* child) { numberInDrawingOrder(child, order, next); });
}
}  // namespace

// Sorts by band, then rank, then order of adding. With fixed priorities -5 and 3 and listeners on
// nodes numbered 2 and 7, the order is -5, node 7, node 2, 3. The result holds strong references,
// so a listener removed by a callback stays alive until the dispatch is over.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(Scene* scene,
                                                                     EventListener::Type type) const {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    if (scene) numberInDrawingOrder(scene, order, next);
    struct Ranked {
        RefPtr<EventListener> listener;
        int band;  // 0 fixed before, 1 scene graph, 2 fixed after
        int rank;  // within the band, smaller first
        size_t added;
    };
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        const auto& l = listeners_[i];
        if (l->getType() != type || !l->isEnabled() || !l->isRegistered()) continue;
        // Fixed listeners are taken before the pause test, so pausing does not silence them;
        // setting them disabled does.
        if (l->getFixedPriority() != 0) {
            int p = l->getFixedPriority();
            ranked.push_back({l, p < 0 ? 0 : 2, p, i});
            continue;
        }
        if (l->isPaused()) continue;
        auto it = order.find(l->getAssociatedNode());
        // A node outside this scene's tree has no number, so its listeners hear nothing; without a
        // scene only fixed listeners remain.
        if (it == order.end()) continue;
        // Negated so that the node drawn last, the topmost, sorts first.
        ranked.push_back({l, 1, -it->second, i});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.added < b.added;
    });
    std::vector<RefPtr<EventListener>> out;
    out.reserve(ranked.size());
    for (auto& r : ranked) out.push_back(r.listener);
    return out;
}

// The began phase asks the listeners in order and records those that return true; later phases
// skip the ordering and go straight to that record.
void EventDispatcher::dispatchTouch(Scene* scene, const Queued& queued) {
    Event event;
    if (queued.phase == TouchPhase::BEGAN) {
        RefPtr<Touch> touch(new Touch(queued.id, queued.location));
        touch->release();  // the RefPtr holds the only reference
        touches_[queued.id] = touch;
        auto& claimed = claims_[queued.id];
        claimed.clear();
        for (auto& listener : orderedListeners(scene, EventListener::Type::TOUCH_ONE_BY_ONE)) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(listener.get());
            // An earlier callback in this loop may have removed this listener.
            if (!l->isRegistered() || !l->onTouchBegan) continue;
            event.reset();
            event.setCurrentTarget(l->getAssociatedNode());
            if (l->onTouchBegan(touch.get(), &event)) {
                claimed.push_back(listener);
                // A claim without swallowing lets listeners further back claim the same touch too.
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        return;
    }

    auto touchIt = touches_.find(queued.id);
    if (touchIt == touches_.end()) return;  // a touch we never saw begin
    RefPtr<Touch> touch = touchIt->second;
    touch->moveTo(queued.location);
    // A copy, since the entry is erased just below when the touch ends, before the callbacks run.
    std::vector<RefPtr<EventListener>> claimed = claims_[queued.id];
    // Ended and cancelled both finish the touch and free its id.
    if (queued.phase != TouchPhase::MOVED) {
        claims_.erase(queued.id);
        touches_.erase(queued.id);
    }
    for (auto& listener : claimed) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!l->isRegistered()) continue;
        event.reset();
        event.setCurrentTarget(l->getAssociatedNode());
        switch (queued.phase) {
            case TouchPhase::MOVED:
                if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
                break;
            case TouchPhase::ENDED:
                if (l->onTouchEnded) l->onTouchEnded(touch.get(), &event);
                break;
            case TouchPhase::CANCELLED:
                if (l->onTouchCancelled) l->onTouchCancelled(touch.get(), &event);
                break;
            case TouchPhase::BEGAN:
                break;
        }
        // Stopping an end or cancel also keeps it from the claimants still to come.
        if (event.isStopped()) break;
    }
}

// Keys are not claimed: the release is ordered anew, so a listener added after the press can get
// the release alone.
void EventDispatcher::dispatchKey(Scene* scene, const Queued& queued) {
    Event event;
    for (auto& listener : orderedListeners(scene, EventListener::Type::KEYBOARD)) {
        auto* l = static_cast<EventListenerKeyboard*>(listener.get());
        if (!l->isRegistered()) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        const auto& fn = queued.pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(queued.key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace vt

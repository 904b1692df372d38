// Delivers touches and keys. Input arrives from the platform (or a test) as queued events and is
// dispatched at the start of the next frame. Scene-graph listeners are asked in the reverse of drawing
// order, the node drawn on top first; listeners of nodes outside the running scene are not asked.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace vt {

class Node;
class Scene;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Fixed listeners are asked before every scene-graph listener when priority < 0, after when > 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };
    struct Queued {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool pressed;
    };
    // Positions in design units.
    void queueTouch(TouchPhase phase, int id, const Vec2& location);
    void queueKey(KeyCode key, bool pressed);
    bool hasQueuedEvents() const { return !queue_.empty(); }
    // What the next frame will dispatch, in order (a session recorder reads it just before the frame).
    const std::vector<Queued>& queuedEvents() const { return queue_; }
    void dispatchQueuedEvents(Scene* runningScene);

private:
    std::vector<RefPtr<EventListener>> orderedListeners(Scene* scene, EventListener::Type type) const;
    void dispatchTouch(Scene* scene, const Queued& event);
    void dispatchKey(Scene* scene, const Queued& event);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<Queued> queue_;
    std::map<int, RefPtr<Touch>> touches_;
    std::map<int, std::vector<RefPtr<EventListener>>> claims_;
};

}  // namespace vt

// Listeners for one-by-one touches and keys. A touch listener whose began returns true claims the touch
// (it alone hears moved, ended and cancelled for it); if it also swallows, nobody below is asked.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/KeyCode.h"

namespace vt {

class Node;
class Touch;

// The second argument of listener callbacks. The stop flag stays set until reset() clears it, so
// an Event that is used again after a stopped delivery needs reset() first; reset() leaves the
// current target as it was.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    void reset() { stopped_ = false; }

private:
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

// The constructor is protected and type_ has no setter, so getType() tells a holder of the base
// pointer which subclass it may cast to.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Managed by the dispatcher.
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    Type type_;
    // Enabled, registered and paused are independent: setting one leaves the others alone, so
    // resuming a listener does not enable it.
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    // A plain pointer that holds no reference to the node; it must be cleared or replaced before
    // the node is destroyed.
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Each callback may be left unset. Calling an empty std::function throws
    // std::bad_function_call, so test it before the call.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    // Off by default, so claiming a touch does not by itself keep it from the listeners below.
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace vt

// Intrusive reference counting for nodes and actions, with an autorelease pool drained once per frame.
// create() hands out an autoreleased object: whoever keeps it (a parent, the action manager) retains it.
#pragma once

#include <cassert>
#include <vector>

namespace vt {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++referenceCount_; }
    // Inline: the action pass keeps its node and action alive around every step.
    void release() {
        assert(referenceCount_ > 0 && "released an object that is already gone");
        if (--referenceCount_ == 0) destroy();
    }
    // Releases the object at the end of the current frame (or at the next drain).
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    void destroy();
    unsigned int referenceCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Two-phase creation: allocate without throwing, run the set-up, autorelease; null after releasing a
// failed set-up.
template <typename T, typename... Args>
T* createWith(bool (T::*init)(Args...), Args... args) {
    T* object = new (std::nothrow) T();
    if (object && (object->*init)(args...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace vt

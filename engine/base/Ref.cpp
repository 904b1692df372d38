/*
 * Deletes a Ref when its count reaches zero, and keeps the one pool whose objects are released at
 * the next drain.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <new>

namespace vt {

Ref::~Ref() = default;

void Ref::destroy() {
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->add(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::drain() {
    // Swapped out first: a release may run a destructor that autoreleases more, which would grow
    // the vector during the loop.
    std::vector<Ref*> pending;
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace vt

// One finger, in design units (origin bottom-left, y up).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vt {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Covers the last moveTo only: a touch begun at (10, 10) and moved to (15, 10), then (18, 10),
    // gives (3, 0).
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& location) {
        // Must run before location_ is overwritten, or getDelta() would be zero after every move.
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace vt

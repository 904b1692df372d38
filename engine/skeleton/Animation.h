// A skeleton's named animation: keyframed timelines for bone rotation, translation and scale and for slot
// colour and attachment. Applying one at a time sets the pose; the time is clamped to the key range.
#pragma once

#include <string>
#include <vector>

namespace vt::skeleton {

class Skeleton;

// How a key eases into the next one.
struct Curve {
    enum class Type { LINEAR, STEPPED, BEZIER };
    Type type = Type::LINEAR;
    // Control points of a cubic Bézier from (0, 0) to (1, 1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // The eased fraction for a linear fraction p in [0, 1].
    float apply(float p) const;
};

struct Keyframe {
    float time = 0;
    // rotate: angle; translate and scale: x, y; colour: r, g, b, a (0–1).
    float values[4] = {0, 0, 0, 0};
    // An attachment key's name; empty hides the slot's picture.
    std::string name;
    Curve curve;
};

struct Timeline {
    enum class Kind { ROTATE, TRANSLATE, SCALE, COLOR, ATTACHMENT };
    Kind kind = Kind::ROTATE;
    int target = 0;              // bone index, or slot index for colour and attachment
    std::vector<Keyframe> keys;  // by time
};

class Animation {
public:
    Animation(std::string name, std::vector<Timeline> timelines);

    const std::string& getName() const { return name_; }
    // The time of the last key of any timeline.
    float getDuration() const { return duration_; }
    const std::vector<Timeline>& getTimelines() const { return timelines_; }

    // Poses the skeleton at time (seconds). Keyed values start from the setup pose: rotation and translation
    // add to it, scale multiplies it, colour and attachment replace it. Before a timeline's first key, and
    // for whatever no timeline keys, the skeleton keeps the value it has.
    void apply(Skeleton& skeleton, float time) const;

private:
    std::string name_;
    std::vector<Timeline> timelines_;
    float duration_ = 0;
};

}  // namespace vt::skeleton

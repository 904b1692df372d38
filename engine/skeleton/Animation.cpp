// Keyframe sampling and the application of timelines to a pose.
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace vt::skeleton {
namespace {

// Turns keyframed timelines into bone and slot values for one moment in time. Animation::apply
// finds each timeline's current key with keyBefore, eases the way to the next key through
// Curve::apply, which uses bezier for x and then y, and writes the blended value into the
// Skeleton. It writes local bone values only, so updateWorldTransform has to follow before
// anything reads world positions. Keys must be sorted by time: the lookup is a binary search, and
// the duration comes from each timeline's last key.
float bezier(float s, float p1, float p2) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

// The key at or before time, or -1 before the first.
int keyBefore(const std::vector<Keyframe>& keys, float time) {
    // The first key strictly later than time, minus one. With keys at 0, 1 and 2, time 1 finds
    // index 2 and returns 1; of several keys at the same time, the last wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The short way round, so a key at 350° followed by one at 10° turns 20°, not 340°.
float angleDelta(float from, float to) {
    float delta = to - from;
    // Wraps into [-180, 180). From 350 to 10, delta is -340, the floor gives -1 and the result is
    // 20. An exact half turn comes out as -180.
    return delta - 360.0f * std::floor((delta + 180.0f) / 360.0f);
}

}  // namespace

float Curve::apply(float p) const {
    p = std::clamp(p, 0.0f, 1.0f);
    switch (type) {
        case Type::LINEAR:
            return p;
        case Type::STEPPED:
            // Holds the key's value for the whole span; the next key takes over because keyBefore
            // moves on to it.
            return 0;
        case Type::BEZIER:
            break;
    }
    if (p == 0 || p == 1) return p;  // keys land exactly
    // x(s) rises monotonically for control x in [0, 1]: bisect for s, then read y.
    float lo = 0, hi = 1;
    // Each step halves the interval, so 24 steps bring s to about float precision at a fixed cost.
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) / 2;
        (bezier(mid, cx1, cx2) < p ? lo : hi) = mid;
    }
    return bezier((lo + hi) / 2, cy1, cy2);
}

Animation::Animation(std::string name, std::vector<Timeline> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
    for (const Timeline& timeline : timelines_)
        if (!timeline.keys.empty()) duration_ = std::max(duration_, timeline.keys.back().time);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    auto& bones = skeleton.getBones();
    auto& slots = skeleton.getSlots();
    for (const Timeline& timeline : timelines_) {
        const auto& keys = timeline.keys;
        int k = keyBefore(keys, time);
        if (k < 0) continue;
        const Keyframe& from = keys[static_cast<size_t>(k)];
        const Keyframe* to =
            static_cast<size_t>(k) + 1 < keys.size() ? &keys[static_cast<size_t>(k) + 1] : nullptr;
        float p = 0;
        // Linear fraction first, then eased: between keys at 1 and 3, time 1.5 gives 0.25. On the
        // last key p stays 0 and its value holds.
        if (to && to->time > from.time) p = from.curve.apply((time - from.time) / (to->time - from.time));
        auto value = [&](int i) {
            return to ? from.values[i] + (to->values[i] - from.values[i]) * p : from.values[i];
        };

        size_t target = static_cast<size_t>(timeline.target);
        switch (timeline.kind) {
            case Timeline::Kind::ROTATE: {
                Bone& bone = bones[target];
                float angle =
                    to ? from.values[0] + angleDelta(from.values[0], to->values[0]) * p : from.values[0];
                bone.rotation = bone.data->rotation + angle;
                break;
            }
            case Timeline::Kind::TRANSLATE: {
                Bone& bone = bones[target];
                bone.x = bone.data->x + value(0);
                bone.y = bone.data->y + value(1);
                break;
            }
            case Timeline::Kind::SCALE: {
                Bone& bone = bones[target];
                bone.scaleX = bone.data->scaleX * value(0);
                bone.scaleY = bone.data->scaleY * value(1);
                break;
            }
            case Timeline::Kind::COLOR:
                slots[target].color = {value(0), value(1), value(2), value(3)};
                break;
            // Names cannot be blended, so the key's picture holds until the next key. A name found
            // in no skin also yields null and hides the slot.
            case Timeline::Kind::ATTACHMENT:
                slots[target].attachment =
                    from.name.empty() ? nullptr : skeleton.getAttachment(timeline.target, from.name);
                break;
        }
    }
}

}  // namespace vt::skeleton

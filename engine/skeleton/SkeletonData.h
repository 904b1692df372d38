// What a skeleton file describes, shared by every skeleton made from it: bones (parents before children),
// slots in drawing order, region attachments per skin, and the animations.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Animation.h"

namespace vt::skeleton {

// Skeleton space: y up, rotations in degrees counter-clockwise, as skeleton editors write them.
struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // shown in the setup pose; empty for none
    bool additive = false;
};

// A picture fixed to a bone: its box of width × height, centred at (x, y) in the bone's space.
struct RegionAttachment {
    std::string name;
    std::string path;  // the atlas region it shows
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    int region = -1;  // index into the atlas's regions; -1 draws nothing
    int page = 0;
    // Worked out once from the region: the quad's corners in bone space and their texture coordinates
    // (v down from the page's top row), in the order bottom-left, bottom-right, top-right, top-left.
    float corners[8] = {};
    float uvs[8] = {};
};

struct Skin {
    std::string name;
    // By slot index and attachment name.
    std::map<std::pair<int, std::string>, RegionAttachment> attachments;
    const RegionAttachment* find(int slot, const std::string& name) const;
};

class SkeletonData {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // "default" first when there is one
    std::vector<Animation> animations;

    // -1 / null when absent.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
};

}  // namespace vt::skeleton

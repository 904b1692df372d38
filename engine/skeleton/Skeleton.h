// One posed skeleton: the bones' local values and world transforms, the slots' colours and attachments.
// Made from shared SkeletonData; animations write the local values, updateWorldTransform composes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/SkeletonData.h"

namespace vt::skeleton {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Bone space to skeleton space: (wx, wy) = (a·x + b·y + worldX, c·x + d·y + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    // Degrees counter-clockwise and the length of the bone's x axis, in skeleton space.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const RegionAttachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *data_; }
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Parents come before children in the bone list, so one pass composes the chain.
    void updateWorldTransform();

    // An attachment of the slot by name, from the current skin, else the default skin; null if none.
    const RegionAttachment* getAttachment(int slot, const std::string& name) const;
    // Unknown skins are refused.
    bool setSkin(const std::string& name);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace vt::skeleton

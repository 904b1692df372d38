// Pose and world transforms of one skeleton.
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace vt::skeleton {
namespace {
// Keeps the live pose of one skeleton and composes its world matrices. The constructor makes one
// Bone and one Slot per data record at the same index, so indices from the data address both.
// setToSetupPose resets the local values, animations then change them, and updateWorldTransform
// derives the world values, which stay stale until it runs. Attachment names are resolved through
// the current skin by getAttachment.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

float Bone::getWorldRotationX() const {
    // (a, c) is the direction of the bone's x axis. With a = 0 and c = 1 the result is 90; the
    // range is -180 to 180.
    return std::atan2(c, a) / kDegToRad;
}

float Bone::getWorldScaleX() const {
    return std::sqrt(a * a + c * c);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Points into the shared data, which data_ keeps alive as long as this skeleton.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    // Must precede setToSetupPose, which looks up the slots' attachments through skin_.
    skin_ = data_->findSkin("default");
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x, bone.y = d.y, bone.rotation = d.rotation, bone.scaleX = d.scaleX,
        bone.scaleY = d.scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachment.empty()
                              ? nullptr
                              : getAttachment(static_cast<int>(i), slot.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) {
        float r = bone.rotation * kDegToRad;
        float cr = std::cos(r), sr = std::sin(r);
        // The bone's local matrix: rotate, then scale along its own axes.
        float la = cr * bone.scaleX, lb = -sr * bone.scaleY, lc = sr * bone.scaleX, ld = cr * bone.scaleY;
        if (bone.parent < 0) {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
            bone.worldX = bone.x, bone.worldY = bone.y;
            continue;
        }
        const Bone& p = bones_[static_cast<size_t>(bone.parent)];
        // Uses the parent's matrix from this same pass. With a parent at the origin turned 90° (a
        // = 0, b = -1, c = 1, d = 0), a child at (10, 0) lands at (0, 10).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

const RegionAttachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (skin_)
        if (const RegionAttachment* found = skin_->find(slot, name)) return found;
    // The pointer comparison avoids searching the default skin twice when it is the current one.
    if (const Skin* fallback = data_->findSkin("default"); fallback && fallback != skin_)
        return fallback->find(slot, name);
    return nullptr;
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    // Slots keep the attachments they have; the new skin shows once they are looked up again, as
    // in setSlotsToSetupPose.
    skin_ = skin;
    return true;
}

}  // namespace vt::skeleton

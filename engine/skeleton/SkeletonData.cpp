// Look-ups by name in a skeleton's shared data.
#include "engine/skeleton/SkeletonData.h"

namespace vt::skeleton {

// Skin look-ups go through an ordered map keyed by slot index and name, while the others scan
// their vector from the front and take the first match. A miss gives -1 or null, which callers
// must test before use. Returned pointers refer to elements inside the containers, so growing or
// reordering those vectors invalidates them.
const RegionAttachment* Skin::find(int slot, const std::string& name) const {
    auto it = attachments.find({slot, name});
    return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& skin : skins)
        if (skin.name == name) return &skin;
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& animation : animations)
        if (animation.getName() == name) return &animation;
    return nullptr;
}

}  // namespace vt::skeleton

// A node that shows one animated skeleton: loaded from a JSON skeleton file and its atlas, drawn as the
// region attachments' quads from the atlas pages (through the texture cache), advanced by its own
// per-frame update. The skeleton's origin sits at the node's origin; its content size is zero.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace vt {

class Texture2D;

class SkeletonAnimation : public Node {
public:
    using TrackEntry = skeleton::TrackEntry;
    using Listener = std::function<void(TrackEntry* entry)>;

    // File names go through the resource search paths; the atlas's page images are looked for beside the
    // atlas. Null after one line on stderr when either file is missing or malformed.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile,
                                                 const std::string& atlasFile, float scale = 1);
    bool initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile, float scale);
    ~SkeletonAnimation() override;

    // Null (reported once) for an unknown animation name.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTrack(int trackIndex = 0);
    void clearTracks();
    void setToSetupPose();

    // Called when an animation ends: a non-looping one when its time reaches its duration, or any one that
    // another animation replaced or that was cleared. A looping animation does not end by itself; each of
    // its loops calls the complete listener instead (as does the end of a non-looping one, just before the
    // end listener). Both run during the node's update, after the frame's pose.
    void setEndListener(const Listener& listener);
    void setCompleteListener(const Listener& listener);

    void setTimeScale(float scale) { state_.setTimeScale(scale); }
    float getTimeScale() const { return state_.getTimeScale(); }

    skeleton::Skeleton* getSkeleton() const { return skeleton_.get(); }
    const skeleton::SkeletonData* getSkeletonData() const { return data_.get(); }
    // Null for unknown names.
    skeleton::Bone* findBone(const std::string& name) const {
        return skeleton_ ? skeleton_->findBone(name) : nullptr;
    }
    skeleton::Slot* findSlot(const std::string& name) const {
        return skeleton_ ? skeleton_->findSlot(name) : nullptr;
    }
    // The page textures by atlas page; null for a page whose image could not be loaded.
    Texture2D* getPageTexture(size_t page) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The quads a frame draws, in drawing order, in the node's own space (for tests and hit boxes).
    struct SlotQuad {
        int slot;
        Texture2D* texture;
        bool additive;
        Quad quad;
    };
    std::vector<SlotQuad> buildQuads(const AffineTransform& transform) const;

private:
    skeleton::Atlas atlas_;
    std::shared_ptr<skeleton::SkeletonData> data_;
    std::unique_ptr<skeleton::Skeleton> skeleton_;
    skeleton::AnimationState state_;
    std::vector<RefPtr<Texture2D>> pages_;
};

}  // namespace vt

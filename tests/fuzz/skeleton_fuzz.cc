// Skeletons (logo5.json) read against the logo's atlas, then posed and played.
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "fuzz/FuzzSetup.h"

namespace {

// The logo's atlas as the content tool writes it: the regions its skeleton names.
const vt::skeleton::Atlas& logoAtlas() {
    static vt::skeleton::Atlas atlas = [] {
        std::string text =
            "logo5.png\nsize: 512,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        int x = 2;
        for (const char* name : {"plate", "V", "a", "n", "t", "o", "r"}) {
            text += std::string(name) + "\n  rotate: false\n  xy: " + std::to_string(x) +
                    ", 2\n  size: 60, 80\n  orig: 60, 80\n  offset: 0, 0\n  index: -1\n";
            x += 64;
        }
        vt::skeleton::Atlas a;
        a.parse(text, nullptr);
        return a;
    }();
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> warnings;
    auto skeleton =
        vt::skeleton::SkeletonJson::read(fuzz::text(data, size), logoAtlas(), 0.5f, &error, &warnings);
    if (!skeleton) return 0;
    vt::skeleton::Skeleton pose(skeleton);
    pose.setToSetupPose();
    pose.updateWorldTransform();
    // Each animation at its start, middle and end, as the logo plays it.
    for (const vt::skeleton::Animation& animation : skeleton->animations) {
        for (float t : {0.0f, animation.getDuration() / 2, animation.getDuration()}) {
            animation.apply(pose, t);
            pose.updateWorldTransform();
        }
    }
    return 0;
}

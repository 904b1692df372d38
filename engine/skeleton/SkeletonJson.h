// Reads a skeleton from the common JSON skeleton format (bones, slots, region attachments per skin,
// animations with rotate/translate/scale and slot colour/attachment timelines), resolving every picture
// against an atlas. Unsupported parts (meshes, IK, events, draw-order keys) are skipped with a warning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace vt::skeleton {

class SkeletonJson {
public:
    // scale multiplies every length (positions, bone lengths, attachment sizes, translations). Null with
    // a message in error when the text is not a skeleton; what could be read past is listed in warnings.
    static std::shared_ptr<SkeletonData> read(const std::string& json, const Atlas& atlas, float scale,
                                              std::string* error,
                                              std::vector<std::string>* warnings = nullptr);
};

}  // namespace vt::skeleton

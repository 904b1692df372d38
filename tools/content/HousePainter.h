// The five house styles: floors, transition floor, narrow floor, base, locked preview, ground strip and the
// two sky images of each style.
#pragma once

#include "ImageRegistry.h"

namespace content {

class HousePainter {
public:
    static constexpr int kStyles = 5;
    static void registerAll(ImageRegistry& registry);
};

}  // namespace content

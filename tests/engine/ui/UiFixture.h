// The UI tests' fixture: the engine fixture plus pictures made in memory and put in the texture cache
// under file-like keys, so widgets "load" them without touching the disk.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

namespace vt::testing {

class UiFixture : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        TextureCache::destroyInstance();
    }
    static void picture(const std::string& key, int width, int height) {
        TextureCache::getInstance()->addImage(Image(width, height, {255, 255, 255, 255}), key);
    }
};

}  // namespace vt::testing

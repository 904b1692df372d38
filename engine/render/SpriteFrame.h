// A rectangle of a texture, in pixels from the texture's top-left corner: what a sprite shows.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace vt {

class SpriteFrame : public Ref {
public:
    SpriteFrame() = default;
    // The file goes through the texture cache. Null when it cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect, originalSize_ = rect.size; }
    // The size a sprite takes when it shows the frame.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Size originalSize_;
};

}  // namespace vt

// A widget that shows one picture, a local file through the texture cache or a sprite frame. Its content
// size follows the picture unless ignoreContentAdaptWithSize(false) gives it a size the picture is scaled to.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace vt::ui {

class ImageView : public Widget {
public:
    ImageView();
    ~ImageView() override;
    // An empty name gives an empty view; a picture that cannot be loaded leaves it empty (the cache reports).
    static ImageView* create(const std::string& image = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& image, TextureResType type = TextureResType::LOCAL);

    // A local file through the texture cache. False, and the view empty, when it cannot be loaded.
    bool loadTexture(const std::string& path) { return loadTexture(path, TextureResType::LOCAL); }
    bool loadTexture(const std::string& image, TextureResType type);
    bool isTextureLoaded() const { return loaded_; }
    // The part of the picture shown, in pixels from its top-left corner.
    void setTextureRect(const Rect& rect);

    Sprite* getRenderer() const { return renderer_; }
    Size getVirtualRendererSize() const override { return textureSize_; }
    Node* getVirtualRenderer() override { return renderer_; }

protected:
    void onSizeChanged() override;

private:
    Sprite* renderer_ = nullptr;  // a child; the view keeps it
    Size textureSize_;
    bool loaded_ = false;
};

}  // namespace vt::ui

namespace vt {
using ImageView = ui::ImageView;
}

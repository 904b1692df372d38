// A picture ready to draw. Its size is known from decoding alone, so layout works without GL; a GL
// renderer uploads the pixels the first time the texture is drawn and keeps its handle here.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace vt {

// What a backend keeps for a texture (the GL texture name). Destroyed with the texture.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    static Texture2D* createWithImage(Image image);
    // Takes the pixels; premultiplies them if they are not yet.
    bool initWithImage(Image image);
    // A full file path; false when it cannot be decoded.
    bool initWithFile(const std::string& path);

    int getPixelsWide() const { return image_.width(); }
    int getPixelsHigh() const { return image_.height(); }
    // In design units, one unit a pixel.
    Size getContentSize() const {
        return {static_cast<float>(image_.width()), static_cast<float>(image_.height())};
    }
    bool hasPremultipliedAlpha() const { return true; }
    const Image& getImage() const { return image_; }
    // The file it came from, "" for generated textures.
    const std::string& getPath() const { return path_; }
    // The texture-cache key it was first stored under ("images/gear.png"), "" when never cached.
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // Linear filtering (the default) or nearest-pixel sampling for pixel art and bitmap text.
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    void setAliasTexParameters() { antiAlias_ = false; }
    bool isAntiAlias() const { return antiAlias_; }

    // For backends.
    TextureHandle* getHandle() const { return handle_.get(); }
    void setHandle(std::unique_ptr<TextureHandle> handle) { handle_ = std::move(handle); }

private:
    Image image_;
    std::string path_;
    std::string key_;
    bool antiAlias_ = true;
    std::unique_ptr<TextureHandle> handle_;
};

}  // namespace vt

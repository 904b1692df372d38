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
    // The file at a full path whose pixels were decoded already.
    bool initWithFile(const std::string& path, Image decoded);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // In design units, one unit a pixel.
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel fully opaque: drawn at full opacity it hides what lies below, and needs no blending.
    bool isOpaque() const { return opaque_; }
    // The premultiplied pixels; empty once released.
    const Image& getImage() const { return image_; }
    // Once a backend holds its own copy: a texture from a file lets its pixels go (the size stays), as it
    // can decode them again; a generated one keeps them.
    void releasePixels();
    // The pixels, decoded again from the file when they were released; empty when that fails.
    Image takePixelsForUpload() const;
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
    int width_ = 0, height_ = 0;
    std::string path_;
    std::string key_;
    bool antiAlias_ = true;
    bool opaque_ = false;
    std::unique_ptr<TextureHandle> handle_;
};

}  // namespace vt

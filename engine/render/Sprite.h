// A textured quad node. Its content size is its texture rectangle's size and its anchor (0.5, 0.5). Flipping
// mirrors the texture coordinates only; children are not mirrored. Colour and opacity tint the texels.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace vt {

class Sprite : public Node {
public:
    Sprite();

    // An empty sprite (no texture, size zero) that draws nothing until given one.
    static Sprite* create();
    // The file goes through the texture cache (loaded once); null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // The whole texture, or a rectangle of it in pixels from its top-left corner.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null when no frame has the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFileAndRect(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTextureAndRect(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Swaps the texture only: the rectangle and size stay, unless the sprite had no texture yet, in which
    // case it takes the whole new one.
    virtual void setTexture(Texture2D* texture);
    // Through the texture cache; a file that cannot be loaded leaves the sprite as it was.
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }

    // Also sets the content size to the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Texture and rectangle of the frame; the content size becomes the frame's original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; an unknown name is reported once and changes nothing.
    void setSpriteFrame(const std::string& name);
    // A new frame of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // The image's cache key or file, for scene dumps.
    std::string describeContent() const override;

    // The quad the sprite draws, before any culling: world corners, texture coordinates with the flips,
    // premultiplied colour. Progress timers and batch-like nodes build on it.
    Quad makeQuad(const AffineTransform& transform) const;

protected:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace vt

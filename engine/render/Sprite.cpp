/*
 * Builds sprites from files, textures or cached frames, and turns their state into one textured
 * quad at draw time. Each create function hands createWith an init method; apart from the plain
 * init, these all end in initWithTextureAndRect, which stores the texture and then the rectangle.
 * The setters only change that stored state, and nothing is cached between frames: draw calls
 * makeQuad anew each time, skips a quad that is off screen and passes the rest to the renderer.
 * The content size is kept apart from the texture rectangle, because a frame's original size may
 * differ from it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/base/Report.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace vt {
namespace {
void reportMissingFrame(const std::string& name) {
    static std::set<std::string> reported;
    // insert().second is true only the first time a name goes in, so a lookup repeated every frame
    // reports once. The set is never emptied, so a name stays silent for the rest of the run.
    if (reported.insert(name).second) report("no sprite frame named %s", name.c_str());
}

// Dereferences the texture, so callers check for null first.
Rect wholeTexture(const Texture2D* texture) {
    return {Vec2::ZERO, texture->getContentSize()};
}
}  // namespace

Sprite::Sprite() {
    anchorPoint_ = {0.5f, 0.5f};
}

Sprite* Sprite::create() {
    return createWith(&Sprite::init);
}

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite, const std::string&>(&Sprite::initWithFile, file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite, const std::string&, const Rect&>(&Sprite::initWithFileAndRect, file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite, Texture2D*>(&Sprite::initWithTexture, texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWith<Sprite, Texture2D*, const Rect&>(&Sprite::initWithTextureAndRect, texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite, SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite, const std::string&>(&Sprite::initWithSpriteFrameName, name);
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFileAndRect(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTextureAndRect(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return texture && initWithTextureAndRect(texture, wholeTexture(texture));
}

bool Sprite::initWithTextureAndRect(Texture2D* texture, const Rect& rect) {
    // init() is virtual, so a subclass's own setup runs here, before the texture and rectangle are
    // set.
    if (!texture || !init()) return false;
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTextureAndRect(frame->getTexture(), frame->getRect())) return false;
    // Must follow initWithTextureAndRect, whose setTextureRect has just set the content size to
    // the rectangle's.
    setContentSize(frame->getOriginalSize());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) reportMissingFrame(name);
    return frame && initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    bool hadTexture = texture_.get() != nullptr;
    texture_ = texture;
    // Tested against the state before the assignment: a sprite that already had a texture keeps
    // its rectangle, so swapping in a sheet of the same layout shows the same cell.
    if (texture && !hadTexture) setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
    // Overrides the size setTextureRect has just set, so these two calls can't be swapped.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        reportMissingFrame(name);
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(texture_.get(), rect_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture and rectangle, not frame identity: two separate frames of the same area
    // both match.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

std::string Sprite::describeContent() const {
    if (!texture_) return {};
    return texture_->getKey().empty() ? texture_->getPath() : texture_->getKey();
}

Quad Sprite::makeQuad(const AffineTransform& transform) const {
    Quad quad;
    float w = contentSize_.width, h = contentSize_.height;
    quad.bl.x = transform.tx, quad.bl.y = transform.ty;
    quad.br.x = transform.a * w + transform.tx, quad.br.y = transform.b * w + transform.ty;
    quad.tl.x = transform.c * h + transform.tx, quad.tl.y = transform.d * h + transform.ty;
    // An affine transform keeps parallelograms, so the fourth corner is br + tl - bl, bl being
    // (tx, ty).
    quad.tr.x = quad.br.x + quad.tl.x - transform.tx, quad.tr.y = quad.br.y + quad.tl.y - transform.ty;

    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (texture_) {
        float tw = static_cast<float>(texture_->getPixelsWide()),
              th = static_cast<float>(texture_->getPixelsHigh());
        // Pixels to fractions: a rectangle 16 wide at x 32 in a 128-pixel texture gives u from
        // 0.25 to 0.375. Flipped in x, the left corners get 0.375.
        u0 = rect_.getMinX() / tw, u1 = rect_.getMaxX() / tw;
        v0 = rect_.getMinY() / th, v1 = rect_.getMaxY() / th;
    }
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    quad.bl.u = quad.tl.u = u0, quad.br.u = quad.tr.u = u1;
    // Texture rows count from the top while node y grows upwards, so the smaller v goes to the top
    // corners.
    quad.tl.v = quad.tr.v = v0, quad.bl.v = quad.br.v = v1;

    unsigned a = displayedOpacity_;
    // Premultiplied to suit the default blend. Integer division rounds down: red 200 at opacity
    // 128 gives 25600 / 255 = 100.
    Color4B color{static_cast<uint8_t>(displayedColor_.r * a / 255),
                  static_cast<uint8_t>(displayedColor_.g * a / 255),
                  static_cast<uint8_t>(displayedColor_.b * a / 255), static_cast<uint8_t>(a)};
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    return quad;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    Quad quad = makeQuad(transform);
    // The box of the corners just made, rather than transforming the rectangle a second time.
    float x0 = std::min(std::min(quad.bl.x, quad.br.x), std::min(quad.tl.x, quad.tr.x));
    // All four corners count, since rotation or a negative scale can make any of them the
    // outermost.
    float x1 = std::max(std::max(quad.bl.x, quad.br.x), std::max(quad.tl.x, quad.tr.x));
    float y0 = std::min(std::min(quad.bl.y, quad.br.y), std::min(quad.tl.y, quad.tr.y));
    float y1 = std::max(std::max(quad.bl.y, quad.br.y), std::max(quad.tl.y, quad.tr.y));
    if (renderer->isOffscreen({x0, y0, x1 - x0, y1 - y0})) return;
    renderer->drawQuads(texture_.get(), blend_, &quad, 1);
}

}  // namespace vt

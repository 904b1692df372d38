/*
 * Draws the part of a sprite that a percentage leaves visible, as one quad. The setters clamp
 * their input, so getVisibleFraction can work out a sub-rectangle in 0–1 fractions without further
 * checks. draw scales that rectangle by the content size for positions and uses the same fractions
 * to interpolate the sprite's texture coordinates, so the picture is cut rather than squeezed. The
 * sprite itself serves as a source of texture, coordinates, tint and blend function.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

namespace vt {
namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

ProgressTimer::ProgressTimer() {
    anchorPoint_ = {0.5f, 0.5f};
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer, Sprite*>(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is read at this call, and draw places the corners by it rather than by the sprite's
    // size.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)};
}

// At 25 percent with rate (1, 0) and midpoint (0.5, 0.5), fx is 0.25 and fy is 1, so the bar spans
// x from 0.375 to 0.625 at full height. With midpoint x at 0 it would span 0 to 0.25.
Rect ProgressTimer::getVisibleFraction() const {
    float alpha = percentage_ / 100;
    // Along an axis that changes at rate r the bar covers 1 − r(1 − alpha) and grows out of the midpoint.
    float fx = 1 - barChangeRate_.x * (1 - alpha);
    float fy = 1 - barChangeRate_.y * (1 - alpha);
    return {midpoint_.x * (1 - fx), midpoint_.y * (1 - fy), fx, fy};
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!sprite_ || !sprite_->getTexture()) return;
    Rect f = getVisibleFraction();
    // A rate of 1 at 0 percent leaves no extent on that axis, so there is nothing to draw.
    if (f.size.width <= 0 || f.size.height <= 0) return;
    Size size = contentSize_;
    Rect box{f.origin.x * size.width, f.origin.y * size.height, f.size.width * size.width,
             f.size.height * size.height};
    if (renderer->isOffscreen(transform.applyToRect(box))) return;

    // The sprite's own quad in our box, then cut down to the visible fraction, texture coordinates alike.
    Quad whole = sprite_->makeQuad(AffineTransform::IDENTITY());
    // Takes fractions of the box. Interpolating between the sprite's own corner coordinates keeps
    // its flips: where u runs from 1 to 0, fraction 0.25 gives 0.75.
    auto corner = [&](float fx, float fy) {
        QuadVertex v;
        Vec2 p = transform.apply({fx * size.width, fy * size.height});
        v.x = p.x, v.y = p.y;
        v.u = lerp(whole.bl.u, whole.br.u, fx);
        v.v = lerp(whole.bl.v, whole.tl.v, fy);
        Color4B c = whole.bl.color;  // the sprite's premultiplied tint, then ours on top
        // The colour channels are scaled by our opacity as well as alpha, which keeps the result
        // premultiplied: a white sprite at opacity 128 under a white timer at 128 ends with 64 in
        // all four channels.
        unsigned a = displayedOpacity_;
        v.color = {static_cast<uint8_t>(c.r * displayedColor_.r / 255 * a / 255),
                   static_cast<uint8_t>(c.g * displayedColor_.g / 255 * a / 255),
                   static_cast<uint8_t>(c.b * displayedColor_.b / 255 * a / 255),
                   static_cast<uint8_t>(c.a * a / 255)};
        return v;
    };
    Quad quad;
    quad.bl = corner(f.getMinX(), f.getMinY());
    quad.br = corner(f.getMaxX(), f.getMinY());
    quad.tl = corner(f.getMinX(), f.getMaxY());
    quad.tr = corner(f.getMaxX(), f.getMaxY());
    renderer->drawQuads(sprite_->getTexture(), sprite_->getBlendFunc(), &quad, 1);
}

}  // namespace vt

// Shows part of a sprite as a bar: the percentage (0–100) sets how much; the midpoint is where the bar
// grows from and the bar change rate which axes it grows along (1, 0) fills horizontally only. The timer's
// own colour and opacity tint the sprite; its content size is the sprite's.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace vt {

class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    ProgressTimer();
    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    // Clamped to 0–100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Fractions of the content size; clamped to 0–1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    // The shown part as fractions of the content box (x from the left, y from the bottom).
    Rect getVisibleFraction() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::BAR;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace vt

// A container widget with a content size of its own: children are placed by hand, an optional solid
// background fills its box, and with clipping on nothing of its children shows, or takes touches,
// outside its box. Anchor (0, 0); touches off by default.
#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"

namespace vt::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    Layout();
    ~Layout() override;
    static Layout* create();
    bool init() override;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

    void setBackGroundColorType(BackGroundColorType type) { backGroundType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backGroundType_; }
    // Multiplied with the layout's displayed colour and opacity.
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundOpacity_; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    bool clipping_ = false;
    BackGroundColorType backGroundType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundOpacity_ = 255;
};

}  // namespace vt::ui

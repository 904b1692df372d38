// Layout background and clipping.
#include "engine/ui/Layout.h"

#include "engine/scene/Renderer.h"

namespace vt::ui {

// Draws a container's solid background and confines its contents to its box when clipping is on.
// visit() decides on the clipping and hands on to Widget::visit(), while draw() blends the
// background colour with the displayed colour and opacity.
Layout::Layout() {
    anchorPoint_ = Vec2::ZERO;
}

Layout::~Layout() = default;

Layout* Layout::create() {
    return createWith(&Layout::init);
}

bool Layout::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    return true;
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    if (!clipping_) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    // The box itself is the stencil.
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    renderer->beginClip(1, false);
    renderer->drawSolidQuad(transform, contentSize_, {255, 255, 255, 255});
    // Ends the stencil and starts the content, so it has to stay between the quad and the
    // children.
    renderer->beginClipContent();
    Widget::visit(renderer, parentTransform);
    renderer->endClip();
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
    if (backGroundType_ != BackGroundColorType::SOLID) return;
    // The product is computed as int, so 255 * 255 does not wrap; 200 with 128 gives 100.
    auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    Color4B color{mix(backGroundColor_.r, displayedColor_.r), mix(backGroundColor_.g, displayedColor_.g),
                  mix(backGroundColor_.b, displayedColor_.b), mix(backGroundOpacity_, displayedOpacity_)};
    if (color.a == 0) return;
    renderer->drawSolidQuad(transform, contentSize_, color);
}

}  // namespace vt::ui

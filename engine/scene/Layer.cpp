/*
 * Sets up layers that cover the design area by default, and colour layers that draw their box as
 * one quad. The colour layer's create and init variants all end in the initWithColor overload that
 * takes a size.
 */
#include "engine/scene/Layer.h"

#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace vt {

Layer::Layer() {
    // The position places the bottom-left corner, while the central anchor still serves as the
    // pivot for rotation and scale.
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = {0.5f, 0.5f};
}

Layer* Layer::create() {
    return createWith(&Layer::init);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    return createWith(&LayerColor::init);
}

LayerColor* LayerColor::create(const Color4B& color) {
    // The template arguments select the overload that takes just a colour, as the bare method name
    // is ambiguous.
    return createWith<LayerColor, const Color4B&>(&LayerColor::initWithColor, color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor, const Color4B&, float, float>(&LayerColor::initWithColor, color, width,
                                                                height);
}

bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the design size that Layer::init has just set, so it must come after that call.
    setContentSize({width, height});
    realColor_ = displayedColor_ = {color.r, color.g, color.b};
    realOpacity_ = displayedOpacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (displayedOpacity_ == 0) return;
    renderer->drawSolidQuad(transform, contentSize_,
                            {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_});
}

}  // namespace vt

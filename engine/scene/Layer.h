// Layers: a plain layer sized to the design area that ignores its anchor for positioning, and a colour
// layer that fills its box with one colour.
#pragma once

#include "engine/scene/Node.h"

namespace vt {

class Layer : public Node {
public:
    Layer();
    static Layer* create();
    bool init() override;

protected:
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform) override;
};

}  // namespace vt

// A layer the size of one centred image: positioned, scaled and faded like the image, while labels and
// buttons are laid out in the image's own coordinates.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

class SmartLayer : public vt::Layer {
public:
    // The image "images/" + name from the texture cache. Null when the layer cannot be set up.
    static SmartLayer* create(const std::string& name);
    // The image file `name` as it is, loaded from disk if needed.
    static SmartLayer* createSprite(const std::string& name);

    using vt::Layer::init;
    virtual bool init(const std::string& name);
    virtual bool initSprite(const std::string& name);

private:
    bool initWith(vt::Node* image);
};

/*
 * Makes a layer that takes its size from one image and holds that image as a child. Both create
 * functions go through make, which runs the chosen init and deletes the layer if it fails; the
 * inits differ only in how they obtain the image.
 */
#include "ui/SmartLayer.h"

#include <new>

#include "engine/render/Sprite.h"
#include "ui/SmartSprite.h"

namespace {
template <typename Init>
SmartLayer* make(const std::string& name, Init init) {
    auto* layer = new (std::nothrow) SmartLayer();
    if (layer && (layer->*init)(name)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}
}  // namespace

SmartLayer* SmartLayer::create(const std::string& name) {
    // init is overloaded, so the cast tells the template which one is meant.
    return make(name, static_cast<bool (SmartLayer::*)(const std::string&)>(&SmartLayer::init));
}
SmartLayer* SmartLayer::createSprite(const std::string& name) {
    return make(name, &SmartLayer::initSprite);
}

bool SmartLayer::init(const std::string& name) {
    if (!Layer::init()) return false;
    return initWith(SmartSprite::create(name));
}

bool SmartLayer::initSprite(const std::string& name) {
    if (!Layer::init()) return false;
    return initWith(vt::Sprite::create(name));
}

bool SmartLayer::initWith(vt::Node* image) {
    // A smart layer fades like one image.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    // A missing image is no failure: the caller gets an empty layer of size zero, not null.
    if (!image) {
        setContentSize(vt::Size::ZERO);
        return true;
    }
    setContentSize(image->getContentSize());
    image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(image);
    return true;
}

// Image view loading and fitting.
#include "engine/ui/ImageView.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace vt::ui {

// Shows one picture through a child sprite and keeps that sprite fitted to the widget's box.
// Loading takes a texture or a sprite frame, records the picture's size in textureSize_ and hands
// it to updateContentSizeWithTextureSize(); onSizeChanged() uses the same size to centre and scale
// the sprite. init() has to create the sprite before a picture can be loaded.
ImageView::ImageView() = default;
ImageView::~ImageView() = default;

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init(image, type)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() {
    if (!renderer_) {
        renderer_ = Sprite::create();
        if (!renderer_) return false;
        addChild(renderer_, -1);
    }
    return Widget::init();
}

bool ImageView::init(const std::string& image, TextureResType type) {
    if (!init()) return false;
    if (!image.empty()) loadTexture(image, type);
    return true;
}

bool ImageView::loadTexture(const std::string& image, TextureResType type) {
    // Cleared first, so an empty name, a missing file and an unknown frame all end in the reset
    // below, which also removes the previous picture.
    loaded_ = false;
    if (!image.empty()) {
        if (type == TextureResType::LOCAL) {
            if (Texture2D* texture = TextureCache::getInstance()->addImage(image)) {
                renderer_->setTexture(texture);
                renderer_->setTextureRect({Vec2::ZERO, texture->getContentSize()});
                loaded_ = true;
            }
        } else if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(image)) {
            renderer_->setSpriteFrame(frame);
            loaded_ = true;
        } else {
            renderer_->setSpriteFrame(image);  // reports the unknown name
        }
    }
    if (!loaded_) {
        renderer_->setTexture(nullptr);
        renderer_->setTextureRect(Rect());
    }
    textureSize_ = renderer_->getContentSize();
    updateContentSizeWithTextureSize(textureSize_);
    return loaded_;
}

void ImageView::setTextureRect(const Rect& rect) {
    if (!loaded_) return;
    renderer_->setTextureRect(rect);
    textureSize_ = rect.size;
    updateContentSizeWithTextureSize(textureSize_);
}

void ImageView::onSizeChanged() {
    if (!renderer_) return;
    renderer_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    // A 100x50 picture in a 200x150 box is scaled by 2 and 3, so its proportions can change. The
    // size test keeps an empty view from dividing by zero.
    if (ignoreSize_ || textureSize_.width <= 0 || textureSize_.height <= 0)
        renderer_->setScale(1);
    else
        renderer_->setScale(contentSize_.width / textureSize_.width,
                            contentSize_.height / textureSize_.height);
}

}  // namespace vt::ui

// Button pictures, fit scales and the looks of its states.
#include "engine/ui/Button.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace vt::ui {
namespace {
// Below the button's own children: pictures, then the title over them.
constexpr int kPictureZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button::Button() = default;
Button::~Button() = default;

Button* Button::create() {
    // The cast picks the init without arguments: init is overloaded, so a bare &Button::init would
    // not say which one is meant.
    return createWith(static_cast<bool (Button::*)()>(&Button::init));
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* button = new (std::nothrow) Button();
    // The four-argument init is called on a finished object, so a subclass pointer is not involved
    // here. When it returns false the half-made button is deleted below and the caller gets null;
    // a picture that fails to load does not make it false.
    if (button && button->init(normal, pressed, disabled, type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() {
    // The three sprites are made once, so a repeated init adds no second set. They exist before
    // Widget::init runs, so hooks it calls can already use them.
    if (!normalRenderer_) {
        normalRenderer_ = Sprite::create();
        pressedRenderer_ = Sprite::create();
        disabledRenderer_ = Sprite::create();
        if (!normalRenderer_ || !pressedRenderer_ || !disabledRenderer_) return false;
        addChild(normalRenderer_, kPictureZ);
        addChild(pressedRenderer_, kPictureZ);
        addChild(disabledRenderer_, kPictureZ);
    }
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    // Must come first: loadTextures writes to the three sprites without a null check.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

// ---- pictures -------------------------------------------------------------------------------------------

bool Button::loadInto(Sprite* renderer, const std::string& name, TextureResType type) {
    if (!name.empty()) {
        if (type == TextureResType::LOCAL) {
            if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
                renderer->setTexture(texture);
                // The whole texture is set as the rectangle because the sprite may still have the
                // smaller one of an earlier picture.
                renderer->setTextureRect({Vec2::ZERO, texture->getContentSize()});
                return true;
            }
        } else if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            renderer->setSpriteFrame(frame);
            return true;
        } else {
            renderer->setSpriteFrame(name);  // reports the unknown name
        }
    }
    // Reached for an empty name and for every failed load. The old picture is cleared, so a button
    // never goes on showing a picture that its loaded flag says is absent.
    renderer->setTexture(nullptr);
    renderer->setTextureRect(Rect());
    return false;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type) {
    // The flag and the size are set before the calls below, which read both. Only the normal
    // picture drives the button's own size; the pressed and disabled loaders just refit their
    // picture to it.
    normalLoaded_ = loadInto(normalRenderer_, normal, type);
    normalTextureSize_ = normalRenderer_->getContentSize();
    updateContentSizeWithTextureSize(getVirtualRendererSize());
    showOnly(currentRenderer());
}

void Button::loadTexturePressed(const std::string& pressed, TextureResType type) {
    pressedLoaded_ = loadInto(pressedRenderer_, pressed, type);
    pressedTextureSize_ = pressedRenderer_->getContentSize();
    updateTextureScales();
    // A picture loaded or cleared during a press shows at once, since the choice depends on
    // pressedLoaded_.
    showOnly(currentRenderer());
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type) {
    disabledLoaded_ = loadInto(disabledRenderer_, disabled, type);
    disabledTextureSize_ = disabledRenderer_->getContentSize();
    updateTextureScales();
    showOnly(currentRenderer());
}

void Button::showOnly(Sprite* renderer) {
    normalRenderer_->setVisible(renderer == normalRenderer_);
    pressedRenderer_->setVisible(renderer == pressedRenderer_);
    disabledRenderer_->setVisible(renderer == disabledRenderer_);
}

Size Button::getVirtualRendererSize() const {
    // The normal picture decides the size, then the title. With neither the result is zero.
    if (normalLoaded_) return normalTextureSize_;
    if (titleRenderer_) return titleRenderer_->getContentSize();
    return Size::ZERO;
}

Node* Button::getVirtualRenderer() {
    return currentRenderer();
}

Sprite* Button::currentRenderer() const {
    // The disabled look wins over a highlight, and a missing disabled or pressed picture falls
    // back to the normal sprite, even when that one is empty.
    if (!bright_) return disabledLoaded_ ? disabledRenderer_ : normalRenderer_;
    if (brightStyle_ == BrightStyle::HIGHLIGHT && pressedLoaded_) return pressedRenderer_;
    return normalRenderer_;
}

void Button::onSizeChanged() {
    if (!normalRenderer_) return;  // during Widget's own set-up
    Vec2 centre{contentSize_.width / 2, contentSize_.height / 2};
    normalRenderer_->setPosition(centre);
    pressedRenderer_->setPosition(centre);
    disabledRenderer_->setPosition(centre);
    if (titleRenderer_) titleRenderer_->setPosition(centre);
    // The fit scales are derived from contentSize_, so they are worked out again at each size
    // change.
    updateTextureScales();
}

void Button::updateTextureScales() {
    auto fit = [&](const Size& texture) {
        // Pictures keep scale 1 when the button ignores a custom size, and an empty picture does
        // so too, which avoids dividing by zero. Otherwise each axis is fitted alone: a 100x100
        // picture on a 200x50 button gets {2, 0.5}.
        if (ignoreSize_ || texture.width <= 0 || texture.height <= 0) return Vec2{1, 1};
        return Vec2{contentSize_.width / texture.width, contentSize_.height / texture.height};
    };
    // Only a changed scale is applied, so a reload does not cut short a press or release animation.
    auto apply = [&](Sprite* renderer, Vec2& scale, const Size& texture) {
        Vec2 wanted = fit(texture);
        if (wanted == scale) return;
        // This is the resting scale, without any zoom. The press hooks add zoomScale_ to it and
        // the release hook goes back to it, so it must not be read from the sprite in
        // mid-animation.
        scale = wanted;
        renderer->setScale(wanted.x, wanted.y);
    };
    apply(normalRenderer_, normalScale_, normalTextureSize_);
    apply(pressedRenderer_, pressedScale_, pressedTextureSize_);
    apply(disabledRenderer_, disabledScale_, disabledTextureSize_);
}

// ---- looks of the states --------------------------------------------------------------------------------

void Button::zoomTitle(float scale, bool animated) {
    if (!titleRenderer_) return;
    // A scale action still running would overwrite the new scale on its next step.
    titleRenderer_->stopAllActions();
    if (animated)
        titleRenderer_->runAction(ScaleTo::create(kZoomActionTime, scale));
    else
        titleRenderer_->setScale(scale);
}

void Button::onPressStateChangedToPressed() {
    if (pressedLoaded_) {
        // The pressed picture appears even with the pressed action off; only the zoom depends on
        // that setting.
        showOnly(pressedRenderer_);
        if (!pressedActionEnabled_) return;
        normalRenderer_->stopAllActions();
        pressedRenderer_->stopAllActions();
        // The zoom is added to each axis, not multiplied: a fit of {2, 0.5} with zoom 0.1 ends at
        // {2.1, 0.6}, so the stretched axis grows by 5% and the squeezed one by 20%.
        pressedRenderer_->runAction(
            ScaleTo::create(kZoomActionTime, pressedScale_.x + zoomScale_, pressedScale_.y + zoomScale_));
        // So that a release starts the normal picture from where the pressed one went.
        normalRenderer_->setScale(pressedScale_.x + zoomScale_, pressedScale_.y + zoomScale_);
        // The title has no fit scale, so it rests at 1 and goes to 1.1 with the default zoom.
        zoomTitle(1 + zoomScale_, unifySize_);
        return;
    }
    showOnly(normalRenderer_);
    if (!pressedActionEnabled_) return;
    // Without a pressed picture the normal one stays visible and does the zoom itself.
    normalRenderer_->stopAllActions();
    normalRenderer_->runAction(
        ScaleTo::create(kZoomActionTime, normalScale_.x + zoomScale_, normalScale_.y + zoomScale_));
    zoomTitle(1 + zoomScale_, unifySize_);
}

void Button::onPressStateChangedToNormal() {
    showOnly(normalRenderer_);
    if (pressedLoaded_) {
        if (!pressedActionEnabled_) return;
        // Both actions stop before the scales are set, or a press shorter than the zoom would go
        // on growing after the release.
        normalRenderer_->stopAllActions();
        pressedRenderer_->stopAllActions();
        normalRenderer_->setScale(normalScale_.x, normalScale_.y);
        pressedRenderer_->setScale(pressedScale_.x, pressedScale_.y);
        zoomTitle(1, unifySize_);
        return;
    }
    // This path resets the scales even with the pressed action off, and the title returns at once
    // whatever unifySize_ says.
    normalRenderer_->stopAllActions();
    normalRenderer_->setScale(normalScale_.x, normalScale_.y);
    zoomTitle(1, false);
}

void Button::onPressStateChangedToDisabled() {
    // Without a disabled picture the normal one stays; a release animation on it may finish.
    showOnly(disabledLoaded_ ? disabledRenderer_ : normalRenderer_);
    normalRenderer_->setScale(normalScale_.x, normalScale_.y);
    // The disabled sprite needs no reset, as none of the three hooks zooms it.
    pressedRenderer_->setScale(pressedScale_.x, pressedScale_.y);
}

// ---- title ----------------------------------------------------------------------------------------------

void Button::setTitleText(const std::string& text) {
    if (!titleRenderer_) {
        titleRenderer_ = Label::createWithSystemFont(text, titleFontName_, titleFontSize_);
        // The pointer stays null, so the next call tries to make the label again.
        if (!titleRenderer_) return;  // no such font; the label reports
        titleRenderer_->setTextColor({titleColor_.r, titleColor_.g, titleColor_.b, 255});
        // onSizeChanged centres only a label that exists, so a new one is placed here.
        titleRenderer_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
        addChild(titleRenderer_, kTitleZ);
    } else {
        titleRenderer_->setString(text);
    }
    // With a normal picture loaded, a longer title leaves the button's size alone.
    if (!normalLoaded_) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

std::string Button::getTitleText() const {
    return titleRenderer_ ? titleRenderer_->getString() : "";
}

void Button::setTitleColor(const Color3B& color) {
    // Kept even without a label, so a colour set before the text is used when the label is made.
    titleColor_ = color;
    if (titleRenderer_) titleRenderer_->setTextColor({color.r, color.g, color.b, 255});
}

Color3B Button::getTitleColor() const {
    return titleColor_;
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (titleRenderer_) titleRenderer_->setSystemFontSize(size);
    // Runs after the label has its new font size, so the button takes the new measure. Without a
    // label there is nothing to measure, and the size would become zero.
    if (titleRenderer_ && !normalLoaded_) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void Button::setTitleFontName(const std::string& name) {
    titleFontName_ = name;
    if (titleRenderer_) titleRenderer_->setSystemFontName(name);
    if (titleRenderer_ && !normalLoaded_) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void Button::setUnifySizeEnabled(bool enabled) {
    // Takes effect at the next press or release; a title animation already running is not touched.
    unifySize_ = enabled;
}

}  // namespace vt::ui

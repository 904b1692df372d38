/*
 * Builds autoreleased buttons from image names and replaces the base button's return to the normal
 * state with a bounce. The named create and setImage both turn names into paths through
 * imagePaths, so they treat empty names alike. The constructor's negative zoom makes a press
 * shrink the button, and onPressStateChangedToNormal brings images and title back to their resting
 * scale.
 */
#include "ui/SmartButton.h"

#include <new>

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

struct Paths {
    std::string normal, pressed, disabled;
};

// An empty name stays empty instead of becoming the bare folder "images/": ("ok.png", "", "")
// gives "images/ok.png" twice and an empty disabled path.
Paths imagePaths(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto path = [](const std::string& name) { return name.empty() ? std::string() : "images/" + name; };
    return {path(normal), pressed.empty() ? path(normal) : path(pressed), path(disabled)};
}

}  // namespace

SmartButton::SmartButton() {
    setZoomScale(-0.15f);
}

SmartButton::~SmartButton() = default;

SmartButton* SmartButton::create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled) {
    auto* button = new (std::nothrow) SmartButton();
    Paths paths = imagePaths(normal, pressed, disabled);
    if (button && button->init(paths.normal, paths.pressed, paths.disabled, TextureResType::LOCAL)) {
        button->setPressedActionEnabled(true);
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

SmartButton* SmartButton::create() {
    auto* button = new (std::nothrow) SmartButton();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

void SmartButton::setImage(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    Paths paths = imagePaths(normal, pressed, disabled);
    loadTextures(paths.normal, paths.pressed, paths.disabled, TextureResType::LOCAL);
}

void SmartButton::onPressStateChangedToNormal() {
    vt::Sprite* normal = getRendererNormal();
    vt::Sprite* pressed = getRendererClicked();
    normal->setVisible(true);
    pressed->setVisible(false);
    getRendererDisabled()->setVisible(false);
    vt::Vec2 n = getNormalTextureScale();
    vt::Label* title = getTitleRenderer();
    // Without a pressed image there is no bounce; the scale goes home at once.
    if (!isPressedTextureLoaded()) {
        normal->stopAllActions();
        normal->setScale(n.x, n.y);
        if (title) {
            title->stopAllActions();
            title->setScale(1);
        }
        return;
    }
    if (!isPressedActionEnabled()) return;
    // A quick second tap can end while the last bounce still runs, and two scale actions would
    // then pull at one node.
    normal->stopAllActions();
    pressed->stopAllActions();
    // The offsets are added in double precision, then stored as floats.
    auto offset = [](float scale, double by) { return static_cast<float>(scale + by); };
    // The offsets are absolute, not a share of the scale: a resting scale of 1 runs 1.1, 0.9, 1
    // over 0.225 s, while 0.5 runs 0.6, 0.4, 0.5.
    normal->runAction(vt::Sequence::create(vt::ScaleTo::create(0.1f, offset(n.x, 0.1), offset(n.y, 0.1)),
                                           vt::ScaleTo::create(0.08f, offset(n.x, -0.1), offset(n.y, -0.1)),
                                           vt::ScaleTo::create(0.045f, n.x, n.y)));
    vt::Vec2 p = getPressedTextureScale();
    pressed->setScale(p.x, p.y);
    if (title) {
        title->stopAllActions();
        if (isUnifySizeEnabled())
            title->runAction(vt::ScaleTo::create(0.08f, 1.0f));
        else
            title->setScale(1);
    }
}

// A push button with a normal, a pressed and a disabled picture (files through the texture cache, or
// sprite-frame names), an optional title label, and a zoom while pressed.
//
// Each picture has a size-fit scale: 1 while the button's size follows its normal picture, else the
// button's size over the picture's. With the pressed action on, pressing runs a 0.05 s scale of the pressed
// picture to its fit scale plus the zoom scale (+0.1 by default; negative shrinks) and sets the normal one
// there; the release hook sets both back. Subclasses change the looks by overriding the three hooks.
#pragma once

#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace vt::ui {

class Button : public Widget {
public:
    static constexpr float kZoomActionTime = 0.05f;
    static constexpr float kDefaultZoomScale = 0.1f;

    Button();
    ~Button() override;
    // An empty button: no pictures, pressed action off.
    static Button* create();
    // Empty names load nothing. A picture that cannot be loaded is reported by the cache and left out;
    // the button is still made.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);

    // ---- pictures -----------------------------------------------------------------------------------
    // Each call replaces that picture; an empty name clears it.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);

    // The sprites that show the pictures (always there, empty when nothing is loaded).
    Sprite* getRendererNormal() const { return normalRenderer_; }
    Sprite* getRendererClicked() const { return pressedRenderer_; }
    Sprite* getRendererDisabled() const { return disabledRenderer_; }
    bool isNormalTextureLoaded() const { return normalLoaded_; }
    bool isPressedTextureLoaded() const { return pressedLoaded_; }
    bool isDisabledTextureLoaded() const { return disabledLoaded_; }
    const Size& getNormalTextureSize() const { return normalTextureSize_; }
    // Size-fit scales (x, y) of the three pictures.
    Vec2 getNormalTextureScale() const { return normalScale_; }
    Vec2 getPressedTextureScale() const { return pressedScale_; }
    Vec2 getDisabledTextureScale() const { return disabledScale_; }

    // ---- press zoom ---------------------------------------------------------------------------------
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // ---- title --------------------------------------------------------------------------------------
    // A system-font label centred on the button, made on first use.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return titleFontName_; }
    // Null until a title is set.
    Label* getTitleRenderer() const { return titleRenderer_; }
    Label* getTitleLabel() const { return titleRenderer_; }
    // On: the title zooms and returns with the same 0.05 s scale as the pictures (off: at once). A button
    // without a normal picture takes its title's size either way.
    void setUnifySizeEnabled(bool enabled);
    bool isUnifySizeEnabled() const { return unifySize_; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

    // Recomputes the fit scales; a picture whose scale changed is set to it.
    void updateTextureScales();
    void zoomTitle(float scale, bool animated);

    Sprite* normalRenderer_ = nullptr;  // children; the button keeps them
    Sprite* pressedRenderer_ = nullptr;
    Sprite* disabledRenderer_ = nullptr;
    Label* titleRenderer_ = nullptr;
    bool normalLoaded_ = false, pressedLoaded_ = false, disabledLoaded_ = false;
    Size normalTextureSize_, pressedTextureSize_, disabledTextureSize_;
    Vec2 normalScale_{1, 1}, pressedScale_{1, 1}, disabledScale_{1, 1};
    bool pressedActionEnabled_ = false;
    float zoomScale_ = kDefaultZoomScale;
    bool unifySize_ = false;
    Color3B titleColor_ = Color3B::WHITE;
    std::string titleFontName_ = "arial";
    float titleFontSize_ = 14;

private:
    bool loadInto(Sprite* renderer, const std::string& name, TextureResType type);
    // The picture the state shows.
    Sprite* currentRenderer() const;
    void showOnly(Sprite* renderer);
};

}  // namespace vt::ui

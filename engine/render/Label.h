// Text. A bitmap-font label reads an AngelCode BMFont text .fnt with its page images and takes its size from
// the font's metrics; a system-font label draws through SDL_ttf with a font found by fontconfig ("arial"
// becomes an Arial-metric font, DejaVu fills in characters it lacks). Both wrap at a maximum line width,
// align per line and are tinted by their colour; the anchor is (0.5, 0.5).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace vt {

class BMFontConfiguration;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    Label();
    ~Label() override;

    // An empty label with no font; draws nothing until given one.
    static Label* create();
    // Null when the .fnt file or one of its pages cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    // fontName is a family ("arial") or a font file. Dimensions of zero size the label to its text; a width
    // alone wraps the text at it; a height too fixes the box and aligns the text in it.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                        float maxLineWidth);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return fntFile_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return systemFontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return systemFontSize_; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // 0: no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The text's own colour, multiplied with the node colour (white by default).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Lines after wrapping.
    int getStringNumLines() const { return lineCount_; }
    // The line height in design units (the font's lineHeight, or the system font's line skip).
    float getLineHeight() const { return lineHeight_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    std::string describeContent() const override { return text_; }

private:
    // A glyph quad in the label's own box: where it goes (bottom-left origin) and what it shows.
    struct Glyph {
        Rect box;
        Rect texels;  // pixels from the page's top-left corner
        Texture2D* page = nullptr;
    };
    void updateContent();
    void layoutBMFont();
    void layoutSystemFont();

    std::string text_;
    std::string fntFile_;
    std::shared_ptr<const BMFontConfiguration> bmFont_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::string systemFontName_;
    float systemFontSize_ = 0;
    RefPtr<Texture2D> systemTexture_;
    std::vector<Glyph> glyphs_;
    float maxLineWidth_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    int lineCount_ = 0;
    float lineHeight_ = 0;
};

}  // namespace vt

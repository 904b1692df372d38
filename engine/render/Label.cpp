/*
 * Turns a string into textured boxes and draws them. A bitmap font gives a box for each visible
 * glyph, while a system font gives one box with a picture of the whole text. A set bmFont_ selects
 * the first way, so switching fonts clears the other kind's state. Setters that affect the layout
 * store their value and call updateContent, which rebuilds glyphs_ at once; draw only reads the
 * result. The boxes refer to textures held by pages_ and systemTexture_, so a change to either
 * must go with a rebuild.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/base/Report.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/TtfTextRasterizer.h"
#include "engine/scene/Director.h"

namespace vt {
namespace {
void reportMissingGlyph(const std::string& font, uint32_t cp) {
    // Layout runs again on each text change, so a font and character pair is reported just the
    // first time.
    static std::set<std::pair<std::string, uint32_t>> reported;
    if (reported.insert({font, cp}).second)
        report("bitmap font %s has no character U+%04X", font.c_str(), cp);
}

int alignmentIndex(TextHAlignment a) {
    return a == TextHAlignment::LEFT ? 0 : a == TextHAlignment::CENTER ? 1 : 2;
}
int alignmentIndex(TextVAlignment a) {
    return a == TextVAlignment::TOP ? 0 : a == TextVAlignment::CENTER ? 1 : 2;
}
}  // namespace

Label::Label() {
    anchorPoint_ = {0.5f, 0.5f};
}

Label::~Label() = default;

Label* Label::create() {
    return createWith(&Label::init);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    return createWith<Label, const std::string&, const std::string&, TextHAlignment, float>(
        &Label::initWithBMFont, fntFile, text, hAlignment, maxLineWidth);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createWith<Label, const std::string&, const std::string&, float, const Size&, TextHAlignment,
                      TextVAlignment>(&Label::initWithSystemFont, text, fontName, fontSize, dimensions,
                                      hAlignment, vAlignment);
}

bool Label::init() {
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                           float maxLineWidth) {
    // Stored before the font is set, because setBMFontFilePath ends with the layout that reads
    // them.
    text_ = text;
    hAlignment_ = hAlignment;
    maxLineWidth_ = maxLineWidth;
    return setBMFontFilePath(fntFile);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    systemFontName_ = fontName;
    systemFontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Fails creation when there is no font file at all. FontLocator remembers the answer, so the
    // lookup during layout is cheap.
    if (FontLocator::find(fontName).empty()) return false;
    updateContent();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    auto font = BMFontConfiguration::load(fntFile);
    if (!font) return false;
    // Pages gather in a local list, and the members change only after the last one has loaded. A
    // failure therefore leaves the label with its former font and text boxes.
    std::vector<RefPtr<Texture2D>> pages;
    for (const std::string& path : font->getPagePaths()) {
        Texture2D* page = TextureCache::getInstance()->addImage(path);
        if (!page) return false;
        pages.emplace_back(page);
    }
    fntFile_ = fntFile;
    bmFont_ = std::move(font);
    pages_ = std::move(pages);
    systemFontName_.clear();
    systemTexture_ = RefPtr<Texture2D>();
    updateContent();
    return true;
}

void Label::setSystemFontName(const std::string& fontName) {
    // With a bitmap font in use the label must switch over even if the stored name already
    // matches.
    if (fontName == systemFontName_ && !bmFont_) return;
    systemFontName_ = fontName;
    bmFont_.reset();
    pages_.clear();
    fntFile_.clear();
    updateContent();
}

void Label::setSystemFontSize(float size) {
    systemFontSize_ = size;
    // A bitmap font ignores the size, which is kept for a later switch to a system font.
    if (!bmFont_) updateContent();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateContent();
}

void Label::setTextColor(const Color4B& color) {
    // Needs no new layout, since draw multiplies the colour in.
    textColor_ = color;
}

void Label::updateContent() {
    // Cleared first, so a label with no font yet has nothing to draw and its setters merely store
    // values.
    glyphs_.clear();
    if (bmFont_) {
        layoutBMFont();
    } else if (!systemFontName_.empty()) {
        layoutSystemFont();
    }
}

void Label::layoutBMFont() {
    const BMFontConfiguration& font = *bmFont_;
    std::vector<uint32_t> cps = TextLayout::decodeUtf8(text_);
    for (uint32_t cp : cps)
        if (cp != '\n' && !font.findGlyph(cp)) reportMissingGlyph(fntFile_, cp);
    // The pen advance of a run of characters, kerning included.
    auto measure = [&](size_t begin, size_t end) {
        // Characters the font lacks take no width. The placing loop below must follow the same
        // rules, or centred and right-aligned lines would be off. Advances of 10 and 12 with a
        // kerning of -2 measure 20.
        float width = 0;
        const BMFontConfiguration::Glyph* previous = nullptr;
        for (size_t i = begin; i < end; ++i) {
            const auto* glyph = font.findGlyph(cps[i]);
            if (!glyph) continue;
            if (previous) width += font.getKerning(cps[i - 1], cps[i]);
            width += glyph->xAdvance;
            previous = glyph;
        }
        return width;
    };
    // An explicit line width wins over the width of the box.
    float wrapWidth = maxLineWidth_ > 0 ? maxLineWidth_ : dimensions_.width;
    auto lines = cps.empty() ? std::vector<TextLayout::Line>() : TextLayout::wrap(cps, wrapWidth, measure);
    lineHeight_ = font.getLineHeight();
    lineCount_ = static_cast<int>(lines.size());
    float widest = 0;
    std::vector<float> widths;
    for (const auto& line : lines) {
        widths.push_back(measure(line.begin, line.end));
        widest = std::max(widest, widths.back());
    }
    float textHeight = lineHeight_ * static_cast<float>(lines.size());
    // A dimension above 0 fixes that side of the label; otherwise the side follows the text.
    Size size{dimensions_.width > 0 ? dimensions_.width : widest,
              dimensions_.height > 0 ? dimensions_.height : textHeight};
    // The y of the first line's upper edge, counted upwards from the bottom of the box. With a
    // height of 100 and 40 of text it is 100 for TOP, 70 for CENTER and 40 for BOTTOM.
    float top = size.height;
    if (vAlignment_ == TextVAlignment::CENTER) top = size.height - (size.height - textHeight) / 2;
    if (vAlignment_ == TextVAlignment::BOTTOM) top = textHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = 0;
        // In a box 200 wide, a line of 120 starts at 40 when centred and at 80 when right-aligned.
        if (hAlignment_ == TextHAlignment::CENTER) pen = (size.width - widths[l]) / 2;
        if (hAlignment_ == TextHAlignment::RIGHT) pen = size.width - widths[l];
        float lineTop = top - lineHeight_ * static_cast<float>(l);
        bool first = true;
        for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const auto* glyph = font.findGlyph(cps[i]);
            if (!glyph) continue;
            if (!first) pen += font.getKerning(cps[i - 1], cps[i]);
            first = false;
            // A glyph without an area, as a space often is, gets no box but still moves the pen.
            if (glyph->rect.size.width > 0 && glyph->rect.size.height > 0) {
                Glyph g;
                // The font's offset runs down from the top of the line, while the box starts at
                // its lower edge. A line top of 70, an offset of 5 and a height of 20 put that
                // edge at 45.
                g.box = {pen + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height,
                         glyph->rect.size.width, glyph->rect.size.height};
                g.texels = glyph->rect;
                // pages_ has one texture per page path in the same order, and parse has checked
                // the index against that count.
                g.page = pages_[static_cast<size_t>(glyph->page)].get();
                glyphs_.push_back(g);
            }
            pen += glyph->xAdvance;
        }
    }
    setContentSize(size);
}

void Label::layoutSystemFont() {
    TtfTextRasterizer::Request request;
    request.text = text_;
    request.fontFile = FontLocator::find(systemFontName_);
    request.fallbackFile = FontLocator::fallback();
    request.fontSize = systemFontSize_;
    // Drawn at the screen's pixel density so text stays sharp on a scaled-up view.
    View* view = Director::getInstance()->getView();
    // The larger axis counts, rounded up to a half step and held between 1 and 4: 1.3 becomes 1.5,
    // 0.8 becomes 1 and 5 becomes 4.
    request.scale = std::clamp(std::ceil(std::max(view->getScaleX(), view->getScaleY()) * 2) / 2, 1.0f, 4.0f);
    request.maxLineWidth = maxLineWidth_;
    request.dimensions = dimensions_;
    request.hAlignment = alignmentIndex(hAlignment_);
    request.vAlignment = alignmentIndex(vAlignment_);
    TtfTextRasterizer::Result result;
    // updateContent has already emptied glyphs_, so no box refers to the old texture when it is
    // let go.
    systemTexture_ = RefPtr<Texture2D>();
    if (!TtfTextRasterizer::render(request, result)) {
        lineCount_ = 0;
        setContentSize(dimensions_);
        return;
    }
    lineCount_ = result.lines;
    lineHeight_ = result.lineHeight;
    setContentSize(result.size);
    // Without pixels the label keeps its measured size and line count but draws nothing.
    if (result.image.empty()) return;
    // The size must be read here, before the image is moved into the texture.
    Rect texels{0, 0, static_cast<float>(result.image.width()), static_cast<float>(result.image.height())};
    systemTexture_ = Texture2D::createWithImage(std::move(result.image));
    if (!systemTexture_) return;
    // The box has the size of the laid-out text and the texels that of the picture, so a higher
    // scale adds detail without enlarging the label.
    glyphs_.push_back({{Vec2::ZERO, result.size}, texels, systemTexture_.get()});
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    if (glyphs_.empty()) return;
    if (renderer->isOffscreen(transform.applyToRect({Vec2::ZERO, contentSize_}))) return;
    // The colour goes out premultiplied by the combined alpha. With node opacity 128 and an opaque
    // text colour a is 128, and a red of 200 under a white node becomes 200 * 128 / 255 = 100.
    // Each product comes before its division, as integer division the other way round would lose
    // the fraction.
    unsigned a = displayedOpacity_ * textColor_.a / 255;
    Color4B color{static_cast<uint8_t>(displayedColor_.r * textColor_.r / 255 * a / 255),
                  static_cast<uint8_t>(displayedColor_.g * textColor_.g / 255 * a / 255),
                  static_cast<uint8_t>(displayedColor_.b * textColor_.b / 255 * a / 255),
                  static_cast<uint8_t>(a)};
    if (a == 0) return;
    // One call per run of glyphs on the same page, so the renderer sees them as one batch.
    std::vector<Quad> quads;
    quads.reserve(glyphs_.size());
    // page stays that of the quads collected so far, so flush has to run before page moves on.
    // Glyphs keep their order, which means pages that alternate cost a call at each change.
    Texture2D* page = glyphs_.front().page;
    auto flush = [&] {
        if (!quads.empty()) renderer->drawQuads(page, blend_, quads.data(), quads.size());
        quads.clear();
    };
    for (const Glyph& g : glyphs_) {
        if (g.page != page) {
            flush();
            page = g.page;
        }
        float tw = static_cast<float>(page->getPixelsWide()), th = static_cast<float>(page->getPixelsHigh());
        // Texel positions become fractions of the texture's size: 64 in a texture 256 wide is
        // 0.25.
        float u0 = g.texels.getMinX() / tw, u1 = g.texels.getMaxX() / tw;
        float v0 = g.texels.getMinY() / th, v1 = g.texels.getMaxY() / th;
        auto corner = [&](float x, float y, float u, float v) {
            Vec2 p = transform.apply({x, y});
            return QuadVertex{p.x, p.y, u, v, color};
        };
        // Picture rows run down from the top while the box's y runs up, so the lower corners take
        // v1 and the upper ones v0. The corners go lower left, lower right, upper left, upper
        // right.
        quads.push_back({corner(g.box.getMinX(), g.box.getMinY(), u0, v1),
                         corner(g.box.getMaxX(), g.box.getMinY(), u1, v1),
                         corner(g.box.getMinX(), g.box.getMaxY(), u0, v0),
                         corner(g.box.getMaxX(), g.box.getMaxY(), u1, v0)});
    }
    // The last run has no page change after it to send it off.
    flush();
}

}  // namespace vt

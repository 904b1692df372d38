// Label sizes and line breaking, headless: bitmap fonts from the .fnt metrics, system fonts through
// fontconfig and SDL_ttf.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Label.h"
#include "engine/render/sdl/TtfTextRasterizer.h"

namespace vt::testing {
namespace {

// '1' advances 10, '2' advances 12, a space 6; the pair "12" kerns by −2. Line height 20.
const char* kFont =
    R"(info face="Test" size=16 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=20 base=16 scaleW=64 scaleH=16 pages=1 packed=0
page id=0 file="digits_0.png"
chars count=3
char id=49   x=0    y=0    width=8    height=14   xoffset=1    yoffset=2    xadvance=10   page=0  chnl=15
char id=50   x=10   y=0    width=10   height=14   xoffset=0    yoffset=2    xadvance=12   page=0  chnl=15
char id=32   x=0    y=0    width=0    height=0    xoffset=0    yoffset=0    xadvance=6    page=0  chnl=15
kernings count=1
kerning first=49  second=50  amount=-2
)";

// Writes the small font and its page anew for each test, so that sizes can be worked out by hand
// from the metrics above.
class BMFontLabelTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The page has to exist under the name the font's page line gives, since a font whose page
        // cannot be loaded yields no label. Its 64 x 16 pixels match scaleW and scaleH.
        solidPng("digits_0.png", 64, 16, {255, 255, 255, 255});
        fnt_ = writeText("digits.fnt", kFont);
    }
    std::string fnt_;
};

TEST_F(BMFontLabelTest, SizeFollowsTheFontMetrics) {
    // A maxLineWidth of 0 sets no limit. "21" is 12 + 10 = 22, as the kerning holds for "12" in
    // that order only. "1 1 1" is 42 wide: at 30 the first two words fit with 26 and the space at
    // the break is not counted; at 25 they do not, so each word gets a line of its own. "2222" is
    // 48 wide and breaks after two glyphs, as three would take 36.
    struct Case {
        const char* text;
        float maxLineWidth;
        Size size;
        int lines;
    } cases[] = {
        {"1", 0, {10, 20}, 1},      {"12", 0, {20, 20}, 1},  // kerned
        {"21", 0, {22, 20}, 1},     {"1 1", 0, {26, 20}, 1},
        {"1\n22", 0, {24, 40}, 2},  {"13", 0, {10, 20}, 1},  // '3' is not in the font: reported and skipped
        {"", 0, {0, 0}, 0},         {"1 1 1", 30, {26, 40}, 2},  // wraps at the last space that fits
        {"1 1 1", 25, {10, 60}, 3}, {"2222", 30, {24, 40}, 2},   // one word too wide breaks inside it
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont(fnt_, c.text, TextHAlignment::LEFT, c.maxLineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << '"' << c.text << "\" at " << c.maxLineWidth;
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
    }
}

TEST_F(BMFontLabelTest, SetStringResizesAndDimensionsFixTheBox) {
    Label* label = Label::createWithBMFont(fnt_, "1");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setString("1212");
    EXPECT_EQ(label->getString(), "1212");
    EXPECT_EQ(label->getContentSize(), Size(40, 20));  // 10 − 2 + 12 + 10 − 2 + 12
    label->setDimensions(100, 50);
    // Fixed dimensions replace the measured 40 x 20, even though the text fills only part of the
    // box.
    EXPECT_EQ(label->getContentSize(), Size(100, 50));
}

TEST_F(BMFontLabelTest, BrokenFontsGiveNull) {
    // Each font here has one defect: no common line, a page whose image does not exist, or a glyph
    // on page 3 when only page 0 is declared. The last name in the loop was never written at all.
    std::string noCommon = writeText("a.fnt", "page id=0 file=\"digits_0.png\"\nchar id=49 xadvance=3\n");
    std::string missingPage = writeText("b.fnt", "common lineHeight=20\npage id=0 file=\"nothere.png\"\n");
    std::string wrongPage = writeText("c.fnt",
                                      "common lineHeight=20\npage id=0 file=\"digits_0.png\"\n"
                                      "char id=49 page=3\n");
    for (const std::string& file : {noCommon, missingPage, wrongPage, path("absent.fnt")})
        EXPECT_EQ(Label::createWithBMFont(file, "1"), nullptr) << file;
}

// Numbers a font of ours never has are errors before any page is loaded or any integer made of them.
TEST_F(BMFontLabelTest, AbsurdNumbersAndTooManyPagesAreRefused) {
    // This head gives no page size, so only faults that show without one, such as a negative x,
    // can be tested with it. The other head declares 64 x 16 for the checks against the page's
    // edges.
    const std::string head = "common lineHeight=20 base=16\npage id=0 file=\"digits_0.png\"\n";
    const std::string paged = "common lineHeight=20 scaleW=64 scaleH=16\npage id=0 file=\"digits_0.png\"\n";
    // The values sit where conversions break: 1e39 is beyond a float, 1e12 beyond a 32-bit integer
    // and 4.5 is no whole number. With at most 16 pages, id 16 is the first one refused. On the 64
    // x 16 page a glyph ends at 60 + 8 = 68 in one case and at 4 + 14 = 18 in another. The '#'
    // filler alone is 1,048,576 bytes, so the head pushes the text past the limit.
    const std::pair<std::string, std::string> cases[] = {
        {"common lineHeight=20\npage id=16 file=\"p.png\"\n", "bad page line"},
        {"common lineHeight=1e39\npage id=0 file=\"p.png\"\n", "common lineHeight is not a finite number"},
        {"common lineHeight=nan\npage id=0 file=\"p.png\"\n", "common lineHeight is not a finite number"},
        {head + "char id=1e12 xadvance=3\n", "char without a code point"},
        {head + "char id=4.5 xadvance=3\n", "char without a code point"},
        {head + "char id=49 xadvance=1e39\n", "char xadvance is not a finite number"},
        {head + "char id=49 page=-1e20\n", "char page is not a finite number"},
        {head + "kerning first=-1 second=50 amount=2\n", "kerning without two code points"},
        {head + "kerning first=49 second=50 amount=inf\n", "kerning amount is not a finite number"},
        {head + std::string(1u << 20, '#'), "longer than 1 MB"},
        {"common lineHeight=20 pages=1000000\npage id=0 file=\"p.png\"\n", "common pages is past 16"},
        {paged + "char id=49 x=60 y=0 width=8 height=14\n", "glyph 49 lies outside its page"},
        {paged + "char id=49 x=0 y=4 width=8 height=14\n", "glyph 49 lies outside its page"},
        {head + "char id=50 x=-3 y=0 width=8 height=14\n", "glyph 50 lies outside its page"},
    };
    for (const auto& [text, expected] : cases) {
        // A new object for each text, so nothing parsed from one case can affect the next.
        BMFontConfiguration font;
        std::string error;
        // Only the start of the text is printed, or a failure of the 1 MB case would flood the
        // log.
        EXPECT_FALSE(font.parse(text, "", &error)) << text.substr(0, 80);
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
    BMFontConfiguration font;
    std::string error;
    // The ordinary font must still pass, which shows that the limits above do not refuse
    // everything.
    EXPECT_TRUE(font.parse(kFont, "", &error)) << error;
}

using SystemFontLabelTest = RenderFixture;

TEST_F(SystemFontLabelTest, ArialResolvesToAnArialMetricFont) {
    std::string arial = FontLocator::find("arial");
    // Liberation Sans has the same advance widths as Arial, so lines break in the same places.
    // Both checks depend on the fonts installed on the machine.
    EXPECT_NE(arial.find("Liberation"), std::string::npos) << arial;
    EXPECT_NE(FontLocator::fallback().find("DejaVu"), std::string::npos) << FontLocator::fallback();
}

TEST_F(SystemFontLabelTest, MeasuresWrapsAndResizes) {
    Label* label = Label::createWithSystemFont("Hello", "arial", 20);
    ASSERT_NE(label, nullptr);
    Size one = label->getContentSize();
    // The bounds are loose on purpose of the check: exact widths vary with the font's version and
    // hinting, so the later steps measure against this label's own size instead.
    EXPECT_GT(one.width, 30);
    EXPECT_LT(one.width, 70);
    EXPECT_NEAR(one.height, 23, 3);
    label->setString("Hello Hello");
    EXPECT_GT(label->getContentSize().width, one.width * 2);
    // One and a half words' width holds one "Hello" but not two, so the text must break at its
    // space.
    label->setMaxLineWidth(one.width * 1.5f);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_LE(label->getContentSize().width, one.width * 1.5f);
    EXPECT_NEAR(label->getContentSize().height, 2 * one.height, 1);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(SystemFontLabelTest, CharactersTheFontLacksStillTakeRoom) {
    // U+2603 (snowman) is not in Liberation Sans; DejaVu Sans draws it.
    Label* plain = Label::createWithSystemFont("ab", "arial", 20);
    Label* mixed = Label::createWithSystemFont("a\u2603b", "arial", 20);
    // If the missing character were dropped, both labels would be equally wide. The margin of 8
    // asks for a visible glyph's worth of room.
    EXPECT_GT(mixed->getContentSize().width, plain->getContentSize().width + 8);
}

TEST_F(SystemFontLabelTest, CharactersNeitherFontHasComeFromAnInstalledFontThatHasThem) {
    // U+674E and U+5C0F (two CJK names' characters) are in neither Liberation Sans nor DejaVu Sans.
    const std::string cjk = FontLocator::covering(0x674E);
    // An empty path, or the fallback itself, means there is no third font for the lookup to find,
    // so the test would prove nothing.
    if (cjk.empty() || cjk == FontLocator::fallback()) GTEST_SKIP() << "no CJK font installed";
    TtfTextRasterizer::Request request;
    request.fontFile = FontLocator::find("arial");
    request.fallbackFile = FontLocator::fallback();
    request.fontSize = 30;
    // The request is captured by reference and only its text changes, so a difference in the
    // pixels comes from the characters alone.
    auto draw = [&](const std::string& text) {
        request.text = text;
        TtfTextRasterizer::Result result;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the pixels.
        EXPECT_TRUE(TtfTextRasterizer::render(request, result));
        return result.image.pixels();
    };
    // Each in its own shape: without the lookup both would be the chosen font's same box.
    EXPECT_NE(draw("\u674E"), draw("\u5C0F"));
}

}  // namespace
}  // namespace vt::testing

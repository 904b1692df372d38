/*
 * Turns the text of a .fnt file into line metrics, page paths, glyphs and kerning pairs, and keeps
 * each parsed font in a process-wide map keyed by full path. load resolves the path, tries the
 * map, and parses only on a miss. parse splits each line into a tag and pairs, converts the
 * values, and leaves the checks that span several lines until the whole text is read. A bad metric
 * travels through the thread-local g_badKey instead of a return value, so parse clears it first
 * and tests it after each line. The map has no lock, so calls to load and purgeCache must not
 * overlap.
 */
#include "engine/render/BMFontConfiguration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"

namespace vt {
namespace {
std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> fonts;
    return fonts;
}

// "tag key=value key="quoted value" ..." into the tag and its pairs.
std::string splitLine(const std::string& line, std::map<std::string, std::string>& pairs) {
    size_t i = 0, n = line.size();
    auto skipBlanks = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipBlanks();
    size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string tag = line.substr(start, i - start);
    // Each pass moves i forward, even on a stray '=', so the loop ends. A key without '=' gets an
    // empty value, which the number readers treat as absent; a repeated key keeps its last value.
    while (true) {
        skipBlanks();
        if (i >= n) break;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                // Blanks inside quotes belong to the value, so file="my font.png" stays whole.
                // Without a closing quote the value runs to the end of the line.
                size_t end = line.find('"', i + 1);
                if (end == std::string::npos) end = n;
                value = line.substr(i + 1, end - i - 1);
                i = end < n ? end + 1 : n;
            } else {
                size_t valueStart = i;
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        pairs[key] = value;
    }
    return tag;
}

// Our fonts are one page of a few dozen glyphs with metrics in the hundreds; past these a file is not
// a font of ours, and its numbers would not fit the integers they become.
constexpr double kMaxMetric = 1e6;
// Bounds the resize in parse: the highest accepted id, 15, gives 16 entries.
constexpr size_t kMaxPages = 16;
constexpr double kMaxCodePoint = 0x10FFFF;
constexpr size_t kMaxFileBytes = 1u << 20;

// The key of the first number that was not finite or past kMaxMetric, "" while none was.
thread_local std::string g_badKey;

// An absent or empty value gives the fallback without an error. A rejected one gives it too, but
// also records its key, and the first such key is kept for the message.
float number(const std::map<std::string, std::string>& pairs, const char* key, float fallback = 0) {
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.empty()) return fallback;
    const double v = std::strtod(it->second.c_str(), nullptr);
    // strtod accepts "nan" and "inf", so the range test alone would let NaN through.
    if (!std::isfinite(v) || std::fabs(v) > kMaxMetric) {
        if (g_badKey.empty()) g_badKey = key;
        return fallback;
    }
    return static_cast<float>(v);
}

// A code point: a whole number from 0 to U+10FFFF, -1 otherwise.
int64_t codePoint(const std::map<std::string, std::string>& pairs, const char* key) {
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.empty()) return -1;
    const double v = std::strtod(it->second.c_str(), nullptr);
    // NaN fails the first comparison and gives -1. 65 passes, 65.5 does not.
    return v >= 0 && v <= kMaxCodePoint && v == std::floor(v) ? static_cast<int64_t>(v) : -1;
}
}  // namespace

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::load(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(fntFile);
    if (full.empty()) return nullptr;  // FileUtils has said so
    auto& fonts = cache();
    if (auto it = fonts.find(full); it != fonts.end()) return it->second;
    auto font = std::make_shared<BMFontConfiguration>();
    std::string error;
    size_t slash = full.find_last_of('/');
    // The slash is kept because parse simply joins folder and name: "fonts/a.fnt" gives "fonts/".
    std::string folder = slash == std::string::npos ? "" : full.substr(0, slash + 1);
    if (!font->parse(files->getStringFromFile(full), folder, &error)) {
        // Only the report happens once. A failed font is not cached, so the next load reads and
        // parses the file again.
        static std::set<std::string> reported;
        if (reported.insert(full).second) report("bad bitmap font %s: %s", full.c_str(), error.c_str());
        return nullptr;
    }
    fonts[full] = font;
    return font;
}

// Fonts still held through a shared_ptr stay alive; a later load builds a new object.
void BMFontConfiguration::purgeCache() {
    cache().clear();
}

// Members are filled in as lines are read and nothing is reset, so call this on a fresh object and
// drop it when the result is false, as load does.
bool BMFontConfiguration::parse(const std::string& text, const std::string& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (text.size() > kMaxFileBytes) return fail("longer than 1 MB");
    // An earlier parse that failed on this thread may have left its key here.
    g_badKey.clear();
    bool sawCommon = false;
    // The page size and count the common line declares; 0 when it does not say.
    double pageWidth = 0, pageHeight = 0, declaredPages = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::map<std::string, std::string> pairs;
        std::string tag = splitLine(line, pairs);
        if (tag == "common") {
            sawCommon = true;
            lineHeight_ = number(pairs, "lineHeight");
            base_ = number(pairs, "base");
            pageWidth = number(pairs, "scaleW");
            pageHeight = number(pairs, "scaleH");
            declaredPages = number(pairs, "pages");
        } else if (tag == "page") {
            // The -1 default makes a missing id fail the check below.
            const int id = static_cast<int>(number(pairs, "id", -1));
            if (id < 0 || static_cast<size_t>(id) >= kMaxPages || pairs["file"].empty())
                return fail("bad page line (ids are 0 to " + std::to_string(kMaxPages - 1) + ")");
            // Pages may come in any order: id 2 first makes three entries, the first two empty
            // until their own lines arrive.
            if (pages_.size() <= static_cast<size_t>(id)) pages_.resize(static_cast<size_t>(id) + 1);
            pages_[static_cast<size_t>(id)] = folder + pairs["file"];
        } else if (tag == "char") {
            const int64_t id = codePoint(pairs, "id");
            if (id < 0) return fail("char without a code point for id");
            Glyph glyph;
            glyph.rect = {number(pairs, "x"), number(pairs, "y"), number(pairs, "width"),
                          number(pairs, "height")};
            glyph.xOffset = number(pairs, "xoffset");
            glyph.yOffset = number(pairs, "yoffset");
            glyph.xAdvance = number(pairs, "xadvance");
            glyph.page = static_cast<int>(number(pairs, "page"));
            glyphs_[static_cast<uint32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            const int64_t first = codePoint(pairs, "first"), second = codePoint(pairs, "second");
            if (first < 0 || second < 0) return fail("kerning without two code points");
            // The first code point takes the high 32 bits, so a pair and its reverse stay
            // distinct: 65 then 66 gives 279172874306. getKerning must pack its key the same way.
            kerning_[static_cast<uint64_t>(first) << 32 | static_cast<uint64_t>(second)] =
                number(pairs, "amount");
        }
        if (!g_badKey.empty()) return fail(tag + " " + g_badKey + " is not a finite number within a million");
    }
    if (!sawCommon || lineHeight_ <= 0) return fail("no common line with a line height");
    if (declaredPages < 0 || declaredPages > static_cast<double>(kMaxPages))
        return fail("common pages is past " + std::to_string(kMaxPages));
    if (pages_.empty()) return fail("no pages");
    // An empty entry is an id that was skipped, such as 0 when only page 1 was given.
    for (const auto& page : pages_)
        if (page.empty()) return fail("missing page");
    // Checked after the loop because a char line may come before the page or common line it
    // depends on.
    for (const auto& [id, glyph] : glyphs_) {
        if (glyph.page < 0 || static_cast<size_t>(glyph.page) >= pages_.size())
            return fail("glyph " + std::to_string(id) + " on a page that is not there");
        // A rectangle off its page would sample outside the picture.
        const Rect& r = glyph.rect;
        // Touching the edge is allowed: on a page 256 wide, x 200 with width 56 passes and x 201
        // fails. A page size of 0 skips the right or bottom test.
        const bool offPage = r.origin.x < 0 || r.origin.y < 0 || r.size.width < 0 || r.size.height < 0 ||
                             (pageWidth > 0 && r.origin.x + r.size.width > pageWidth) ||
                             (pageHeight > 0 && r.origin.y + r.size.height > pageHeight);
        if (offPage) return fail("glyph " + std::to_string(id) + " lies outside its page");
    }
    return true;
}

// The pointer leads into this font's map, so the caller must keep the font alive while using it.
const BMFontConfiguration::Glyph* BMFontConfiguration::findGlyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    if (kerning_.empty()) return 0;
    auto it = kerning_.find(static_cast<uint64_t>(first) << 32 | second);
    return it == kerning_.end() ? 0 : it->second;
}

}  // namespace vt

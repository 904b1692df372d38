/*
 * Turns a family name or a font file name into the path of a font file, and remembers each answer
 * for the rest of the program. find tries the name as a file first and then asks match, which has
 * one body for Emscripten, choosing between two packed faces, and one that asks fontconfig.
 */
#include "engine/render/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"

namespace vt {
namespace {
// Ignores the case of the name, so "Arial.TTF" counts; the suffixes passed in must be lower case.
bool looksLikeFontFile(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        if (name.size() < s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[name.size() - s.size() + i])) != s[i])
                return false;
        return true;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

#ifdef __EMSCRIPTEN__
// A page has no font configuration: the build packs the two faces labels ask for.
std::string match(const std::string& family) {
    const bool bold = family.find("Bold") != std::string::npos || family.find("bold") != std::string::npos;
    return std::string(VT_WEB_FONT_DIR) + (bold ? "/LiberationSans-Bold.ttf" : "/LiberationSans-Regular.ttf");
}
#else
// The configuration is ours and is released when the program ends, so that a leak check at exit sees
// nothing of fontconfig's still held.
FcConfig* config() {
    static std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> loaded(FcInitLoadConfigAndFonts(),
                                                                        &FcConfigDestroy);
    return loaded.get();
}

std::string match(const std::string& family) {
    FcConfig* fonts = config();
    if (!fonts) return "";
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())), &FcPatternDestroy);
    if (!pattern) return "";
    // FcFontMatch expects a pattern that has been through both substitutions, so they come first.
    FcConfigSubstitute(fonts, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> font(FcFontMatch(fonts, pattern.get(), &result),
                                                                 &FcPatternDestroy);
    FcChar8* file = nullptr;
    // The file string belongs to the font pattern, so it is copied into the returned string before
    // the pattern is destroyed.
    if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return "";
    return reinterpret_cast<const char*>(file);
}
#endif
}  // namespace

std::string FontLocator::find(const std::string& familyOrFile) {
    static std::map<std::string, std::string> found;
    if (auto it = found.find(familyOrFile); it != found.end()) return it->second;
    std::string path;
    // A name that looks like a file but does not exist falls through to match as if it were a
    // family.
    if (looksLikeFontFile(familyOrFile) && FileUtils::getInstance()->isFileExist(familyOrFile))
        path = FileUtils::getInstance()->fullPathForFilename(familyOrFile);
    if (path.empty()) path = match(familyOrFile);
    if (path.empty()) report("no font found for %s", familyOrFile.c_str());
    // An empty path is stored too, so a failed search is neither repeated nor reported again.
    found[familyOrFile] = path;
    return path;
}

}  // namespace vt

#include "engine/render/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cctype>
#include <cstdio>
#include <map>

#include "engine/files/FileUtils.h"

namespace vt {
namespace {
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
std::string match(const std::string& family) {
    if (!FcInit()) return "";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return "";
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    return path;
}
#endif
}  // namespace

std::string FontLocator::find(const std::string& familyOrFile) {
    static std::map<std::string, std::string> found;
    if (auto it = found.find(familyOrFile); it != found.end()) return it->second;
    std::string path;
    if (looksLikeFontFile(familyOrFile) && FileUtils::getInstance()->isFileExist(familyOrFile))
        path = FileUtils::getInstance()->fullPathForFilename(familyOrFile);
    if (path.empty()) path = match(familyOrFile);
    if (path.empty()) std::fprintf(stderr, "vt: no font found for %s\n", familyOrFile.c_str());
    found[familyOrFile] = path;
    return path;
}

}  // namespace vt

// The typefaces of the content, found through fontconfig and handed to cairo; the same files on every run.
#include "FontBook.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <mutex>
#include <string_view>

namespace content {

namespace {

// Turns a face style into a fontconfig pattern, lets fontconfig pick the closest installed font
// and wraps the match in a cairo face. face() does this on the first request for a style and keeps
// the result for the life of the process, guarded by a mutex, so callers share it and must not
// destroy it. apply() puts that face on a context together with the size and unhinted, grey
// antialiased rendering.
const char* patternFor(Face style) {
    switch (style) {
        case Face::Bold:
            return "DejaVu Sans:bold";
        case Face::Condensed:
            return "DejaVu Sans:condensed:bold";
        case Face::Regular:
            break;
    }
    return "DejaVu Sans";
}

cairo_font_face_t* load(Face style) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternFor(style)));
    // FcFontMatch expects both substitutions to have run on the pattern; without them the
    // configured aliases and default values would not take part in the match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        std::fprintf(stderr, "content: no font for \"%s\", using cairo's sans face\n", patternFor(style));
        return cairo_toy_font_face_create(
            "sans-serif", CAIRO_FONT_SLANT_NORMAL,
            style == Face::Regular ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD);
    }
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string_view(reinterpret_cast<char*>(family)).find("DejaVu") == std::string_view::npos) {
        std::fprintf(stderr, "content: \"%s\" resolved to %s; pictures will differ from the reference set\n",
                     patternFor(style), family);
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

}  // namespace

cairo_font_face_t* FontBook::face(Face style) {
    static std::mutex mutex;
    static cairo_font_face_t* faces[3] = {};
    std::lock_guard lock(mutex);
    // The enum value is the index, Bold 0 to Regular 2, so a fourth Face needs a larger array.
    auto& slot = faces[static_cast<int>(style)];
    if (!slot) slot = load(style);
    return slot;
}

void FontBook::apply(cairo_t* cr, Face style, double size) {
    cairo_set_font_face(cr, face(style));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace content

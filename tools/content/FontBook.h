// The typefaces of the content, found through fontconfig and handed to cairo; the same files on every run.
#pragma once

#include <cairo.h>

namespace content {

enum class Face { Bold, Condensed, Regular };

class FontBook {
public:
    // A cairo face for the style; never null (falls back to cairo's own sans face and says so once).
    static cairo_font_face_t* face(Face style);
    // Unhinted outlines and metrics so that text looks the same at any size and on any machine.
    static void apply(cairo_t* cr, Face style, double size);
};

}  // namespace content

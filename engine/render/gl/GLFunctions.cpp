/*
 * Expands the function list into one lookup per entry and stops at the first name the loader
 * cannot supply, passing that name back when asked.
 */
#include "engine/render/gl/GLFunctions.h"

namespace vt {

bool GLFunctions::load(ProcLoader loader, const char** missing) {
    if (!loader) return false;
#define VT_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) {                                       \
        if (missing) *missing = "gl" #name;            \
        return false;                                  \
    }
    VT_GL_FUNCTIONS(VT_GL_LOAD)
#undef VT_GL_LOAD
    return true;
}

}  // namespace vt

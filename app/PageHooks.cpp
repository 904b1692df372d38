#include "app/PageHooks.h"

#include <string>

#include "app/Autoplay.h"
#include "app/SceneDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define VT_PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define VT_PAGE_EXPORT
#endif

VT_PAGE_EXPORT const char* vt_page_dump() {
    static std::string json;
    json = SceneDump::toJson(vt::Director::getInstance()->getRunningScene());
    return json.c_str();
}

VT_PAGE_EXPORT double vt_page_frames() {
    return static_cast<double>(vt::Director::getInstance()->getTotalFrames());
}

VT_PAGE_EXPORT int vt_page_aim() {
    float offset = 0, step = 0;
    if (!Autoplay::swingingFloor(offset, step)) return -1;
    return Autoplay::overTarget(offset, step) ? 1 : 0;
}

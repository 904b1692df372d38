/*
 * Answers a page's questions about the running game through C functions. Each question goes
 * through runningGame, which gives no scene until vt_page_started has set the flag, and the caller
 * then returns its neutral answer. The two JSON answers live in separate static strings, so asking
 * for the state leaves the pointer from an earlier dump valid.
 */
#include "app/PageHooks.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "app/Autoplay.h"
#include "app/SceneDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define VT_PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define VT_PAGE_EXPORT
#endif

namespace {
bool g_started = false;

// The flag is tested before the Director is touched, so a question asked too early does not reach
// getInstance at all.
vt::Scene* runningGame() {
    return g_started ? vt::Director::getInstance()->getRunningScene() : nullptr;
}
}  // namespace

void pageMark([[maybe_unused]] const char* step) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ performance.mark(UTF8ToString($0)); }, step);
#endif
}

void vt_page_started() {
    g_started = true;
}

VT_PAGE_EXPORT const char* vt_page_dump() {
    static std::string json;
    vt::Scene* scene = runningGame();
    json = scene ? SceneDump::toJson(scene) : "null";
    return json.c_str();
}

VT_PAGE_EXPORT const char* vt_page_state() {
    static std::string text;
    vt::Scene* scene = runningGame();
    if (!scene) return "null";
    const vt::View* view = vt::Director::getInstance()->getView();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto pair = [&w](const char* key, float x, float y) {
        w.Key(key);
        w.StartArray();
        w.Double(x);
        w.Double(y);
        w.EndArray();
    };
    w.StartObject();
    pair("frame", view->getFrameSize().width, view->getFrameSize().height);
    pair("scale", view->getScaleX(), view->getScaleY());
    pair("viewportOrigin", view->getViewportOrigin().x, view->getViewportOrigin().y);
    pair("visibleOrigin", view->getVisibleOrigin().x, view->getVisibleOrigin().y);
    pair("visibleSize", view->getVisibleSize().width, view->getVisibleSize().height);
    w.EndObject();
    // The dump is already JSON text, so it is spliced in as it stands; passed to the writer as a
    // string it would come out quoted and escaped.
    text = std::string("{\"view\":") + buffer.GetString() + ",\"dump\":" + SceneDump::toJson(scene) + "}";
    return text.c_str();
}

VT_PAGE_EXPORT double vt_page_frames() {
    return runningGame() ? static_cast<double>(vt::Director::getInstance()->getTotalFrames()) : 0;
}

VT_PAGE_EXPORT int vt_page_aim() {
    if (!runningGame()) return -1;
    float offset = 0, step = 0;
    // offset and step are filled here and mean something only on true, so overTarget is asked
    // after this test.
    if (!Autoplay::swingingFloor(offset, step)) return -1;
    return Autoplay::overTarget(offset, step) ? 1 : 0;
}

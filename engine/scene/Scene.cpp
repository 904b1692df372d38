/*
 * Sets up a root node of the window's size, placed by its bottom-left corner though its anchor is
 * central.
 */
#include "engine/scene/Scene.h"

#include <new>

#include "engine/scene/Director.h"

namespace vt {

Scene::Scene() {
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = {0.5f, 0.5f};
}

Scene* Scene::create() {
    return createWith(&Scene::init);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace vt

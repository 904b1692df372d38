#include "minigame/NumberLayer.h"

#include <new>

#include "engine/scene/Director.h"

NumberLayer* NumberLayer::create() {
    return vt::createWith(&NumberLayer::init);
}

bool NumberLayer::init() {
    if (!Layer::init()) return false;
    setContentSize(vt::Director::getInstance()->getVisibleSize());
    return true;
}

void NumberLayer::toTowerPage() {
    removeFromParent();
}

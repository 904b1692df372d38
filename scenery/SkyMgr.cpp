#include "scenery/SkyMgr.h"

SkyMgr* SkyMgr::getInstance() {
    return nullptr;
}

void SkyMgr::toHomePage(vt::Node*, float) {}

void SkyMgr::toGamePage() {}

void SkyMgr::gameOver() {}

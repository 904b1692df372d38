// The sky column behind the game. A placeholder with the members the game layer calls; the scenery fills
// it in.
#pragma once

#include "engine/scene/Layer.h"

class SkyMgr : public vt::Layer {
public:
    // Null until the scenery has made the sky.
    static SkyMgr* getInstance();
    // The home page's carousel: `tracked` is its first spacer, `pageWidth` one house's width.
    void toHomePage(vt::Node* tracked, float pageWidth);
    void toGamePage();
    void gameOver();
};

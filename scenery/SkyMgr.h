// The sky behind the tower: one column of stacked images from the house style's ground up to outer space.
// In a round it scrolls at half the tower's speed (the ground keeps pace with the tower) and recycles
// copies of the top image so it never runs out; on the home page it cross-fades the ground and the lowest
// sky between styles as the house carousel moves. The background layer creates it. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace vt {
class Sprite;
}

class SkyMgr : public vt::Layer {
public:
    static SkyMgr* create();
    // The instance made last; null before the first set-up and after it is destroyed.
    static SkyMgr* getInstance();
    ~SkyMgr() override;

    bool init() override;
    void update(float dt) override;

    // The camera moved by dy (negative while the tower grows) over duration seconds.
    void gameMove(float dy, float duration);
    // Slides the sky and the ground back to the start in 0.5 s.
    void gameOver();
    // Follows the horizontal movement of tracked (the carousel's first spacer), one style per pageWidth.
    void toHomePage(vt::Node* tracked, float pageWidth);
    // Settles on Config's house style and stops following the carousel.
    void toGamePage();

    // The sum of the half camera moves since the last gameOver: where the sky is heading.
    float getSkyOffset() const { return skyOffset; }
    vt::Sprite* getHouseSky0() const { return houseSky0; }
    vt::Sprite* getHouseSky0Next() const { return houseSky0Next; }
    vt::Sprite* getHouseSky1() const { return houseSky1; }
    vt::Sprite* getHouseFloor() const { return houseFloor; }
    vt::Sprite* getHouseFloorNext() const { return houseFloorNext; }
    vt::Sprite* getSky6() const { return sky6; }
    vt::Sprite* getSky7a() const { return sky7a; }
    vt::Sprite* getSky7b() const { return sky7b; }
    vt::Sprite* getSky7c() const { return sky7c; }

    static constexpr int kStyles = 5;
    // Tags of the sky's own actions, so a reset can stop a move still running.
    static constexpr int kMoveActionTag = 31;
    static constexpr int kTrackStartTag = 32;

private:
    void crossFade();
    float trackedX() const;
    // Puts the top copies back on sky6, one above the other.
    void stackTopCopies();
    // Moves the lowest top copy above the others while it lies wholly below the screen.
    void leapfrog();

    vt::Sprite* houseSky0 = nullptr;
    vt::Sprite* houseSky1 = nullptr;
    vt::Sprite* sky6 = nullptr;
    // Copies of the top image that take turns; three, because a screen can be taller than one image and
    // the sky must stay covered for the whole of a move, not only where it ends.
    vt::Sprite* sky7a = nullptr;
    vt::Sprite* sky7b = nullptr;
    vt::Sprite* sky7c = nullptr;
    vt::Sprite* houseSky0Next = nullptr;
    vt::Sprite* houseFloor = nullptr;
    vt::Sprite* houseFloorNext = nullptr;
    // Held, so a carousel removed before toGamePage cannot leave a dangling pointer behind.
    vt::RefPtr<vt::Node> trackedNode;
    vt::RefPtr<vt::Node> trackFrame;  // the space trackedNode's x is measured in
    float trackStartX = 0;
    float pageWidth = 0;
    float skyOffset = 0;
};

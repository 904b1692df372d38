// A flying coin: spins, flies on a curve to the purse and pays there through its parent menu layer.
#pragma once

#include "engine/scene/Node.h"

class MenuCalls;

class Coins : public vt::Node {
public:
    // Null when the coin picture is not loaded.
    static Coins* create(MenuCalls* menu);
    bool init() override;
    ~Coins() override;

    // Flies to target (the parent's coordinates) in 1.0 s plus 0.1 s per index step, then the parent
    // counts the coin and the coin goes.
    void move(vt::Vec2 target, int index);

    static float flightTime(int index);

private:
    MenuCalls* menu = nullptr;
};

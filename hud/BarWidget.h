// The power bar: settled floors fill it; a full gauge is celebrated and gives the game layer its gift.
// The first fill needs 10 power, each later one 8 more.
#pragma once

#include "engine/scene/Node.h"

namespace vt {
class ProgressTimer;
}

class BarWidget : public vt::Node {
public:
    static BarWidget* create();
    bool init() override;
    ~BarWidget() override;

    // A new round: empty, 10 to fill.
    void restart();
    // Adds p; a full gauge drops the surplus, needs 8 more next time and raises the gift.
    void addPower(int p);

    float getPower() const { return power; }
    float getMaxPower() const { return maxPower; }
    vt::ProgressTimer* getProgress() const { return progress; }

    static constexpr int kParticleTag = 598;
    static constexpr float kFirstFill = 10, kFillStep = 8;

private:
    void celebrate();

    vt::ProgressTimer* progress = nullptr;
    float maxPower = kFirstFill;
    float power = 0;
};

// The floor-skip meter: drops in from above, an indicator runs up and down a scale, and the first tap
// anywhere stops it; the number shown (5 to 15) goes to the game layer as the head start's floors.
// While it is up it swallows every touch.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace vt {
class Label;
}

class MenuCalls;

class SoonWidget : public vt::Layer {
public:
    // done: what the game layer calls once it has built the chosen floors.
    static SoonWidget* create(MenuCalls* menu, std::function<void()> done);
    using Layer::init;
    virtual bool init(std::function<void()> done);
    ~SoonWidget() override;

    // The number shown: 5 with the indicator at the bottom of its run, 15 at the very top.
    void update(float dt) override;

    bool isStopped() const { return stopped; }

    static constexpr int kScaleTag = 200, kNumberTag = 300, kIndicatorTag = 100;
    static constexpr int kFewest = 5, kSteps = 10;

private:
    bool onTap(const std::function<void()>& done);

    bool stopped = false;
    MenuCalls* menu = nullptr;  // the menu layer that holds it
};

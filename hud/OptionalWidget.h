// The pre-round options panel: double coins for 200, a head start for 500 (through the floor-skip meter),
// or close. Play begins when the panel goes away. A child of the menu layer.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class MenuCalls;

class OptionalWidget : public vt::Node {
public:
    static OptionalWidget* create(MenuCalls* menu);
    bool init() override;

    // Shrinks the panel and starts play; only the first call acts.
    void close();

    static constexpr int kDoubleTag = 100;
    static constexpr int kSoonTag = 200;
    static constexpr int kDoublePrice = 200;
    static constexpr int kSoonPrice = 500;

private:
    // The menu layer's purse pays the price; false when it cannot (or the panel has no menu layer).
    bool pay(int price);
    void onDouble();
    void onSoon();
    // Scale to 0 in 0.3 s, then then.
    void shrinkThen(std::function<void()> then);
    // Adds the head-start meter to the menu layer; onDone runs when the head start is built.
    void startSoon(std::function<void()> onDone);
    void slideToCentre(int tag);

    bool closing = false;
    MenuCalls* menu = nullptr;  // the menu layer that holds it
};

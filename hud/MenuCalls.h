// What the dialogs and flying coins of a round ask of the menu layer that holds them. Each is handed one at
// creation (the menu layer hands itself; a test may hand its own) and asks it only while it has a parent,
// so a widget that outlives its menu asks nothing.
#pragma once

#include <functional>

class SmartButton;

class MenuCalls {
public:
    virtual ~MenuCalls() = default;

    // Spends a positive amount, grants a negative one: 1, or 0 when a spending is larger than the purse.
    virtual int cb_usingCoins(int amount) = 0;
    // One flying coin has arrived.
    virtual void cb_addCoins() = 0;
    // The purse shows the coins again, after a reward paid outside it.
    virtual void refreshPurse() = 0;
    // The continue is granted.
    virtual void grantContinue() = 0;
    // The head start of `floors` floors; done runs once they stand.
    virtual void buildHeadStart(int floors, std::function<void()> done) = 0;
    // A sound switch's click: flips the switch and re-images the button.
    virtual void flipMusic(SmartButton* button) = 0;
    virtual void flipEffect(SmartButton* button) = 0;
};

// The round's score: one picture per digit, right-aligned on the counter's origin and hanging below it;
// a digit that changes hops.
#pragma once

#include "engine/scene/Layer.h"

class NumWidget : public vt::Layer {
public:
    static NumWidget* create();
    bool init() override;
    ~NumWidget() override;

    // Shows num (at most four digits; a negative number shows as 0). 0 empties the counter.
    void setNum(int num);
    // Fades the digits out.
    void hide();

    int getLastNum() const { return lastNum; }

    // Digit sprites are children with these tags: units, tens, hundreds, thousands.
    static constexpr int kUnitsTag = 1;
    static constexpr int kDigits = 4;

private:
    // Sets or creates the digit sprite at position k (0 units) and hops it.
    void showDigit(int k, int digit);

    int lastNum = 0;
};

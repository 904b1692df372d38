// The game's push button: made from image names under "images/", it shrinks by 15 % while pressed and
// bounces back (over, under, home) when released.
#pragma once

#include <string>

#include "engine/ui/Button.h"

class SmartButton : public vt::ui::Button {
public:
    SmartButton();
    ~SmartButton() override;

    // An empty pressed name uses the normal image pressed too (the shrink alone shows the press).
    static SmartButton* create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled);
    static SmartButton* create();

    // Swaps the three images in place, with the same name rules as create.
    void setImage(const std::string& normal, const std::string& pressed, const std::string& disabled);

protected:
    void onPressStateChangedToNormal() override;
};

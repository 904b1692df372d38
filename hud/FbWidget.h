// The Facebook corner shown while a round is prepared: a login offer, or a friend invitation once logged
// in, with a bouncing gift that advertises the bonuses. The menu layer slides it in and calls show().
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "hud/DialogFrame.h"

class SmartButton;
class SmartSprite;

class FbWidget : public vt::Node {
public:
    static FbWidget* create();
    bool init() override;

    // Starts the entrance: the gift hops in from the right, the light and the caption pop in.
    void show();

private:
    // A login that succeeded switches the corner to its invitation look.
    void onLogin();
    void login();
    void addOwnPicture();

    SmartSprite* lightSprite = nullptr;  // children; the widget keeps them
    SmartButton* giftButton = nullptr;
    SmartSprite* textSprite = nullptr;  // null when there is nothing to say
    SmartButton* inviteButton = nullptr;
    SmartButton* connectButton = nullptr;
    DialogFrame::Life life = DialogFrame::makeLife();
};

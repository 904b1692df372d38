// The coin purse: the player's coins in a frame stretched once by the starting count, a "+" button that
// opens the get-coins dialog, and a jelly badge while something free is on offer. Every change of the
// count is written through to Config.
#pragma once

#include "engine/scene/Node.h"

namespace vt {
class Label;
}
class SmartButton;
class SmartSprite;
class MenuCalls;

class CoinWidget : public vt::Node {
public:
    // Null when the frame pictures are not loaded.
    static CoinWidget* create(int coins, MenuCalls* menu);
    using Node::init;
    virtual bool init(int coins);
    ~CoinWidget() override;

    // Adds delta (negative spends): 1, or 0 when a spending is larger than the purse (nothing changes).
    int useCoin(int delta);
    // One flying coin has arrived: adds coinValue, with a flash and a sound.
    void addCoins();
    // The purse's rule on Config's count alone, for when there is no purse on screen: 1, or 0 (refused).
    static int changeCoins(int delta);
    // Shows the badge while a video, a Facebook like or a Twitter like reward is on offer, else removes it.
    void adRefresh();

    // The middle piece's stretch for a starting count.
    static float stretchFor(int coins);

    int getShownCoins() const { return shownCoins; }
    SmartButton* getAddButton() const { return addButton; }
    vt::Label* getCountLabel() const { return countLabel; }

    static constexpr int kBadgeTag = 256;

    // What one arriving flying coin adds; set by whoever launches flying coins.
    int coinValue = 0;

private:
    int shownCoins = 0;
    SmartSprite* frameLeft = nullptr;
    SmartSprite* frameMiddle = nullptr;
    SmartSprite* frameRight = nullptr;
    SmartButton* addButton = nullptr;
    SmartSprite* coinIcon = nullptr;
    SmartSprite* coinShine = nullptr;
    vt::Label* countLabel = nullptr;
    MenuCalls* menu = nullptr;  // the menu layer that holds it
};

// One tile of the number board: the tile picture tinted in its number's colour with the number on it,
// or a crown from 16384 on, and the short animations the board plays. The board's aim display is one
// of these, scaled down.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace vt {
class Label;
class Sprite;
}  // namespace vt

// Cell (row, column) on the board at (-213 + 142 column, 213 - 142 row), row-major.
extern const vt::Vec2 nPosition[16];

class NumSprite : public vt::Node {
public:
    // 0 draws 2 or 4 with an even chance; a number that is no tile's gives 2.
    static NumSprite* create(int n);
    using vt::Node::init;
    virtual bool init(int n);

    int getNum() const { return number; }
    static int getNumCoin(int n);
    static vt::Color3B getNumberColor(int n);

    // Appear: the picture and the text (or crown) grow from nothing.
    void playShowAction();
    void playShowAction(int row, int column);
    void playMoveAction(int row, int column);
    // Merge: the number doubles now, the look when the tile has arrived.
    NumSprite* playSameNumAction(int row, int column);
    // The tile merged into goes once the other has arrived.
    void removeDelay();
    // The pulse of a swipe that moved nothing.
    void playNoWayAction();
    void updateNumber();
    // Doubles on its own number, else takes n; rocks; the new number's coin value.
    int playChangeAction(int n);
    int playResetAction(int n);

    vt::Label* getNumberLabel() const { return numberLabel; }
    vt::Sprite* getTileBg() const { return tileBg; }
    vt::Sprite* getCrown() const { return crown; }

    static constexpr float kSlideTime = 0.12f;
    static constexpr int kRockActionTag = 1;

private:
    vt::Label* makeLabel();
    vt::Node* textOrCrown() const;
    // The text's resting scale: 1, or less when it is wider than the tile.
    float faceScale() const;

    int number = 2;
    vt::Label* numberLabel = nullptr;
    vt::Sprite* tileBg = nullptr;
    vt::Sprite* crown = nullptr;
};

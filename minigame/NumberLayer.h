// The 4 × 4 sliding-number mini-game's page, open between the main scene's toBuildPage and toTowerPage.
// NumberBoard decides every slide; this layer turns swipes and keys into slides, animates the tiles,
// pays the aim's coins through the main scene's routes and keeps the game in the store under "MD".
#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "minigame/NumberBoard.h"

namespace vt {
class Event;
class Label;
class Touch;
}  // namespace vt

class NumSprite;

class NumberLayer : public vt::LayerColor {
public:
    static NumberLayer* create();
    bool init() override;

    // Leaves the mini-game: saves, gives the music back, tells the host and removes the layer.
    void toTowerPage();
    void replay();

    bool event_onTouchBegan(vt::Touch* touch, vt::Event* event);
    void event_onTouchEnd(vt::Touch* touch, vt::Event* event);

    void slideUp() { slide(NumberBoard::Slide::Up); }
    void slideDown() { slide(NumberBoard::Slide::Down); }
    void slideLeft() { slide(NumberBoard::Slide::Left); }
    void slideRight() { slide(NumberBoard::Slide::Right); }

    // 0 for a random 2 or 4.
    void addNum(int row, int column, int number);
    void addNumByComputer();
    void addNumDelay(float dt);
    void playMoveAction(bool moved);
    bool checkGameOver() const { return rules.checkGameOver(); }
    void gameOver();
    void saveGameData();
    void initGameData();

    const NumberBoard& getBoard() const { return rules; }
    NumSprite* getTile(int row, int column) const { return cells[NumberBoard::index(row, column)]; }
    NumSprite* getAimTile() const { return aimTile; }
    vt::Label* getScoreLabel() const { return scoreLabel; }
    vt::Label* getBestLabel() const { return bestLabel; }
    vt::Label* getCoinLabel() const { return coinLabel; }
    vt::Node* getTopPanel() const { return topPanel; }
    vt::Node* getBoardNode() const { return board; }
    bool isBusy() const { return busy; }
    bool getIsOver() const { return isOver; }

    static constexpr const char* kStoreKey = "MD";
    static constexpr int kOverPanelTag = 272;
    static constexpr int kSpawnActionTag = 1;
    // Movements up to this many units are taps, not swipes.
    static constexpr int kSwipeDeadZone = 14;

private:
    void slide(NumberBoard::Slide direction);
    void swipe(NumberBoard::Slide direction);
    // The aim tile changes and five coins fly from it to the purse, which the slide has already paid.
    void payAim(int value);
    void onKeyPressed(vt::KeyCode key, vt::Event* event);
    void showNumbers();
    void clearTiles();
    vt::Vec2 inView(vt::Vec2 location) const;

    NumberBoard rules;
    std::array<NumSprite*, NumberBoard::kCells> cells{};
    vt::Label* scoreLabel = nullptr;
    vt::Label* bestLabel = nullptr;
    vt::Label* coinLabel = nullptr;
    vt::Node* aimPanel = nullptr;
    vt::Node* topPanel = nullptr;
    vt::Node* board = nullptr;
    NumSprite* aimTile = nullptr;
    vt::Vec2 touchStart;
    bool busy = false;
    bool isOver = false;
};

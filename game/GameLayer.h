// The stacking game's layer: the physics world, the crane, the house base and the floors. It turns a tap
// into a dropped floor, judges each settled placement, notices the fall that ends a round, records every
// settling so a fall can be rewound, scrolls with the tower (the camera), runs the props and the gift,
// and shows the home page with the house carousel between rounds.
//
// Sections: set-up and input (GameLayer.cpp), play flow, rewind and camera (GameLayer.cpp), props and
// gifts (GameLayerProps.cpp), home page (GameLayerHome.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "game/BoxSprite.h"
#include "game/LayerBox2d.h"

class b2Contact;
class Box2dContactListener;
class ClipWidget;

namespace vt {
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace vt

class GameLayer : public LayerBox2d {
public:
    static constexpr float kGroundY = 130;
    static constexpr float kHudBand = 86;  // taps this close to the top belong to the HUD
    static constexpr int kAimZ = 1;
    static constexpr int kImageTag = 17;  // the picture of a carousel item

    ~GameLayer() override;
    static GameLayer* create();
    bool init() override;
    void update(float dt) override;

    // ---- routes the main scene calls ----
    void cb_gameHome();
    void cb_gameBegin();
    void cb_gameStart();
    void cb_gamePlay();
    void cb_gamePuase();
    void cb_gameResume();
    void cb_gameOver();
    void cb_gameReplay();
    void cb_gameGoHome();
    void cb_gameSlow(int level);
    void cb_gameGift(bool full);
    void cb_moving(float distance, float duration);
    void toBuildPage();
    void toTowerPage();
    void toGamePage();
    void toHomePage();
    // True when the game handled the Back key.
    bool cb_onKeyBack();

    // ---- reached from the HUD through the main scene's wiring ----
    void cb_propsSoon(int floors, std::function<void()> then);
    void cb_onPropsAim();
    void cb_onPropsAimMove(bool rightwards, float duration, vt::Vec2 travel);
    void cb_onPropsFirm();
    void cb_onPropsWing();
    void cb_onPropsSlow();
    void cb_gameContinue();
    void cb_gameGift2();

    // ---- engine events ----
    bool event_onTouchBegan(vt::Touch* touch, vt::Event* event);
    void event_onContactBegin(b2Contact* contact);
    void event_putBlockSuc(float dt);

    // ---- reading the game (the crane, autoplay, tests) ----
    int getTowerCount() const { return static_cast<int>(tower.size()); }
    BoxSprite* getFloor(int i) const { return tower[i].get(); }
    BoxSprite* getTopFloor() const { return tower.empty() ? nullptr : tower.back().get(); }
    ClipWidget* getCrane() const { return crane; }
    vt::Node* getAimMarker() const { return aimMarker; }
    vt::Sprite* getBase() const { return base; }
    vt::Node* getBaseProxy() const { return baseProxy; }
    vt::ui::ListView* getHouseList() const { return houseList; }
    vt::Node* getPageDots() const { return pageDots; }
    vt::ui::Button* getLockButton() const { return lockButton; }
    vt::Node* getPriceLayer() const { return priceLayer; }
    vt::Node* getMiniGameButton() const { return miniGameButton; }
    bool hasHints() const { return downHint != nullptr; }
    // The highest floor's upper edge, else the base's; the ground line without either.
    float getTopEdge() const;
    // Removes the lost top floor at the end of a rewind (its body, the node and its place in the tower).
    void removeTopFloor();
    // The pieces of the base for a style: the collision box and its offset from the picture's left edge.
    struct BaseBox {
        float width, height, offset;
    };
    static BaseBox getBaseBox(int style);
    // The scroll after a judged placement of the given score: -102, -123 at exactly 10, -119 above.
    static float getScrollDistance(int score);

    std::function<void(bool, vt::Vec2)> addTagFunc;

private:
    // Play flow.
    void dropFloor(const vt::Vec2& worldPoint);
    bool canDrop() const;
    void onKey(vt::KeyCode key);
    void land(BoxSprite* floor, vt::Node* other);
    void scheduleSettling();
    // True when no floor has moved since the last settling check; remembers the poses for the next.
    bool towerStandsStill();
    void recordUnfirm();
    void fallCheck();
    void rewindStep();
    void clearAllRecords();
    void failed(const BoxSprite* floor);
    void tumbleTower();
    void showHints();
    void removeHints();
    void buildBase();
    void removeBase();
    void removeAimMarker();
    // Props.
    void giftGlue();
    void finishGift();
    int glueTarget() const;  // the index of the floor a glue acts on, or -1
    void glueFrom(int index);
    void flyIn(int count, int firstIndex, float x, float y);
    vt::Node* makeAimMarker();
    // Home page.
    void buildCarousel();
    void onCarouselReleased();
    void selectHouse(int style);
    void onLockClicked();
    void buildMiniGameButton();
    void removeHomePage();

    std::vector<vt::RefPtr<BoxSprite>> tower;
    int unstableCount = 0;
    int failedFrames = 0;  // frames the fall has played on behind the continue offer
    std::vector<std::pair<vt::Vec2, float>> settlingPoses;  // at the last settling check
    int leanChecks = 0;  // checks a still lean has been seen (its floors woken at the first)
    int resumeState = 0;
    ClipWidget* crane = nullptr;
    vt::Sprite* downHint = nullptr;
    vt::Sprite* tapHint = nullptr;
    vt::Node* aimMarker = nullptr;
    bool landingPending = false;
    bool giftLanded = false;
    // A judged placement waits for the power bar's answer; a full bar answers only after its 1.5 s
    // celebration, by when the round may have ended, failed or been paused.
    bool giftAwaited = false;
    vt::Node* pageDots = nullptr;
    vt::ui::ListView* houseList = nullptr;
    bool homeShown = false;
    vt::Node* lockPanel = nullptr;
    vt::Sprite* base = nullptr;
    vt::Node* baseProxy = nullptr;
    b2Body* baseBody = nullptr;
    vt::Node* miniGameButton = nullptr;

    Box2dContactListener* contacts = nullptr;  // owned: plain object, lives with the world
    vt::Node* firstSpacer = nullptr;
    float firstSpacerX = 0;
    vt::Sprite* currentDot = nullptr;
    vt::ui::Button* lockButton = nullptr;
    vt::Node* priceLayer = nullptr;
};

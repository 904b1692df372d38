// The bottom layer of the main scene: the sky, the home page (logo with its glint and star, the two start
// buttons, the player's picture when logged in, the bird), and in a round the camera's scroll layer with
// the record and friends' markers and the flying objects. The main scene calls its handlers in the fixed
// order of its routes. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "engine/scene/Layer.h"

namespace vt {
class ClippingNode;
class FiniteTimeAction;
}  // namespace vt

class FBPlayerInfo;
class SkyMgr;
class SmartButton;
class SmartSprite;

class BackGroundLayer : public vt::Layer {
public:
    static BackGroundLayer* create();
    ~BackGroundLayer() override;
    bool init() override;

    void cb_gameHome();
    void cb_gameBegin();
    void cb_gamePlay();
    void cb_gameOver();
    void cb_gameReplay();
    void cb_gameGoHome();
    void cb_moving(float dy, float duration);
    void btn_in();
    void btn_out();
    void toBuildPage() {}
    void toTowerPage() {}

    // Action callbacks: the glint loop and the bird.
    void blickStartAction();
    void birdInAction();
    void jumpLeft();
    void jumpRight();

    vt::Layer* getScrollLayer() const { return scrollLayer; }
    SkyMgr* getSkyMgr() const { return skyMgr; }
    SmartButton* getPlayButton() const { return playButton; }
    SmartButton* getGuestButton() const { return guestButton; }
    vt::ClippingNode* getUserHeadClip() const { return userHeadClip; }
    vt::ClippingNode* getLogoClip() const { return logoClip; }

    // Tags in the scroll layer: a record marker's is its score plus this, a friend's is the score itself.
    static constexpr int kRecordTagOffset = 1000;
    // The camera's moves on the scroll layer, so a reset can stop one still running.
    static constexpr int kCameraActionTag = 41;

private:
    void resetRound();
    void addRecordMarker(const char* image, int score);
    void addFriendMarkers(const std::map<int, FBPlayerInfo*>* ranking);
    void spawnFlyingObjects(int n);
    void flyFrom(SmartSprite* object, vt::Vec2 start, vt::Vec2 by, float seconds);
    void knockOffFriend(vt::Node* marker);
    void showNewRecordLater();
    // Runs action on the element, then takes it out of the layer and clears the member, unless the member
    // has meanwhile been given to a newer element.
    template <typename T>
    void sendAway(T*& member, vt::FiniteTimeAction* action);
    void hop(bool left);

    vt::Layer* scrollLayer = nullptr;
    SmartButton* playButton = nullptr;
    SmartButton* guestButton = nullptr;
    SmartSprite* logoBottom = nullptr;
    SmartSprite* glint = nullptr;
    SmartSprite* star = nullptr;
    vt::ClippingNode* logoClip = nullptr;
    SmartSprite* userHeadFrame = nullptr;
    vt::ClippingNode* userHeadClip = nullptr;
    SkyMgr* skyMgr = nullptr;

    // Alive while a login asked for by the first button may still start the round; a callback that comes
    // after the home page has gone finds it expired and does nothing.
    std::shared_ptr<int> loginWanted;
    bool rankAsked = false;
    int eventsUpTo = 0;    // the round's scores whose camera events have run
    bool leaving = false;  // the home page's buttons are being sent away
};

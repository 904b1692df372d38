// A player that plays by itself through the same input a finger gives: before every frame it looks at
// the screen (the scene graph and the game-state number) and taps a design point or presses a key, never
// calling into the game. It starts a round from the home page; in the options panel it now and then buys
// double coins or the head start (stopping the meter at a random moment), otherwise closes it; it taps
// when the swinging floor is over the tower top (aiming well but not perfectly, with its own seeded error
// so it also misses), buys a prop now and then, takes the continue the dialog offers (the video first,
// then coins when it can afford them), replays when a round ends or, every few rounds, goes home by Back,
// and goes on without end or for a given number of rounds. Now and then, on the home page or under the
// options panel, it swipes the house carousel to another style, buys it when it can afford it and plays
// there.
//
// Each screen it knows is one step, asked in order until one acts; a later screen teaches it one more step
// with addStep (or replaces one of the same name).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

namespace vt {
class Node;
namespace ui {
class Button;
}
}  // namespace vt
class MainScene;

class Autoplay {
public:
    struct Figures {
        int rounds = 0;     // rounds started
        int finished = 0;   // rounds that reached the game-over dialog
        int drops = 0;      // floors released
        int perfect = 0;    // placements judged within 4 of the floor below
        int falls = 0;      // times the tower fell
        int continues = 0;  // continues taken (rewinds that followed the continue dialog)
        int coinContinues = 0, videoContinues = 0;
        int props = 0;       // prop buttons tapped
        int doubles = 0;     // double coins bought in the options panel
        int headStarts = 0;  // head starts bought there
        int homeVisits = 0;  // rounds left for the home page by Back
        int swipes = 0;      // carousel swipes
        int unlocks = 0;     // house styles bought
        int lastScore = 0, bestScore = 0;
        long long frames = 0;
    };
    // One screen: true when it acted (tapped or pressed) this frame.
    using Step = std::function<bool(Autoplay&)>;

    explicit Autoplay(uint32_t seed = 1);

    // Before every frame.
    void tick();
    void addStep(const std::string& name, Step step);

    // ---- what steps use ----
    // A tap at a point in world (design) coordinates, as a finger gives it.
    void tapAt(const vt::Vec2& point);
    // A finger pressed at from, moved to to over the given frames and lifted.
    void swipe(const vt::Vec2& from, const vt::Vec2& to, int frames);
    void press(vt::KeyCode key);
    // The centre of a button showing `picture` under `root` (the running scene when null) that a finger
    // could press now: visible, enabled, fully grown and still. False when there is none.
    static bool findButton(const std::string& picture, vt::Vec2& at, vt::Node* root = nullptr);
    // The floor the crane swings against the point above the tower it would land square on: how far off it
    // is (design units, positive to the right) and how far it moves each frame. False when no floor swings
    // on the screen for a drop.
    static bool swingingFloor(float& offset, float& step);
    // A tap before the next frame drops the swinging floor `aim` units beside that point (or on it).
    static bool overTarget(float offset, float step, float aim = 0) {
        return std::fabs(offset - aim) <= std::fabs(step) / 2 + 0.01f;
    }
    // Taps that button once it has stood still for a moment; false while there is none.
    bool tapButton(const std::string& picture, vt::Node* root = nullptr);
    std::mt19937& random() { return rng; }
    double chance() { return std::uniform_real_distribution<double>(0, 1)(rng); }
    static MainScene* scene();
    void log(const std::string& line);

    const Figures& getFigures() const { return figures; }
    std::string summary() const;

    // Done (through onDone) once this many rounds have ended, or this many floors were dropped; 0 plays on.
    int maxRounds = 0;
    int maxFloors = 0;
    // Every line of the log ("autoplay: …"); stdout when unset.
    std::function<void(const std::string&)> onLog;
    // Called once when maxRounds rounds have ended or maxFloors floors have been dropped.
    std::function<void()> onDone;
    // How good the aim is: the spread of the error in units, and the chance of a floor dropped far off.
    float aimSpread = 4.0f;
    double blunderChance = 0.04;
    // The chance of buying a prop when a floor swings and the purse allows.
    double propChance = 0.03;
    // The chance, each time the carousel is built, of choosing another style to play.
    double styleChance = 0.3;
    // The chance of buying each option of the options panel (when the purse allows).
    double optionChance = 0.3;
    // Every this many finished rounds it goes home by Back instead of replaying; 0 never.
    int homeEvery = 3;

private:
    struct Named {
        std::string name;
        Step step;
    };
    void watch();  // keeps the figures from what the game shows
    bool dropStep();
    bool propStep();
    bool homeStep();
    bool optionsStep();
    bool carouselStep();
    // The coins kept back for a style it could not afford yet: props and continues leave them alone.
    int savings() const;
    void moveSwipe();
    bool continueStep();
    bool meterStep();
    // The button has stood still long enough to be pressed (waiting counts as this frame's business).
    bool steady(const std::string& picture, vt::Node* root, vt::Vec2& at, bool& ready);
    bool gameOverStep();
    bool pauseStep();
    bool rateStep();
    float newAim();

    std::vector<Named> steps;
    std::mt19937 rng;
    Figures figures;
    int cooldown = 0;      // frames before the next action (a hand is not instant)
    int steadyFrames = 0;  // frames the wanted button has stood still
    int idleFrames = 0;    // frames outside a round with nothing to press
    std::string steadyPicture;
    float aimError = 0;
    bool propWanted = false;
    bool tapped = false;              // this frame's step tapped or pressed
    vt::Node* lastHanging = nullptr;  // compared only, never used
    int lastPass = -1;
    int lastState = 0;
    int lastScore = 0;
    int lastTower = 0;
    bool overSeen = false;
    bool doneSent = false;
    bool failSeen = false;
    int continuesThisRound = 0;
    int roundStartDrops = 0;
    enum class Paid { kNone, kCoins, kVideo };
    Paid continuePaid = Paid::kNone;  // the continue chosen, counted when its rewind starts
    int videoWait = 0;                // frames left to wait for a video's outcome
    bool optionsSeen = false;         // a panel that appears gets a new plan
    bool wantDouble = false, wantHeadStart = false;
    int meterFrames = -1;  // frames the head-start meter is left to run before the tap
    bool meterSeen = false;
    bool backSent = false;             // Back has been pressed on this game-over dialog
    vt::Node* lastCarousel = nullptr;  // compared only, never used
    int wantedStyle = -1;              // the style to reach on this carousel, -1 for none
    int savingFor = -1;                // a style too dear last time, -1 for none
    int swipesHere = 0;
    struct Swipe {
        vt::Vec2 from, to;
        int frames = 0, done = 0;
    } swiping;
};

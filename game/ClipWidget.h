// The crane: a head, a turning gear and two claws that carry the next floor across the top of the screen,
// pass after pass and faster each time, until a tap opens the claws. It records its pose while a drop
// settles and plays the record backwards during a relive. A child of the game layer, whose coordinates
// its heights are in.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class BoxSprite;
namespace vt {
class Sprite;
}

class ClipWidget : public vt::Node {
public:
    static constexpr int kLeftClawTag = 546;
    static constexpr int kRightClawTag = 819;
    static constexpr float kStartSpeed = 8;  // units a frame, also the slowest the crane goes

    // What the crane asks of the game layer that holds it, handed over at creation; asked only while the
    // crane has a parent.
    struct Calls {
        std::function<int()> floorsStanding;  // the floors standing
        // A pass begins: its direction, its seconds and the way it travels, for the aiming frame.
        std::function<void(bool rightwards, float duration, vt::Vec2 travel)> passBegins;
        // The rewind has reached the floor that fell: it goes.
        std::function<void()> removeFallenFloor;
    };
    static ClipWidget* create(Calls calls = {});
    bool init() override;
    void update(float dt) override;

    void gameBegin();
    void gameStepPre();
    // Releases the hanging floor: its position in world coordinates, or (0, 0) when none hangs.
    vt::Vec2 openArm();
    void gameSlow(int level);
    void gameOver();
    void reliveAdd();
    void reliveRun();
    void clearRecords() { records.clear(); }
    size_t getRecordCount() const { return records.size(); }
    // Nothing of it shows: its box and its claws, which reach past the box once opened, lie wholly beside
    // the screen.
    bool isOffScreen() const;

    // The rule of a pass's speed-up on the speed before it: × 1.03 below 12, × 1.018 below 15,
    // × 1.0105 below 17.5, then none.
    static float speedUp(float speed);
    // The factor of a slow-down level (1, 2 or 3); 1 for any other.
    static float slowFactor(int level);

    int passCount = 0;
    float speedX = -kStartSpeed;
    float speedY = 0;
    bool moving = false;
    BoxSprite* hangingBlock = nullptr;
    vt::Sprite* gear = nullptr;
    std::vector<vt::RefPtr<vt::Node>> records;

private:
    // A new floor for the current score in the claws, posed for the wide or the narrow floors.
    void hangBlock(bool poseClaws);
    float travel() const;  // the visible width plus the crane's: one pass

    Calls calls;
    vt::Node* leftClaw = nullptr;
    vt::Node* rightClaw = nullptr;
};

// One floor of the tower: its picture, its number in the tower, the geometry of a perfect tower, the
// poses recorded for a rewind, and the props' animations (wings, clamps, smoke) and the end-of-game tumble.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/NodeBox2d.h"

class LayerBox2d;

class BoxSprite : public NodeBox2d {
public:
    static constexpr int kLeftClampTag = 1110;
    static constexpr int kRightClampTag = 1111;

    // Null when the floor cannot be set up.
    static BoxSprite* create(int index);
    virtual bool initWithIndex(int index);

    // Nominal width × height of floor `index` in `style`.
    static vt::Size getSize(int style, int index);
    static float getHouseHeight(int style);
    // Centre y of floor `index` in a perfect tower of the current style.
    static float getBoxsHeight(int index);
    float getFirmY() const;
    // Nearly where a perfect tower has it: at most 10 degrees off upright and 30 units off its height.
    bool canFirm() const;
    // Cannot move any more (no body or a static one), or glued by the firm prop.
    bool isFirm() const;
    // Makes the body static, upright, at its perfect height; the node follows on the next step.
    void setFirm();

    void firmAction();
    void flyAction();
    void wingAction(float targetX, float lift);
    void smokeAction();
    void removeAllBoxAction();

    void addTransfom();
    void clearTransfom();
    size_t getTransfomCount() const { return transforms.size(); }
    // Takes the last record back onto the node; false when none is left.
    bool popTransfom();

    // A recorded pose: what the rewind puts back. Plain values, since a record is taken for every moving
    // floor every frame.
    struct Pose {
        vt::Vec2 position;
        float rotation = 0;
    };
    std::vector<Pose> transforms;
    int index = 0;
    bool firm = false;
    bool flying = false;

private:
    void addWings();
    void removeWings();
    // The physics layer this floor lives in, or null.
    LayerBox2d* layer() const;
    float parentWidth() const;
};

// A word badge that pops in: "point" for a perfect placement, "speed" for a quick one (both go after
// 1.3 s) and "record" for a new best score on the game-over dialog (stays).
#pragma once

#include "engine/scene/Node.h"

class TagWidget : public vt::Node {
public:
    enum Type { kPoint = 0, kSpeed = 1, kRecord = 2 };

    // Null for a type other than the three, or when its pictures are not loaded.
    static TagWidget* create(int type);
    using Node::init;
    virtual bool init(int type);
    ~TagWidget() override;

    static constexpr float kLifetime = 1.3f;
};

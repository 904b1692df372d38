// A timed shake around the node's position whose amplitude grows from 0 to the full strength; the node
// goes back to where it started when the shake ends or is stopped.
#pragma once

#include "engine/actions/Action.h"

class EffectNodeShake : public vt::ActionInterval {
public:
    static EffectNodeShake* create(float duration, float strength);
    static EffectNodeShake* createWithStrength(float duration, float strengthX, float strengthY);

    // A shake cannot be copied or reversed.
    EffectNodeShake* clone() const { return nullptr; }
    EffectNodeShake* reverse() const { return nullptr; }

    void startWithTarget(vt::Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    float initialX = 0, initialY = 0;
    float strengthX = 0, strengthY = 0;
};

/*
 * Draws a new random offset on each update from the position noted in startWithTarget, so the
 * steps do not add up and moves made by others meanwhile are overwritten.
 */
#include "scenery/EffectNodeShake.h"

#include <cstdlib>
#include <new>

#include "engine/scene/Node.h"

EffectNodeShake* EffectNodeShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

EffectNodeShake* EffectNodeShake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* shake = new (std::nothrow) EffectNodeShake();
    if (!shake || !shake->initWithDuration(duration)) {
        delete shake;
        return nullptr;
    }
    shake->strengthX = strengthX;
    shake->strengthY = strengthY;
    shake->autorelease();
    return shake;
}

void EffectNodeShake::startWithTarget(vt::Node* target) {
    ActionInterval::startWithTarget(target);
    initialX = target->getPositionX();
    initialY = target->getPositionY();
}

void EffectNodeShake::update(float t) {
    if (!target_) return;
    constexpr double kRange = 2147483648.0;  // lrand48 is uniform in [0, 2^31)
    // Maps the draw to the span from -strengthX to strengthX: with strength 10, a draw at three
    // quarters of the range gives 5, and at t = 0.5 the node sits 2.5 off.
    float dx = static_cast<float>(lrand48() / kRange * (2 * strengthX) - strengthX);
    float dy = static_cast<float>(lrand48() / kRange * (2 * strengthY) - strengthY);
    target_->setPosition(initialX + dx * t, initialY + dy * t);
}

void EffectNodeShake::stop() {
    // Needs target_, so it comes before the base stop.
    if (target_) target_->setPosition(initialX, initialY);
    ActionInterval::stop();
}

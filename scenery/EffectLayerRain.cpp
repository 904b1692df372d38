/*
 * Stacks two independent emitters; the results of addBatched are ignored, so a plist that fails
 * only leaves its share of the rain out.
 */
#include "scenery/EffectLayerRain.h"

#include <new>

#include "scenery/ParticleEffects.h"

EffectLayerRain* EffectLayerRain::create() {
    return vt::createWith(&EffectLayerRain::init);
}

bool EffectLayerRain::init() {
    if (!Layer::init()) return false;
    ParticleEffects::addBatched(this, "external/effect/rain/rain1.plist");
    ParticleEffects::addBatched(this, "external/effect/rain/rain2.plist");
    return true;
}

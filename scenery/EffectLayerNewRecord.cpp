/*
 * Builds a one-shot layer whose init attaches the particles, starts the sound and queues the
 * layer's own removal, so the creator keeps no timer for it.
 */
#include "scenery/EffectLayerNewRecord.h"

#include <new>

#include "data/MusicHelper.h"
#include "engine/actions/Actions.h"
#include "scenery/ParticleEffects.h"
#include "ui/VisibleHelper.h"

EffectLayerNewRecord* EffectLayerNewRecord::create() {
    return vt::createWith(&EffectLayerNewRecord::init);
}

bool EffectLayerNewRecord::init() {
    if (!Layer::init()) return false;
    ParticleEffects::addBatched(this, "external/effect/newRecord/newR.plist");
    setPosition(VisibleHelper::getInstance()->CG_top() + vt::Vec2(0, 100));
    // Must come before the cheer, since stopping all effects afterwards would silence it too.
    MusicHelper::getInstance()->stopAllEffects();
    MusicHelper::getInstance()->playEffect("music/effect_cheer.mp3");
    runAction(vt::Sequence::create(vt::DelayTime::create(5.0f), vt::RemoveSelf::create()));
    return true;
}

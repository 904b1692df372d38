/*
 * Squashes and stretches the node in turn, with swings that shrink from 15 to 5 to 3 percent
 * around full size.
 */
#include "scenery/EffectCommon.h"

#include "engine/actions/Actions.h"

vt::ActionInterval* EffectCommon::getBounceShowAction() {
    using namespace vt;
    // Three steps of 0.1 s, four of 1/15 s and one of 1/30 s make 0.6 s.
    return Sequence::create(
        EaseInOut::create(ScaleTo::create(0.1f, 0.5f), 1.35f), ScaleTo::create(0.1f, 1.15f, 0.85f),
        ScaleTo::create(0.1f, 0.85f, 1.15f), ScaleTo::create(1.0f / 15, 1.05f, 0.95f),
        ScaleTo::create(1.0f / 15, 0.95f, 1.05f), ScaleTo::create(1.0f / 15, 1.03f, 0.97f),
        ScaleTo::create(1.0f / 15, 0.97f, 1.03f), EaseElasticOut::create(ScaleTo::create(1.0f / 30, 1.0f)));
}

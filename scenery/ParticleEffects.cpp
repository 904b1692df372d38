/*
 * Loads the emitter first, because the batch node is built on its texture; the parent is touched
 * last, so a false return leaves it unchanged.
 */
#include "scenery/ParticleEffects.h"

#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystemQuad.h"

bool ParticleEffects::addBatched(vt::Node* parent, const std::string& plist) {
    vt::ParticleSystemQuad* system = vt::ParticleSystemQuad::create(plist);
    if (!system) return false;
    vt::ParticleBatchNode* batch = vt::ParticleBatchNode::createWithTexture(system->getTexture(), 500);
    if (!batch) return false;
    batch->addChild(system);
    parent->addChild(batch);
    return true;
}

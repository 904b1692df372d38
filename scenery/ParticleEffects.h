// Particle systems as the effect layers use them: one emitter in a batch node of its texture.
#pragma once

#include <string>

namespace vt {
class Node;
}

namespace ParticleEffects {
// Adds "<plist>" in a batch node of capacity 500 to the parent; false when the file cannot be read.
bool addBatched(vt::Node* parent, const std::string& plist);
}  // namespace ParticleEffects

// A particle system drawn as one textured, tinted, spun quad a particle. create(plist) reads a
// Particle-Designer-style property list; its textureFileName is found next to the plist. Without a usable
// texture the particles are soft round dots.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace vt {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null when the file is missing or malformed (reported once).
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ParticleDefinition& definition);
    bool initWithFile(const std::string& plistFile);
    bool initWithDefinitionAndTexture(const ParticleDefinition& definition);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Taken from the file, adjusted for premultiplied textures.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The soft dot used when a file names no texture or one that cannot be loaded.
    static Texture2D* getDefaultTexture();

private:
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    std::vector<Quad> quads_;  // scratch, reused every frame
};

}  // namespace vt

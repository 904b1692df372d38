/*
 * Gives the particle system its texture, blend and drawing. Both create functions end in
 * initWithDefinitionAndTexture, which stores the settings, adapts the blend to premultiplied
 * textures and picks the named image or the shared dot. Each draw rebuilds the quads from the
 * living particles: drawPosition places the centre in node coordinates, the corners are spun
 * around it and taken to world space, and the whole batch goes to the renderer in one call.
 */
#include "engine/render/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

#include "engine/base/Report.h"
#include "engine/render/TextureCache.h"

namespace vt {
namespace {
// Our textures are premultiplied, so a source factor of SRC_ALPHA would apply alpha twice.
BlendFunc forPremultiplied(BlendFunc blend) {
    // Only the source factor changes; the destination stays as the file gave it.
    if (blend.src == BlendFunc::SRC_ALPHA) blend.src = BlendFunc::ONE;
    return blend;
}

uint8_t channel(float v) {
    // Clamping comes before the cast, which would otherwise wrap. A value of 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createWith<ParticleSystemQuad, const std::string&>(&ParticleSystemQuad::initWithFile, plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::create(const ParticleDefinition& definition) {
    return createWith<ParticleSystemQuad, const ParticleDefinition&>(
        &ParticleSystemQuad::initWithDefinitionAndTexture, definition);
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    ParticleDefinition definition;
    return definition.load(plistFile) && initWithDefinitionAndTexture(definition);
}

bool ParticleSystemQuad::initWithDefinitionAndTexture(const ParticleDefinition& definition) {
    if (!initWithDefinition(definition)) return false;
    blend_ = forPremultiplied(definition.blend);
    Texture2D* texture = nullptr;
    if (!definition.texturePath.empty()) {
        texture = TextureCache::getInstance()->addImage(definition.texturePath);
    } else if (definition.hasEmbeddedTexture) {
        static bool reported = false;
        if (!reported) report("embedded particle textures are not supported; using a dot");
        reported = true;
    }
    // Also covers a named image that failed to load.
    setTexture(texture ? texture : getDefaultTexture());
    return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    texture_ = texture;
}

Texture2D* ParticleSystemQuad::getDefaultTexture() {
    static const char* key = "vt:particle-dot";
    TextureCache* cache = TextureCache::getInstance();
    // The dot is drawn once and then shared through the cache under this key.
    if (Texture2D* texture = cache->getTextureForKey(key)) return texture;
    const int size = 32;
    Image dot(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to the range -1 to 1: column 0 is at -0.96875 and column 31 at
            // 0.96875.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Squaring softens the edge: halfway out, a is 0.5 and the alpha 64 instead of 128.
            dot.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255))});
        }
    return cache->addImage(std::move(dot), key);
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!texture_ || particles_.empty()) return;
    // Needed for FREE particles, whose origin is in world space.
    AffineTransform worldToNode = transform.inverse();
    unsigned opacity = displayedOpacity_;
    quads_.clear();
    for (const Particle& p : particles_) {
        // Invisible particles cost no quad but still live on in the system.
        if (p.size <= 0 || p.color.a <= 0) continue;
        Vec2 c = drawPosition(p, worldToNode);
        float h = p.size / 2;
        // Spin is clockwise in degrees, like node rotation.
        float r = -p.rotation * std::numbers::pi_v<float> / 180;
        float cr = std::cos(r) * h, sr = std::sin(r) * h;
        auto corner = [&](float sx, float sy, float u, float v, const Color4B& color) {
            // sx and sy are -1 or 1 and choose the corner; cr and sr already include the half
            // size. Size 10 without spin puts corner (-1, -1) 5 left of and 5 below the centre.
            Vec2 local{c.x + sx * cr - sy * sr, c.y + sx * sr + sy * cr};
            Vec2 world = transform.apply(local);
            return QuadVertex{world.x, world.y, u, v, color};
        };
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * static_cast<float>(opacity) / 255;
        // The colour is multiplied by alpha to match the premultiplied texture: full red at alpha
        // 0.5 and full opacity gives red 128, alpha 128.
        Color4B color{channel(p.color.r * a), channel(p.color.g * a), channel(p.color.b * a), channel(a)};
        // v is 1 on the lower edge because texture rows count from the top.
        quads_.push_back({corner(-1, -1, 0, 1, color), corner(1, -1, 1, 1, color), corner(-1, 1, 0, 0, color),
                          corner(1, 1, 1, 0, color)});
    }
    if (!quads_.empty()) renderer->drawQuads(texture_.get(), blend_, quads_.data(), quads_.size());
}

}  // namespace vt

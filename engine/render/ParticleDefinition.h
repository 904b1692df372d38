// An emitter's settings as a Particle-Designer-style property list describes them (gravity or radius mode,
// colours, sizes, spins, life, rates, blend and texture). Plain data, read through libplist.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace vt {

struct ParticleDefinition {
    enum class Mode { GRAVITY, RADIUS };
    // Marks an end size or end radius that equals the start one.
    static constexpr float SAME_AS_START = -1;

    // A file asking for more is refused before anything is allocated (ours ask for a few hundred).
    static constexpr int kMaxParticles = 10000;
    int maxParticles = 0;
    float duration = -1;     // seconds; −1 emits for ever
    float emissionRate = 0;  // particles a second; from maxParticles / life when the file has none
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    float life = 0, lifeVariance = 0;
    Color4F startColor, startColorVariance, endColor, endColorVariance;
    float startSize = 0, startSizeVariance = 0, endSize = SAME_AS_START, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees, clockwise
    Vec2 sourcePosition, sourcePositionVariance;
    Mode mode = Mode::GRAVITY;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    bool rotationIsDir = false;
    // Radius mode: particles circle the source, their radius going from start to end.
    float startRadius = 0, startRadiusVariance = 0, endRadius = SAME_AS_START, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    BlendFunc blend{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};  // as the file says
    // textureFileName put after the plist's folder; "" when the file names none.
    std::string texturePath;
    bool hasEmbeddedTexture = false;  // textureImageData, which we do not decode

    // Parses the property list's text; folder ends in '/' or is empty. False for a file over 1 MB, a
    // number that is not finite or beyond a million, or more than kMaxParticles.
    bool parse(const std::string& plist, const std::string& folder, std::string* error);
    // Through FileUtils; false (reported once) when missing or malformed.
    bool load(const std::string& file);
};

}  // namespace vt

// A particle emitter and its particles, stepped once a frame: emission at a rate up to a total, then
// each particle's life, colour, size, spin and motion (gravity mode: speed, gravity, radial and tangential
// acceleration; radius mode: circling the source at a changing radius). Drawing is ParticleSystemQuad's.
#pragma once

#include <vector>

#include "engine/render/ParticleDefinition.h"
#include "engine/scene/Node.h"

namespace vt {

class ParticleSystem : public Node {
public:
    // Where emitted particles live: FREE ones stay where they were emitted when the emitter moves,
    // RELATIVE ones follow the emitter's parent, GROUPED ones follow the emitter itself.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;

    ParticleSystem();
    bool initWithDefinition(const ParticleDefinition& definition);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Stops emitting; the particles alive finish their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    bool isFull() const { return particles_.size() >= static_cast<size_t>(definition_.maxParticles); }

    // Removes itself from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    // The settings, changeable while it runs.
    ParticleDefinition& getDefinition() { return definition_; }
    const ParticleDefinition& getDefinition() const { return definition_; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return definition_.maxParticles; }
    void setDuration(float duration) { definition_.duration = duration; }
    float getDuration() const { return definition_.duration; }
    void setEmissionRate(float rate) { definition_.emissionRate = rate; }
    float getEmissionRate() const { return definition_.emissionRate; }
    void setGravity(const Vec2& gravity) { definition_.gravity = gravity; }
    void setSourcePosition(const Vec2& position) { definition_.sourcePosition = position; }
    void setPosVar(const Vec2& variance) { definition_.sourcePositionVariance = variance; }

protected:
    struct Particle {
        Vec2 pos;       // from the emitter (GROUPED), or from startPos
        Vec2 startPos;  // where the emitter was, in its parent (RELATIVE) or the world (FREE)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emit();
    // Where a particle is drawn, in the emitter's own coordinates.
    Vec2 drawPosition(const Particle& particle, const AffineTransform& worldToNode) const;

    ParticleDefinition definition_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::FREE;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace vt

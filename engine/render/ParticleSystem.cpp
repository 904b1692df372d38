/*
 * Emits particles and moves them. While the node is in the running scene, update turns elapsed
 * time into calls to emit, which draws each particle's starting values and rates of change from
 * the definition and its variances; the same update then ages and moves the living ones, new
 * arrivals included. Dead particles are replaced by the last in the vector, so indices and order
 * do not last between frames. Positions are kept relative to an origin that depends on the
 * position type, and drawPosition converts them for drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"

namespace vt {
namespace {
// A variance is a half-width: base 10 with variance 3 gives values from 7 to 13.
float spread() {
    return random(-1.0f, 1.0f);
}
float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

ParticleSystem::ParticleSystem() {
    anchorPoint_ = {0.5f, 0.5f};
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition) {
    if (definition.maxParticles <= 0) return false;
    definition_ = definition;
    // Emission up to this total then needs no reallocation.
    particles_.reserve(static_cast<size_t>(definition.maxParticles));
    return true;
}

// Stepped while in the running scene, whatever cleanups happened on the way in.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::setTotalParticles(int total) {
    // Lowering the total below the living count drops the particles at the end of the vector at
    // once, without letting them finish.
    definition_.maxParticles = std::clamp(total, 0, ParticleDefinition::kMaxParticles);
    if (particles_.size() > static_cast<size_t>(definition_.maxParticles))
        particles_.resize(static_cast<size_t>(definition_.maxParticles));
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = definition_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit() {
    const ParticleDefinition& d = definition_;
    Particle p;
    p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * spread());
    p.pos = {d.sourcePosition.x + d.sourcePositionVariance.x * spread(),
             d.sourcePosition.y + d.sourcePositionVariance.y * spread()};
    auto vary = [](const Color4F& base, const Color4F& variance) {
        return Color4F{clamp01(base.r + variance.r * spread()), clamp01(base.g + variance.g * spread()),
                       clamp01(base.b + variance.b * spread()), clamp01(base.a + variance.a * spread())};
    };
    Color4F start = vary(d.startColor, d.startColorVariance);
    Color4F end = vary(d.endColor, d.endColorVariance);
    p.color = start;
    // A particle with no life would divide by zero in the rates below. It gets harmless rates
    // instead and dies in the next stepping loop.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    // Rates are per second: alpha going from 1 to 0 over 2 seconds changes by -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
    // With the marker, deltaSize stays 0 and the size holds.
    if (d.endSize != ParticleDefinition::SAME_AS_START) {
        float endSize = std::max(0.0f, d.endSize + d.endSizeVariance * spread());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = d.startSpin + d.startSpinVariance * spread();
    p.deltaRotation = (d.endSpin + d.endSpinVariance * spread() - p.rotation) / life;
    // Records the emitter's place at birth, which drawPosition needs to undo later movement.
    // GROUPED particles leave it at zero.
    if (positionType_ == PositionType::FREE) {
        p.startPos = getNodeToWorldTransform().apply(Vec2::ZERO);
    } else if (positionType_ == PositionType::RELATIVE) {
        p.startPos = position_;
    }
    float angle = radians(d.angle + d.angleVariance * spread());
    if (d.mode == ParticleDefinition::Mode::GRAVITY) {
        float speed = d.speed + d.speedVariance * spread();
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = d.radialAcceleration + d.radialAccelerationVariance * spread();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelerationVariance * spread();
        // Angles run counter-clockwise and rotation clockwise, hence the sign: a direction of 90
        // degrees gives a rotation of -90. This replaces the start spin, but deltaRotation still
        // applies.
        if (d.rotationIsDir) p.rotation = -angle * 180 / std::numbers::pi_v<float>;
    } else {
        float startRadius = d.startRadius + d.startRadiusVariance * spread();
        float endRadius = d.endRadius == ParticleDefinition::SAME_AS_START
                              ? startRadius
                              : d.endRadius + d.endRadiusVariance * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians despite the name, because update adds it to an angle in radians.
        p.degreesPerSecond = radians(d.rotatePerSecond + d.rotatePerSecondVariance * spread());
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    const ParticleDefinition& d = definition_;
    if (active_ && d.emissionRate > 0) {
        float interval = 1 / d.emissionRate;
        // Time is not saved up while full, so a long full spell causes no burst once places free
        // up.
        if (!isFull()) emitCounter_ += dt;
        // Leftover time carries over to the next frame. At 10 a second, a step of 0.25 emits two
        // particles and keeps 0.05.
        while (!isFull() && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // The infinite duration is -1, which any elapsed time would exceed, so it is excluded
        // first.
        if (d.duration != DURATION_INFINITY && d.duration < elapsed_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter; swap the last one in.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put so that the particle swapped in is stepped too.
            continue;
        }
        if (d.mode == ParticleDefinition::Mode::GRAVITY) {
            Vec2 radial;
            float length = p.pos.length();
            // A particle exactly at the origin has no outward direction; radial stays zero and
            // only gravity acts on it.
            if (length > 0) radial = p.pos / length;
            // The outward direction turned a quarter counter-clockwise: (1, 0) with acceleration 5
            // gives (0, 5). It has to be taken before radial is scaled on the next line.
            Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            radial = radial * p.radialAccel;
            Vec2 accel = radial + tangential + d.gravity;
            // Velocity changes first, and the position then uses the new velocity.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Recomputed from angle and radius each step, overwriting the position emit chose.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        // Lives to the end of the frame: the scheduler is still stepping us.
        retain();
        autorelease();
        removeFromParent();
    }
}

Vec2 ParticleSystem::drawPosition(const Particle& particle, const AffineTransform& worldToNode) const {
    switch (positionType_) {
        case PositionType::FREE:
            // The offset is added along world axes, so turning or scaling the emitter does not
            // affect it; worldToNode cancels the transform that drawing applies.
            return worldToNode.apply(particle.startPos + particle.pos);
        case PositionType::RELATIVE:
            // For an unrotated, unscaled emitter that moved from x 10 to x 30, this adds -20, so
            // the particle stays put in the parent.
            return particle.pos + (particle.startPos - position_);
        case PositionType::GROUPED:
            break;
    }
    return particle.pos;
}

}  // namespace vt

// A small mono synthesiser for the sound effects and the music.
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace content {

namespace {
constexpr double kTwoPi = 6.28318530717958647692;

// Phase counts cycles, not radians. Taking off the floor leaves p in 0..1, so a phase that keeps
// growing stays usable.
double waveAt(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            // Runs from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then back down.
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            // Slightly rounded edges keep it friendly.
            return std::tanh(6 * std::sin(kTwoPi * p)) * 0.8;
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}
}  // namespace

// The length is fixed here, rounded up to a whole sample. Voices add into this buffer and are cut
// off at its end, so they may overlap in any order; normalize and fadeEdges rework the whole mix
// and belong after them.
Synth::Synth(double seconds) : samples_(static_cast<size_t>(std::ceil(seconds * kRate)), 0.0f) {}

// Multiplies three factors; a time of zero or less turns its factor into 1. The fall starts once
// the attack is over: with the default envelope, t = 0.205 gives exp(-1), about 0.37.
double Synth::envelopeAt(const Envelope& env, double t, double duration) const {
    double a = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
    double d = env.decay > 0 ? std::exp(-std::max(0.0, t - env.attack) / env.decay) : 1.0;
    double r = env.release > 0 ? std::min(1.0, std::max(0.0, (duration - t) / env.release)) : 1.0;
    return a * d * r;
}

void Synth::tone(double start, double duration, double f0, double f1, double amp, Wave wave, Envelope env,
                 double vibratoHz, double vibratoDepth) {
    size_t s0 = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(duration * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && s0 + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Equal times give equal pitch ratios: from 220 to 880 Hz the midpoint is 440. Both
        // frequencies must be above zero.
        double f = f0 * std::pow(f1 / f0, t / duration);
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        // The phase is summed step by step because f changes with each sample; f * t would bend
        // the glide and the vibrato.
        phase += f / kRate;
        samples_[s0 + i] += static_cast<float>(amp * envelopeAt(env, t, duration) * waveAt(wave, phase));
    }
}

void Synth::bell(double start, double duration, double freq, double amp, double ratio, double index,
                 double decay) {
    size_t s0 = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(duration * kRate);
    for (size_t i = 0; i < n && s0 + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double e = std::exp(-t / decay) * std::min(1.0, t / 0.002) * std::min(1.0, (duration - t) / 0.01);
        // The modulation dies away faster than the loudness, so the strike is rich in overtones
        // and the tail nears a pure sine.
        double mod = index * std::exp(-t / (decay * 0.6)) * std::sin(kTwoPi * freq * ratio * t);
        samples_[s0 + i] += static_cast<float>(amp * e * std::sin(kTwoPi * freq * t + mod));
    }
}

void Synth::noise(double start, double duration, double amp, double c0, double c1, Envelope env,
                  uint32_t seed, bool highPass) {
    Rng rng(seed);
    size_t s0 = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(duration * kRate);
    double low = 0;
    for (size_t i = 0; i < n && s0 + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double c = c0 + (c1 - c0) * (t / duration);
        double white = rng.unit() * 2 - 1;
        // At c = 1 low equals the white noise; smaller values follow it more slowly and sound
        // duller. The high-pass output is what low leaves behind.
        low += std::clamp(c, 0.001, 1.0) * (white - low);
        double v = highPass ? white - low : low;
        samples_[s0 + i] += static_cast<float>(amp * envelopeAt(env, t, duration) * v);
    }
}

void Synth::normalize(double peak) {
    float m = 0;
    for (float v : samples_) m = std::max(m, std::abs(v));
    // Silence stays as it is, which also avoids dividing by zero.
    if (m <= 0) return;
    float k = static_cast<float>(peak / m);
    for (float& v : samples_) v = std::clamp(v * k, -1.0f, 1.0f);
}

void Synth::fadeEdges(double seconds) {
    // At most half the buffer, so the two fades never overlap.
    size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

}  // namespace content

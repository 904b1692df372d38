// A small mono synthesiser for the sound effects and the music: tones with pitch glides and envelopes,
// filtered noise, and mixing into one float buffer at 44.1 kHz.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

enum class Wave { Sine, Triangle, Square, Saw };

struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.2;     // time constant of the exponential fall (0: hold the level)
    double release = 0.01;  // fade at the end of the note
};

class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(double seconds);

    // A tone from f0 to f1 (exponential glide) with optional vibrato (depth as a frequency ratio).
    void tone(double start, double duration, double f0, double f1, double amp, Wave wave, Envelope env,
              double vibratoHz = 0, double vibratoDepth = 0);
    // A bell: a sine carrier with a decaying sine modulator (FM).
    void bell(double start, double duration, double freq, double amp, double ratio, double index,
              double decay);
    // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1 of the sampling rate / 2).
    void noise(double start, double duration, double amp, double c0, double c1, Envelope env, uint32_t seed,
               bool highPass = false);
    // Scales so that the loudest sample is at peak, and clamps.
    void normalize(double peak);
    // A short fade at both ends, so no file starts or ends with a click.
    void fadeEdges(double seconds);

    const std::vector<float>& samples() const { return samples_; }
    std::vector<float>& samples() { return samples_; }

private:
    double envelopeAt(const Envelope& env, double t, double duration) const;
    std::vector<float> samples_;
};

}  // namespace content

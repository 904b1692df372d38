// A tiny seeded random generator, so that scattered stars, confetti and noise are the same on every run.
#pragma once

#include <cstdint>

namespace content {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}

    uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        uint64_t x = state_;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<uint32_t>(x >> 8);
    }
    // Uniform in [0, 1).
    double unit() { return (next() & 0xffffff) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    uint64_t state_;
};

}  // namespace content

/*
 * Draws integers and floats from one shared Mersenne Twister, so every draw advances the same
 * sequence and seedRandom restarts it for all callers.
 */
#include "engine/base/Random.h"

#include <random>

namespace vt {
namespace {
std::mt19937& engine() {
    static std::mt19937 generator(20261223u);
    return generator;
}
}  // namespace

int random(int min, int max) {
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(engine());
}

float random(float min, float max) {
    // Put this way round, the test also returns min when a bound is NaN.
    if (!(max > min)) return min;
    float value = std::uniform_real_distribution<float>(min, max)(engine());
    return value < max ? value : min;  // the distribution may round up to max in float
}

float rand_0_1() {
    return random(0.0f, 1.0f);
}

void seedRandom(uint32_t seed) {
    engine().seed(seed);
}

}  // namespace vt

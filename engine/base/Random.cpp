/*
 * Keeps two separate Mersenne Twister streams, each built on first use from its stored seed, so
 * draws from one never shift the other.
 */
#include "engine/base/Random.h"

#include <random>

namespace vt {
namespace {
uint32_t g_seed = 20261223u;
uint32_t g_arc4Seed = 20270102u;

std::mt19937& engine() {
    static std::mt19937 generator(g_seed);
    return generator;
}

std::mt19937& arc4Engine() {
    static std::mt19937 generator(g_arc4Seed);
    return generator;
}
}  // namespace

int random(int min, int max) {
    // An inverted range takes no draw and leaves the stream where it was: random(5, 2) gives 5.
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(engine());
}

float random(float min, float max) {
    // Negated so that a NaN bound also returns min here.
    if (!(max > min)) return min;
    float value = std::uniform_real_distribution<float>(min, max)(engine());
    return value < max ? value : min;  // the distribution may round up to max in float
}

float rand_0_1() {
    return random(0.0f, 1.0f);
}

void seedRandom(uint32_t seed) {
    // Stored as well, since randomSeed() must report the starting value however many draws follow.
    g_seed = seed;
    engine().seed(seed);
}

uint32_t randomSeed() {
    return g_seed;
}

uint32_t arc4random() {
    return static_cast<uint32_t>(arc4Engine()());
}

void seedArc4random(uint32_t seed) {
    g_arc4Seed = seed;
    arc4Engine().seed(seed);
}

uint32_t arc4randomSeed() {
    return g_arc4Seed;
}

}  // namespace vt

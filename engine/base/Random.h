// The engine's uniform random helper. Seeded with a constant so headless runs repeat exactly.
#pragma once

#include <cstdint>

namespace vt {

// Inclusive of both ends.
int random(int min, int max);
// In [min, max).
float random(float min, float max);
// In [0, 1).
float rand_0_1();
void seedRandom(uint32_t seed);

}  // namespace vt

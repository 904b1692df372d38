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
// The seed random() started from (a replay restores it with seedRandom).
uint32_t randomSeed();

// The game's arc4random: a stream of its own, seeded like the one above. The system's cannot be seeded,
// so a session that used it could not be played again.
uint32_t arc4random();
void seedArc4random(uint32_t seed);
uint32_t arc4randomSeed();

}  // namespace vt

#pragma once
// The one random generator of the process. Everything random in the app draws from it, so a
// test that seeds it gets the same sequence every run.
#include <cstdint>
#include <random>

namespace engine {

std::mt19937& random_generator();
void seed_random(std::uint32_t seed);

// An integer in [min, max): max is excluded, as in the lesson code's integer range draws.
// When max <= min the result is min.
int random_int(int min, int max);

// A float in [min, max], both ends included.
float random_float(float min, float max);

}  // namespace engine

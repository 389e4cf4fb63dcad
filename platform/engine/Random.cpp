/*
 * Draws integers and floats from one shared generator, created on first use from the system's
 * random device; seed_random restarts its sequence.
 */
#include "platform/engine/Random.h"

namespace engine {

std::mt19937& random_generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void seed_random(std::uint32_t seed) {
    random_generator().seed(seed);
}

int random_int(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so (0, 3) draws 0, 1 or 2; max > min keeps max - 1 from
    // overflowing.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(random_generator());
}

float random_float(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution excludes max; draw on a closed grid so both ends can occur.
    constexpr std::uint32_t kSteps = 1u << 24;
    // A float holds each integer up to 2^24 exactly, so t reaches exactly 0 and 1.
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    const float t = static_cast<float>(dist(random_generator())) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

}  // namespace engine

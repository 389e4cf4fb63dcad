// The CTest fixture "seed_for_tests": makes the build tree's shared seeded data root afresh
// before the tests that serve it run (SharedSeed.h).
#include <cstdio>
#include <exception>

#include "tests/support/SharedSeed.h"

int main() {
    try {
        testkit::reseed_shared_root();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the tests' shared seed could not be made: %s\n", error.what());
        return 1;
    }
    std::printf("seeded %s\n", testkit::shared_seed_root().c_str());
    return 0;
}

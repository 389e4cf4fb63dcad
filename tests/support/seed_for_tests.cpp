// The CTest fixture "seed_for_tests": makes the build tree's shared seeded data root afresh
// before the tests that serve it run (SharedSeed.h). Without ffmpeg it is skipped, as the tests
// that need the seed are, except under CI=true, where it fails.
#include <cstdio>
#include <exception>

#include "tests/support/Requirement.h"
#include "tests/support/SharedSeed.h"

namespace {

constexpr int kSkipped = 77;  // SKIP_RETURN_CODE of the fixture's test

}  // namespace

int main() {
    if (!testkit::on_path("ffmpeg") && !testkit::in_ci()) {
        std::printf("skipped: the shared seed needs ffmpeg (scripts/setup installs it)\n");
        return kSkipped;
    }
    try {
        testkit::reseed_shared_root();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the tests' shared seed could not be made: %s\n", error.what());
        return 1;
    }
    std::printf("seeded %s\n", testkit::shared_seed_root().c_str());
    return 0;
}

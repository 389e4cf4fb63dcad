/*
 * Checks two small services: a log capture that holds lines of different levels while it is in
 * scope, and a random source that repeats its sequence when seeded again.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Log.h"
#include "platform/engine/Random.h"

namespace {

TEST(Log, CaptureSeesEveryLevelEvenBelowTheMinimum) {
    base::LogCapture capture;
    base::log_debug("quiet line");
    base::log_error("loud line");
    EXPECT_TRUE(capture.contains(base::LogLevel::debug, "quiet"));
    EXPECT_TRUE(capture.contains(base::LogLevel::error, "loud"));
    EXPECT_FALSE(capture.contains(base::LogLevel::error, "quiet"));
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    engine::seed_random(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(engine::random_int(3, 8));
    engine::seed_random(42);
    // Being sorted, the set has the lowest draw first and the highest last; 50 draws over 3 to 7
    // must reach both ends.
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        int v = engine::random_int(3, 8);
        EXPECT_EQ(v, first[i]);
        seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), 3);
    EXPECT_EQ(*seen.rbegin(), 7);  // max is excluded
    // An empty range, min equal to max, gives min back.
    EXPECT_EQ(engine::random_int(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float f = engine::random_float(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

}  // namespace

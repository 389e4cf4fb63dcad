#include "clips/StableOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

namespace {

// Highest first, ties in position order, as a plain stable comparison sort gives it.
std::vector<std::size_t> reference(const std::vector<std::int64_t>& keys) {
    std::vector<std::size_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
    return positions;
}

TEST(StableOrder, HighestFirstWithTiesInOrderForEverySizeAndKeyRange) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(descending_positions({}).empty());
    EXPECT_EQ(descending_positions({lowest, -1, 0, highest, -1, lowest}),
              (std::vector<std::size_t>{3, 2, 1, 4, 0, 5}));

    std::mt19937_64 generator(2024);
    // Keys as the catalogue makes them (dates, lengths, indexes; many ties), small ranges with
    // negatives, and the whole 64-bit range; sizes on both sides of the switch to radix passes.
    const std::vector<std::function<std::int64_t()>> draws = {
        [&] {
            return 20200000000000LL + static_cast<std::int64_t>(generator() % 5) * 10000000000LL +
                   static_cast<std::int64_t>(generator() % 12) * 100000000LL +
                   static_cast<std::int64_t>(generator() % 3) * 20000;
        },
        [&] { return static_cast<std::int64_t>(generator() % 7) - 3; },
        [&] { return static_cast<std::int64_t>(generator()); },
    };
    for (const std::size_t size : {1u, 2u, 63u, 64u, 65u, 1000u, 20000u}) {
        for (const auto& draw : draws) {
            std::vector<std::int64_t> keys(size);
            for (auto& key : keys)
                key = draw();
            ASSERT_EQ(descending_positions(keys), reference(keys)) << size;
        }
        const std::vector<std::int64_t> same(size, 42);
        ASSERT_EQ(descending_positions(same), reference(same));
    }
}

}  // namespace

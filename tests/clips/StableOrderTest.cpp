#include "clips/StableOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

namespace {

// Highest first, ties in position order, as a plain stable comparison sort gives it.
template <typename Key>
std::vector<std::size_t> reference(const std::vector<Key>& keys) {
    std::vector<std::size_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
    return positions;
}

TEST(StableOrder, HighestFirstWithTiesInOrderForEverySizeAndKeyRange) {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(descending_positions(std::vector<std::int64_t>{}).empty());
    EXPECT_EQ(descending_positions({kLowest, -1, 0, kHighest, -1, kLowest}),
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

TEST(StableOrder, TuplesOrderFieldByFieldOverTheWholeRangeOfEachField) {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(descending_positions(std::vector<TupleKey>{}).empty());
    EXPECT_EQ(descending_positions(std::vector<TupleKey>{{0, kHighest, kHighest},
                                                         {1, kLowest, kLowest},
                                                         {0, kHighest, -1},
                                                         {1, kLowest, kLowest}}),
              (std::vector<std::size_t>{1, 3, 0, 2}));
    // One field spread over all 64 bits, the others alike throughout.
    EXPECT_EQ(descending_positions(std::vector<TupleKey>{
                  {5, kLowest, 7}, {5, kHighest, 7}, {5, 0, 7}, {5, kHighest, 7}}),
              (std::vector<std::size_t>{1, 3, 2, 0}));

    std::mt19937_64 generator(15);
    // Catalogue-like tuples (few dates, short names, small indexes: many ties) and tuples whose
    // fields vary in their high bits only or over the whole range.
    const std::vector<std::function<TupleKey()>> draws = {
        [&] {
            return TupleKey{20240101 + static_cast<std::int64_t>(generator() % 4),
                            static_cast<std::int64_t>(generator() % 60),
                            static_cast<std::int64_t>(generator() % 300) - 20};
        },
        [&] {
            return TupleKey{static_cast<std::int64_t>(generator() % 3) << 60,
                            static_cast<std::int64_t>(generator() % 3) - 1,
                            static_cast<std::int64_t>(generator() % 2) << 40};
        },
        [&] {
            return TupleKey{static_cast<std::int64_t>(generator()),
                            static_cast<std::int64_t>(generator()),
                            static_cast<std::int64_t>(generator())};
        },
    };
    for (const std::size_t size : {1u, 2u, 63u, 64u, 65u, 1000u, 20000u}) {
        for (const auto& draw : draws) {
            std::vector<TupleKey> keys(size);
            for (auto& key : keys)
                key = draw();
            ASSERT_EQ(descending_positions(keys), reference(keys)) << size;
        }
    }
}

}  // namespace

#include "clips/StableOrder.h"

#include <algorithm>
#include <array>

namespace {

// Below this many keys a comparison sort is quicker than the radix passes' fixed costs.
constexpr std::size_t radix_from = 64;
constexpr int digit_bits = 8;
constexpr std::size_t digits = 64 / digit_bits;
constexpr std::size_t buckets = std::size_t{1} << digit_bits;

struct Item {
    std::uint64_t rank;  // ascending rank: the highest key has the lowest
    std::size_t position;
};

std::size_t digit(std::uint64_t rank, std::size_t d) {
    return static_cast<std::size_t>(rank >> (d * digit_bits)) & (buckets - 1);
}

// Least significant digit first: each pass keeps the order of equal digits, so the whole is
// stable. A digit that every key shares moves nothing and is skipped.
void radix_sort(std::vector<Item>& items) {
    std::array<std::array<std::size_t, buckets>, digits> counts{};
    for (const Item& item : items)
        for (std::size_t d = 0; d < digits; ++d)
            ++counts[d][digit(item.rank, d)];
    std::vector<Item> spare(items.size());
    for (std::size_t d = 0; d < digits; ++d) {
        if (counts[d][digit(items.front().rank, d)] == items.size()) continue;
        std::array<std::size_t, buckets> next{};
        for (std::size_t b = 1; b < buckets; ++b)
            next[b] = next[b - 1] + counts[d][b - 1];
        for (const Item& item : items)
            spare[next[digit(item.rank, d)]++] = item;
        items.swap(spare);
    }
}

}  // namespace

std::vector<std::size_t> descending_positions(const std::vector<std::int64_t>& keys) {
    std::vector<Item> items;
    items.reserve(keys.size());
    // Flipping the sign bit orders signed keys as unsigned ones; inverting makes highest first.
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({~(static_cast<std::uint64_t>(keys[i]) ^ sign), i});
    if (items.size() < radix_from)
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.rank < b.rank; });
    else
        radix_sort(items);
    std::vector<std::size_t> positions;
    positions.reserve(items.size());
    for (const Item& item : items)
        positions.push_back(item.position);
    return positions;
}

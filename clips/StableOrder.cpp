#include "clips/StableOrder.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Below this many keys a comparison sort is quicker than the radix passes' fixed costs.
constexpr std::size_t kRadixFrom = 64;
constexpr int kDigitBits = 8;
constexpr std::size_t kDigitsPerWord = 64 / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

// A key as unsigned words, most significant first, ranked ascending: the highest key has the
// lowest rank.
template <std::size_t Words>
struct Item {
    std::array<std::uint64_t, Words> rank;
    std::size_t position;
};

// Flipping the sign bit orders a signed field as an unsigned one; inverting makes highest first.
std::uint64_t rank_of(std::int64_t field) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return ~(static_cast<std::uint64_t>(field) ^ kSign);
}

// Digit d counts from the least significant digit of the last word.
template <std::size_t Words>
std::size_t digit(const std::array<std::uint64_t, Words>& rank, std::size_t d) {
    const std::uint64_t word = rank[Words - 1 - d / kDigitsPerWord];
    return static_cast<std::size_t>(word >> (d % kDigitsPerWord * kDigitBits)) & (kBuckets - 1);
}

// Least significant digit first: each pass keeps the order of equal digits, so the whole is
// stable. Only the digits in which some keys differ are counted and passed over.
template <std::size_t Words>
void radix_sort(std::vector<Item<Words>>& items) {
    std::array<std::uint64_t, Words> differ{};
    for (const Item<Words>& item : items)
        for (std::size_t w = 0; w < Words; ++w)
            differ[w] |= item.rank[w] ^ items.front().rank[w];
    std::vector<std::size_t> varying;
    for (std::size_t d = 0; d < Words * kDigitsPerWord; ++d)
        if (digit(differ, d) != 0) varying.push_back(d);

    std::vector<std::array<std::size_t, kBuckets>> counts(varying.size());
    for (const Item<Words>& item : items)
        for (std::size_t v = 0; v < varying.size(); ++v)
            ++counts[v][digit(item.rank, varying[v])];
    std::vector<Item<Words>> spare(items.size());
    for (std::size_t v = 0; v < varying.size(); ++v) {
        std::array<std::size_t, kBuckets> next{};
        for (std::size_t b = 1; b < kBuckets; ++b)
            next[b] = next[b - 1] + counts[v][b - 1];
        const std::size_t d = varying[v];
        for (const Item<Words>& item : items)
            spare[next[digit(item.rank, d)]++] = item;
        items.swap(spare);
    }
}

template <std::size_t Words>
std::vector<std::size_t> sorted_positions(std::vector<Item<Words>>& items) {
    if (items.size() < kRadixFrom)
        std::stable_sort(
            items.begin(), items.end(),
            [](const Item<Words>& a, const Item<Words>& b) { return a.rank < b.rank; });
    else
        radix_sort(items);
    std::vector<std::size_t> positions;
    positions.reserve(items.size());
    for (const Item<Words>& item : items)
        positions.push_back(item.position);
    return positions;
}

}  // namespace

std::vector<std::size_t> descending_positions(const std::vector<std::int64_t>& keys) {
    std::vector<Item<1>> items;
    items.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({{rank_of(keys[i])}, i});
    return sorted_positions(items);
}

std::vector<std::size_t> descending_positions(const std::vector<TupleKey>& keys) {
    constexpr std::size_t kFields = std::tuple_size_v<TupleKey>;
    std::array<std::uint64_t, kFields> lowest, highest;
    lowest.fill(~std::uint64_t{0});
    highest.fill(0);
    for (const TupleKey& key : keys)
        for (std::size_t f = 0; f < kFields; ++f) {
            lowest[f] = std::min(lowest[f], rank_of(key[f]));
            highest[f] = std::max(highest[f], rank_of(key[f]));
        }
    // When the fields' spreads fit in 64 bits together (as in any real catalogue), each field's
    // rank less its lowest is packed into one number, which sorts in fewer and smaller passes.
    std::array<int, kFields> widths{};
    int total = 0;
    for (std::size_t f = 0; f < kFields && !keys.empty(); ++f)
        total += widths[f] = static_cast<int>(std::bit_width(highest[f] - lowest[f]));
    if (total <= 64) {
        std::vector<Item<1>> items;
        items.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::uint64_t packed = 0;
            for (std::size_t f = 0; f < kFields; ++f) {
                const std::uint64_t offset = rank_of(keys[i][f]) - lowest[f];
                packed = widths[f] == 0    ? packed
                         : widths[f] == 64 ? offset
                                           : packed << widths[f] | offset;
            }
            items.push_back({{packed}, i});
        }
        return sorted_positions(items);
    }
    std::vector<Item<kFields>> items;
    items.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({{rank_of(keys[i][0]), rank_of(keys[i][1]), rank_of(keys[i][2])}, i});
    return sorted_positions(items);
}

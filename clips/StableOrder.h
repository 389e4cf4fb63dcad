#pragma once
// Orders clip records by a key, highest first, equal keys in their given order. A key is one
// signed 64-bit number or a tuple of them (the first field the most significant), so a key whose
// fields would spill into one another as one number still orders field by field. `key_of` is
// called once per record, in order, before sorting (it may write a score into the record), so
// large catalogues sort without chasing every record on each comparison.
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"

// Three fields, the first the most significant (the row and full-list orders: upload date,
// series-name length, series index).
using TupleKey = std::array<std::int64_t, 3>;

// Positions of `keys` from the highest key to the lowest, equal keys in position order.
std::vector<std::size_t> descending_positions(const std::vector<std::int64_t>& keys);
std::vector<std::size_t> descending_positions(const std::vector<TupleKey>& keys);

template <typename KeyOf>
vesk_DownloadDB_process::Records stable_order_descending(
    const vesk_DownloadDB_process::Records& records, KeyOf key_of) {
    // A tuple, or any other key as one 64-bit number.
    using Returned = std::decay_t<std::invoke_result_t<KeyOf&, vesk_ListDataSet&>>;
    using Key = std::conditional_t<std::is_same_v<Returned, TupleKey>, TupleKey, std::int64_t>;
    std::vector<Key> keys;
    keys.reserve(records.size());
    // Records are visited in list order but may lie far apart: ask for them a little ahead.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + kAhead < records.size()) __builtin_prefetch(records[i + kAhead].get());
        keys.push_back(key_of(*records[i]));
    }
    vesk_DownloadDB_process::Records result;
    result.reserve(records.size());
    for (const std::size_t position : descending_positions(keys))
        result.push_back(records[position]);
    return result;
}

#pragma once
// Orders clip records by a 64-bit key, highest first, equal keys in their given order. `key_of`
// is called once per record, in order, before sorting (it may write the key into the record), so
// large catalogues sort without chasing every record on each comparison.
#include <cstdint>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"

// Positions of `keys` from the highest key to the lowest, equal keys in position order.
std::vector<std::size_t> descending_positions(const std::vector<std::int64_t>& keys);

template <typename KeyOf>
vesk_DownloadDB_process::Records stable_order_descending(
    const vesk_DownloadDB_process::Records& records, KeyOf key_of) {
    std::vector<std::int64_t> keys;
    keys.reserve(records.size());
    // Records are visited in list order but may lie far apart: ask for them a little ahead.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + ahead < records.size()) __builtin_prefetch(records[i + ahead].get());
        keys.push_back(key_of(*records[i]));
    }
    vesk_DownloadDB_process::Records result;
    result.reserve(records.size());
    for (const std::size_t position : descending_positions(keys))
        result.push_back(records[position]);
    return result;
}

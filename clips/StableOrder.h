#pragma once
// Orders clip records by a 64-bit key, highest first, equal keys in their given order. `key_of`
// is called once per record, in order, before sorting (it may write the key into the record), so
// large catalogues sort without chasing every record on each comparison.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"

template <typename KeyOf>
vesk_DownloadDB_process::Records stable_order_descending(
    const vesk_DownloadDB_process::Records& records, KeyOf key_of) {
    std::vector<std::pair<std::int64_t, std::size_t>> keys;
    keys.reserve(records.size());
    // Records are visited in list order but may lie far apart: ask for them a little ahead.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + ahead < records.size()) __builtin_prefetch(records[i + ahead].get());
        keys.emplace_back(key_of(*records[i]), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    vesk_DownloadDB_process::Records result;
    result.reserve(records.size());
    for (const auto& [key, index] : keys)
        result.push_back(records[index]);
    return result;
}

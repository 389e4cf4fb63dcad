#pragma once
// The date, series-name and series-index key of a clip record (vesk_ListDataSet::ordering_score)
// from the name's length in characters, which callers that weigh the length again count once.
#include <cstdint>

#include "clips/vesk_ListDataSet.h"

inline std::int64_t ordering_score_of(const vesk_ListDataSet& record, std::int64_t name_length) {
    const auto date = record.uploadTime.calendar_date();
    return date.year * 10000000000LL + date.month * 100000000LL + date.day * 1000000LL +
           name_length * 10000 + static_cast<std::int64_t>(record.zhongwen_mingzi_index) * 100;
}

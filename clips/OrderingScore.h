#pragma once
// The date, series-name and series-index score of a clip record (vesk_ListDataSet::ordering_score)
// from the upload date's fields and the name's length in characters, which callers that weigh the
// length again count once. As one number the fields spill into one another for long names and
// high indexes, so orders that must follow the fields compare them as a tuple (StableOrder.h).
#include <cstdint>

#include "platform/base/DateTime.h"

inline std::int64_t ordering_score_of(const base::DateTime::CalendarDate& date,
                                      std::int64_t name_length, std::int32_t index) {
    return date.year * 10000000000LL + date.month * 100000000LL + date.day * 1000000LL +
           name_length * 10000 + static_cast<std::int64_t>(index) * 100;
}

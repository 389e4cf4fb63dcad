#pragma once
// Unix-time conversions: whole seconds since 1970-01-01 00:00:00, fractions cut toward zero.
#include <cstdint>

#include "platform/base/DateTime.h"

class DateTime_control {
  public:
    // The current UTC time.
    static std::int64_t now_dateTime_to_timeStamp();
    // `date` as its fields stand, with no time-zone conversion.
    static std::int64_t dateTime_to_timeStamp(const base::DateTime& date);
};

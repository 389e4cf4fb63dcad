#include "core/DateTime_control.h"

std::int64_t DateTime_control::now_dateTime_to_timeStamp() {
    return dateTime_to_timeStamp(base::DateTime::now_utc());
}

std::int64_t DateTime_control::dateTime_to_timeStamp(const base::DateTime& date) {
    // Integer division truncates toward zero, as the fraction must be cut.
    return date.unix_microseconds() / 1000000;
}

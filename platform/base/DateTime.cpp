/*
 * Turns calendar fields into one signed count of microseconds from 1970-01-01 and back again.
 * Fields are checked in from_fields and raw counts in from_unix_microseconds, so the accessors
 * split the count without testing it. They rely on floor division, because a count before 1970 is
 * negative and plain C++ division would round it toward zero, into the wrong day. Both clock
 * readers try one shared fixed value first and ask the system when it is empty.
 */
#include "platform/base/DateTime.h"

#include <algorithm>
#include <ctime>

namespace base {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

std::optional<DateTime>& fixed_now() {
    static std::optional<DateTime> value;
    return value;
}

// Days from 1970-01-01 to the given proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its end, so January and February
    // belong to the year before. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of days_from_civil, through the same 400-year eras of 146097 days. Day 0 gives era
// 4, doe 135080, yoe 369, doy 306 and mp 10, which is January, so the year goes up by one to 1970.
Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

bool is_leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table; from_fields checks the month before it calls this.
int days_in_month(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

// Rounds down where C++ rounds toward zero: with b = 12, a = -1 gives -1, not 0, and floor_mod
// then gives 11. For a positive b the remainder is thus never negative.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
    return a - floor_div(a, b) * b;
}

// A leap second may arrive as tm_sec 60, which from_fields would refuse, so it is read as 59.
DateTime from_tm(const std::tm& t, std::int64_t micro) {
    // A broken-down time from the C library always names a valid instant.
    return *DateTime::from_fields(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                                  t.tm_sec > 59 ? 59 : t.tm_sec, static_cast<int>(micro));
}

// The system clock broken down by `convert` (localtime_r or gmtime_r).
DateTime system_now(std::tm* (*convert)(const std::time_t*, std::tm*)) {
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Flooring keeps the leftover microseconds in 0..999999 even on a clock set before 1970.
    const auto seconds = static_cast<std::time_t>(floor_div(since, kMicrosPerSecond));
    std::tm t{};
    convert(&seconds, &t);
    return from_tm(t, floor_mod(since, kMicrosPerSecond));
}

}  // namespace

std::optional<DateTime> DateTime::from_fields(int year, int month, int day, int hour, int minute,
                                              int second, int microsecond) {
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (microsecond < 0 || microsecond >= kMicrosPerSecond) return std::nullopt;
    const std::int64_t days =
        days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * kMicrosPerSecond + microsecond);
}

std::optional<DateTime> DateTime::from_yyyymmdd_prefix(std::string_view text) {
    constexpr std::size_t kDigitsNeeded = 8;
    if (text.size() < kDigitsNeeded) return std::nullopt;
    int digits[kDigitsNeeded];
    for (std::size_t i = 0; i < kDigitsNeeded; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        digits[i] = text[i] - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    return from_fields(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

std::optional<DateTime> DateTime::from_unix_microseconds(std::int64_t microseconds) {
    const std::int64_t lowest = DateTime().micros_;
    const std::int64_t highest =
        days_from_civil(kMaxYear + 1, 1, 1) * kMicrosPerDay - 1;  // 9999-12-31 23:59:59.999999
    if (microseconds < lowest || microseconds > highest) return std::nullopt;
    return DateTime(microseconds);
}

DateTime DateTime::now_local() {
    return fixed_now() ? *fixed_now() : system_now(localtime_r);
}

DateTime DateTime::now_utc() {
    return fixed_now() ? *fixed_now() : system_now(gmtime_r);
}

void DateTime::set_fixed_now_for_tests(std::optional<DateTime> now) {
    fixed_now() = now;
}

DateTime::CalendarDate DateTime::calendar_date() const {
    const Civil c = civil_from_days(floor_div(micros_, kMicrosPerDay));
    return {static_cast<int>(c.year), static_cast<int>(c.month), static_cast<int>(c.day)};
}

// One microsecond before 1970 is count -1: its remainder within the day is 86399999999, which
// gives hour 23.
int DateTime::hour() const {
    return static_cast<int>(floor_mod(micros_, kMicrosPerDay) / (3600 * kMicrosPerSecond));
}

int DateTime::minute() const {
    return static_cast<int>(floor_mod(micros_, 3600 * kMicrosPerSecond) / (60 * kMicrosPerSecond));
}

int DateTime::second() const {
    return static_cast<int>(floor_mod(micros_, 60 * kMicrosPerSecond) / kMicrosPerSecond);
}

int DateTime::microsecond() const {
    return static_cast<int>(floor_mod(micros_, kMicrosPerSecond));
}

// Count -1 goes down to -86400000000, midnight of 1969-12-31. The result stays in range because
// the earliest valid instant is itself a midnight.
DateTime DateTime::date() const {
    return DateTime(floor_div(micros_, kMicrosPerDay) * kMicrosPerDay);
}

std::optional<DateTime> DateTime::plus(std::chrono::microseconds delta) const {
    const std::int64_t d = delta.count();
    // Both bounds lie far inside the 64-bit range, so a delta beyond them cannot be in range.
    constexpr std::int64_t kSpan = 10000LL * 366 * kMicrosPerDay;
    // Tested before adding, so that micros_ + d cannot overflow; the exact year check follows in
    // from_unix_microseconds.
    if (d > kSpan || d < -kSpan) return std::nullopt;
    return from_unix_microseconds(micros_ + d);
}

std::optional<DateTime> DateTime::plus_months(int months) const {
    const CalendarDate d = calendar_date();
    // Months are counted from year 0, so carrying into another year is plain division. 2023-03-31
    // less one month is 24276 + 2 - 1 = 24277, which splits into year 2023 and month 2, and the
    // day is cut to 28.
    const std::int64_t index = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
    const std::int64_t year = floor_div(index, 12);
    if (year < kMinYear || year > kMaxYear) return std::nullopt;
    const int month = static_cast<int>(floor_mod(index, 12)) + 1;
    const int day = std::min(d.day, days_in_month(static_cast<int>(year), month));
    return from_fields(static_cast<int>(year), month, day, hour(), minute(), second(),
                       microsecond());
}

}  // namespace base

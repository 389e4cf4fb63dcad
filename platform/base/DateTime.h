#pragma once
// A calendar date and time of day, as its fields stand: no time zone is attached, so a value read
// from "now_local" and one read from a file compare field by field. Years 1 to 9999, microsecond
// resolution. Tests can fix the wall clock so that "today" is the same on every run.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

class DateTime {
  public:
    // 0001-01-01 00:00:00.
    DateTime() = default;

    // Nothing when a field is out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> from_fields(int year, int month, int day, int hour = 0,
                                               int minute = 0, int second = 0, int microsecond = 0);
    // The day named by the first eight characters read as "yyyyMMdd", at midnight; nothing when
    // the text is shorter, one of the eight is no digit or the day does not exist. Characters
    // after the eighth are ignored.
    static std::optional<DateTime> from_yyyymmdd_prefix(std::string_view text);
    // Fields as they stand counted from 1970-01-01 00:00:00; nothing outside years 1..9999.
    static std::optional<DateTime> from_unix_microseconds(std::int64_t microseconds);

    // The wall clock in the machine's local zone and in UTC (or the fixed test value).
    static DateTime now_local();
    static DateTime now_utc();
    // While set, now_local and now_utc both return this value.
    static void set_fixed_now_for_tests(std::optional<DateTime> now);

    struct CalendarDate {
        int year;
        int month;
        int day;
    };
    // Year, month and day at once (each of the single accessors computes all three).
    CalendarDate calendar_date() const;
    int year() const { return calendar_date().year; }
    int month() const { return calendar_date().month; }
    int day() const { return calendar_date().day; }
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // The same day at midnight.
    DateTime date() const;
    // Microseconds from 1970-01-01 00:00:00 to the fields as they stand (negative before).
    std::int64_t unix_microseconds() const { return micros_; }
    // Nothing when the result would leave years 1..9999.
    std::optional<DateTime> plus(std::chrono::microseconds delta) const;
    // The same time of day `months` calendar months later (earlier when negative), the day cut to
    // the length of the month it lands in (31 March less one month is the last of February).
    // Nothing when the result would leave years 1..9999.
    std::optional<DateTime> plus_months(int months) const;

    friend std::chrono::microseconds operator-(const DateTime& a, const DateTime& b) {
        return std::chrono::microseconds(a.micros_ - b.micros_);
    }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

  private:
    explicit DateTime(std::int64_t micros) : micros_(micros) {}
    // Default: 0001-01-01 00:00:00, which is 62135596800 s before 1970.
    std::int64_t micros_ = -62135596800LL * 1000000LL;
};

}  // namespace base

/*
 * Checks DateTime as a plain calendar value: which fields it accepts, its count of microseconds
 * from 1970, arithmetic, and parsing of an eight-digit day. Results outside the years 1 to 9999
 * come back as an empty optional. The last test replaces the clock for the whole process and has
 * to put it back.
 */
#include "platform/base/DateTime.h"

#include <gtest/gtest.h>

namespace {

using base::DateTime;

TEST(DateTime, FieldsAreCheckedAgainstTheCalendar) {
    // 1900 is divisible by 100 but not by 400 and has no 29 February; 2000 is divisible by 400 and
    // has one. Years run from 1 to 9999, and a leap second, 60, is refused.
    const struct {
        int y, m, d, h, mi, s;
        bool valid;
    } cases[] = {
        {2024, 2, 29, 0, 0, 0, true},     {2023, 2, 29, 0, 0, 0, false},
        {1900, 2, 29, 0, 0, 0, false},    {2000, 2, 29, 0, 0, 0, true},
        {2024, 4, 31, 0, 0, 0, false},    {2024, 13, 1, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, false},     {0, 1, 1, 0, 0, 0, false},
        {9999, 12, 31, 23, 59, 59, true}, {10000, 1, 1, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, false},    {2024, 1, 1, 0, 60, 0, false},
        {2024, 1, 1, 0, 0, 60, false},    {1, 1, 1, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        auto t = DateTime::from_fields(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.has_value(), c.valid) << c.y << "-" << c.m << "-" << c.d;
        if (t) {
            EXPECT_EQ(t->year(), c.y);
            EXPECT_EQ(t->month(), c.m);
            EXPECT_EQ(t->day(), c.d);
            EXPECT_EQ(t->hour(), c.h);
            EXPECT_EQ(t->minute(), c.mi);
            EXPECT_EQ(t->second(), c.s);
        }
    }
}

TEST(DateTime, UnixCountIsTheFieldsAsTheyStand) {
    EXPECT_EQ(DateTime::from_fields(1970, 1, 1)->unix_microseconds(), 0);
    EXPECT_EQ(DateTime::from_fields(2024, 3, 1, 12, 30, 15)->unix_microseconds(),
              1709296215LL * 1000000);
    // Half a second before 1970 is -500000. The way back has to round down to second 59 of the day
    // before and keep 500000 microseconds; rounding toward zero would land in 1970.
    auto before = DateTime::from_fields(1969, 12, 31, 23, 59, 59, 500000);
    EXPECT_EQ(before->unix_microseconds(), -500000);
    auto back = DateTime::from_unix_microseconds(before->unix_microseconds());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *before);
    EXPECT_EQ(back->microsecond(), 500000);
    EXPECT_EQ(DateTime().year(), 1);
    // The default value is the earliest one, so a single microsecond less has no result.
    EXPECT_FALSE(DateTime::from_unix_microseconds(DateTime().unix_microseconds() - 1));
}

TEST(DateTime, DateArithmeticAndOrder) {
    auto t = *DateTime::from_fields(2024, 12, 31, 23, 0, 0);
    EXPECT_EQ(t.date(), *DateTime::from_fields(2024, 12, 31));
    auto next = t.plus(std::chrono::hours(2));
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, *DateTime::from_fields(2025, 1, 1, 1, 0, 0));
    EXPECT_LT(t, *next);
    EXPECT_EQ(*next - t, std::chrono::hours(2));
    EXPECT_FALSE(DateTime::from_fields(9999, 12, 31)->plus(std::chrono::hours(24)));
    // INT64_MAX microseconds are about 292,000 years. Added to the positive count of a 2024 date,
    // the sum would not fit in 64 bits, so the result must be empty and not wrapped round.
    EXPECT_FALSE(t.plus(std::chrono::microseconds(INT64_MAX)));
}

TEST(DateTime, EightDigitPrefixNamesADay) {
    struct Case {
        const char* text;
        std::optional<DateTime> day;
    };
    // The first eight characters must be digits that name a real day; what follows them is
    // ignored. A leading space shifts the digits and is refused.
    const Case cases[] = {
        {"20190315", DateTime::from_fields(2019, 3, 15)},
        {"20190315 and more", DateTime::from_fields(2019, 3, 15)},
        {"20240229", DateTime::from_fields(2024, 2, 29)},
        {"20230229", std::nullopt},
        {"20190231", std::nullopt},
        {"2019", std::nullopt},
        {"2019031", std::nullopt},
        {"2019-3-15", std::nullopt},
        {" 20190315", std::nullopt},
        {"00000101", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::from_yyyymmdd_prefix(c.text), c.day) << c.text;
}

TEST(DateTime, CalendarMonthsKeepTheTimeAndCutTheDay) {
    const auto t = *DateTime::from_fields(2024, 3, 31, 10, 20, 30);
    // February 2024 has no day 31, so the day is cut to 29. The next line gives 31 January: the
    // cut applies to the target month and does not carry over from months passed on the way.
    EXPECT_EQ(t.plus_months(-1), DateTime::from_fields(2024, 2, 29, 10, 20, 30));
    EXPECT_EQ(t.plus_months(-2), DateTime::from_fields(2024, 1, 31, 10, 20, 30));
    EXPECT_EQ(t.plus_months(-3), DateTime::from_fields(2023, 12, 31, 10, 20, 30));
    EXPECT_EQ(t.plus_months(11), DateTime::from_fields(2025, 2, 28, 10, 20, 30));
    // Two months before February of year 1 is December of year 0, and two after November 9999 is
    // January 10000; both lie outside the range.
    EXPECT_EQ(DateTime::from_fields(1, 2, 1)->plus_months(-2), std::nullopt);
    EXPECT_EQ(DateTime::from_fields(9999, 11, 1)->plus_months(2), std::nullopt);
}

TEST(DateTime, FixedClockForTests) {
    auto fixed = *DateTime::from_fields(2023, 5, 6, 7, 8, 9);
    DateTime::set_fixed_now_for_tests(fixed);
    EXPECT_EQ(DateTime::now_local(), fixed);
    EXPECT_EQ(DateTime::now_utc(), fixed);
    // The fixed time is static and would stay in force for later tests in this process, so it is
    // cleared here; the line below then reads the real clock.
    DateTime::set_fixed_now_for_tests(std::nullopt);
    EXPECT_GE(DateTime::now_utc().year(), 2024);
}

}  // namespace

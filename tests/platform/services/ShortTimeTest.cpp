// The short time format: a locale's time pattern without its seconds, and the time of day
// written with it.
#include <gtest/gtest.h>

#include "platform/services/ShortTime.h"

namespace {

TEST(ShortTime, PatternsLoseTheirSeconds) {
    struct Case {
        const char* time_format;  // the locale's T_FMT
        const char* am_pm;        // its T_FMT_AMPM
        const char* expected;
    };
    const Case cases[] = {
        {"%H:%M:%S", "%I:%M:%S %p", "%H:%M"},                  // C
        {"%r", "%I:%M:%S %p", "%I:%M %p"},                     // en_US
        {"%T", "", "%H:%M"},                                   // de_DE
        {"%H시 %M분 %S초", "%p %I시 %M분 %S초", "%H시 %M분"},  // ko_KR
        {"%H時%M分%S秒", "%p%I時%M分%S秒", "%H時%M分"},        // ja_JP
        {"%H.%M.%S", "", "%H.%M"},
        {"%X", "", "%X"},  // a locale that names itself gets no further
        {"%H:%M", "", "%H:%M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::short_time_pattern(c.time_format, c.am_pm), c.expected)
            << c.time_format;
}

TEST(ShortTime, TimesOfDayInTheCLocale) {
    const auto at = [](int h, int m, int s) {
        return *base::DateTime::from_fields(2024, 5, 17, h, m, s);
    };
    EXPECT_EQ(services::short_time(at(13, 5, 59), "C"), "13:05");
    EXPECT_EQ(services::short_time(at(0, 0, 0), "C"), "00:00");
    EXPECT_EQ(services::short_time(at(9, 30, 1), "xx_NOWHERE.UTF-8"), "09:30")
        << "a locale this machine lacks writes as C";
}

}  // namespace

#pragma once
// The time of day in a locale's short format: the locale's own time format (its strftime
// pattern) without the seconds, as phones show a clock ("13:05", "1:05 PM", "13시 05분"). The
// process locale is the one LC_ALL, LC_TIME and LANG name, as a desktop program reads it; a
// locale this machine does not have is "C" ("%H:%M").
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"

namespace services {

// `time_format` with "%T", "%r" and "%X" written out ("%r" as `am_pm_format`) and the seconds
// field taken out with its separator (":%S", " %S초", "%S秒").
std::string short_time_pattern(std::string_view time_format, std::string_view am_pm_format);

// `time` in the short format of the locale named `locale_name` ("" the process locale's).
std::string short_time(const base::DateTime& time, const std::string& locale_name = "");

}  // namespace services

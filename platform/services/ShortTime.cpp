/*
 * Formats a time of day by taking the locale's own strftime pattern, cutting the seconds out and
 * formatting with what is left. short_time opens the locale and fills the fields;
 * short_time_pattern expands composite conversions first, so that a %S hidden inside %T or %r can
 * be found. hours_and_minutes stands in when no locale can be made or the formatting yields
 * nothing. The locale is an object of its own, so the process-wide locale stays as it is.
 */
#include "platform/services/ShortTime.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <ctime>
#include <memory>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace services {
namespace {

constexpr std::size_t kMaxTimeText = 128;
constexpr std::string_view kSeconds = "%S";
// A locale's pattern never nests deeper than %X -> %r -> fields.
constexpr int kMaxExpansions = 3;

bool is_separator(char c) {
    return c == ':' || c == '.';
}

// "%T", "%r", "%X" written out; `am_pm` is the locale's "%r".
std::string expanded(std::string_view format, std::string_view time_format, std::string_view am_pm,
                     int depth) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone % at the very end has no conversion letter and is copied as it stands.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out.push_back(format[i]);
            continue;
        }
        const char conversion = format[++i];
        // At the depth limit the conversion is copied unexpanded, which ends the recursion even
        // for a `time_format` that contains %X itself.
        if (depth < kMaxExpansions &&
            (conversion == 'T' || conversion == 'r' || conversion == 'X')) {
            const std::string_view inner = conversion == 'T'
                                               ? std::string_view("%H:%M:%S")
                                               : (conversion == 'r' ? am_pm : time_format);
            out += expanded(inner, time_format, am_pm, depth + 1);
        } else {
            out.push_back('%');
            out.push_back(conversion);
        }
    }
    return out;
}

// What newlocale returns must be released with freelocale; the unique_ptr does that on every
// return path of short_time.
struct LocaleDeleter {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

Locale time_locale(const std::string& name) {
    // newlocale gives null for a locale that is not installed. The C locale is tried next, and
    // since that can fail too, short_time still checks for null.
    if (locale_t made = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr)))
        return Locale(made);
    base::log_debug(fmt::format("short time: no locale \"{}\" here; using C", name));
    return Locale(newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr)));
}

std::string hours_and_minutes(const base::DateTime& time) {
    return fmt::format("{:02}:{:02}", time.hour(), time.minute());
}

}  // namespace

std::string short_time_pattern(std::string_view time_format, std::string_view am_pm_format) {
    std::string pattern = expanded(time_format, time_format, am_pm_format, 0);
    const std::size_t at = pattern.find(kSeconds);
    if (at == std::string::npos) return pattern;
    // The seconds' own word ("초", "秒") goes with them, up to a blank or the next field.
    std::size_t end = at + kSeconds.size();
    while (end < pattern.size() && pattern[end] != ' ' && pattern[end] != '%')
        ++end;
    const bool had_word = end > at + kSeconds.size();
    std::size_t begin = at;
    // A colon or dot before the seconds goes with them, a blank only when a word was removed: "%H시
    // %M분 %S초" becomes "%H시 %M분", and "%I:%M:%S %p" becomes "%I:%M %p", keeping the blank before
    // %p.
    if (begin > 0 && (is_separator(pattern[begin - 1]) || (had_word && pattern[begin - 1] == ' ')))
        --begin;
    pattern.erase(begin, end - begin);
    return pattern;
}

std::string short_time(const base::DateTime& time, const std::string& locale_name) {
    const Locale locale = time_locale(locale_name);
    if (!locale) return hours_and_minutes(time);
    const std::string pattern = short_time_pattern(nl_langinfo_l(T_FMT, locale.get()),
                                                   nl_langinfo_l(T_FMT_AMPM, locale.get()));
    std::tm fields{};
    // struct tm counts years from 1900 and months from 0.
    fields.tm_year = time.year() - 1900;
    fields.tm_mon = time.month() - 1;
    fields.tm_mday = time.day();
    fields.tm_hour = time.hour();
    fields.tm_min = time.minute();
    fields.tm_sec = time.second();
    fields.tm_isdst = -1;
    std::array<char, kMaxTimeText> text{};
    const std::size_t n =
        strftime_l(text.data(), text.size(), pattern.c_str(), &fields, locale.get());
    // strftime_l returns 0 when the text does not fit the buffer, whose contents are then
    // unspecified, or when the result is empty.
    if (n == 0) return hours_and_minutes(time);
    return std::string(text.data(), n);
}

}  // namespace services

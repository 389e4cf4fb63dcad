/*
 * Splits an update time into five integer preferences and joins them again; saving and loading
 * build the same names through key_of, so what one writes the other finds. Seconds are not stored,
 * so a loaded time can lie up to a minute before the one saved.
 */
#include "core/Data_updateVersion_manager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

// These suffixes are the stored format: after a change to one, that part of the times already
// saved reads as its default.
constexpr const char* kYearPart = "_updatedTime_year";
constexpr const char* kMonthPart = "_updatedTime_month";
constexpr const char* kDayPart = "_updatedTime_day";
constexpr const char* kHourPart = "_updatedTime_hour";
constexpr const char* kMinutePart = "_updatedTime_min";

std::string key_of(std::string_view content_key, std::string_view part) {
    return std::string(content_key).append(part);
}

}  // namespace

void Data_updateVersion_manager::save_updateTime(std::string_view content_key,
                                                 const base::DateTime& date) const {
    engine::PrefStore& prefs = engine::current().prefs();
    const auto day = date.calendar_date();
    prefs.set_int(key_of(content_key, kYearPart), day.year);
    prefs.set_int(key_of(content_key, kMonthPart), day.month);
    prefs.set_int(key_of(content_key, kDayPart), day.day);
    prefs.set_int(key_of(content_key, kHourPart), date.hour());
    prefs.set_int(key_of(content_key, kMinutePart), date.minute());
}

base::DateTime Data_updateVersion_manager::load_saved_updateTime(
    std::string_view content_key) const {
    const engine::PrefStore& prefs = engine::current().prefs();
    // Each absent part falls back on its own: with only the year 2024 stored, the result is
    // 2024-01-01 00:00.
    const auto stored =
        base::DateTime::from_fields(prefs.get_int(key_of(content_key, kYearPart), kDefaultYear),
                                    prefs.get_int(key_of(content_key, kMonthPart), kDefaultMonth),
                                    prefs.get_int(key_of(content_key, kDayPart), kDefaultDay),
                                    prefs.get_int(key_of(content_key, kHourPart), 0),
                                    prefs.get_int(key_of(content_key, kMinutePart), 0));
    // Fields that form no real date, such as 30 February, give no value; the defaults do form one,
    // so they can be dereferenced.
    return stored.value_or(*base::DateTime::from_fields(kDefaultYear, kDefaultMonth, kDefaultDay));
}

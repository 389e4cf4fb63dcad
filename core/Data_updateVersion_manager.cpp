#include "core/Data_updateVersion_manager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

constexpr const char* year_part = "_updatedTime_year";
constexpr const char* month_part = "_updatedTime_month";
constexpr const char* day_part = "_updatedTime_day";
constexpr const char* hour_part = "_updatedTime_hour";
constexpr const char* minute_part = "_updatedTime_min";

std::string key_of(std::string_view content_key, std::string_view part) {
    std::string key(content_key);
    key += part;
    return key;
}

}  // namespace

void Data_updateVersion_manager::save_updateTime(std::string_view content_key,
                                                 const base::DateTime& date) const {
    engine::PrefStore& prefs = engine::current().prefs();
    const auto day = date.calendar_date();
    prefs.set_int(key_of(content_key, year_part), day.year);
    prefs.set_int(key_of(content_key, month_part), day.month);
    prefs.set_int(key_of(content_key, day_part), day.day);
    prefs.set_int(key_of(content_key, hour_part), date.hour());
    prefs.set_int(key_of(content_key, minute_part), date.minute());
}

base::DateTime Data_updateVersion_manager::load_saved_updateTime(
    std::string_view content_key) const {
    const engine::PrefStore& prefs = engine::current().prefs();
    const auto stored =
        base::DateTime::from_fields(prefs.get_int(key_of(content_key, year_part), kDefaultYear),
                                    prefs.get_int(key_of(content_key, month_part), kDefaultMonth),
                                    prefs.get_int(key_of(content_key, day_part), kDefaultDay),
                                    prefs.get_int(key_of(content_key, hour_part), 0),
                                    prefs.get_int(key_of(content_key, minute_part), 0));
    return stored.value_or(*base::DateTime::from_fields(kDefaultYear, kDefaultMonth, kDefaultDay));
}

#pragma once
// The update time stored for each downloaded advert package: five integer preferences (year,
// month, day, hour, minute) named by the content key and a suffix. The advert list compares it
// with the catalogue's update time to tell whether the package on the phone is up to date.
// Stateless; uses the current engine's preference store.
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"

class Data_updateVersion_manager {
  public:
    // What an absent key reads as; together 1970-01-01 00:00.
    static constexpr int kDefaultYear = 1970;
    static constexpr int kDefaultMonth = 1;
    static constexpr int kDefaultDay = 1;

    void save_updateTime(std::string_view content_key, const base::DateTime& date) const;
    // The stored minute with 0 seconds; 1970-01-01 00:00 when nothing (or no real date) is
    // stored.
    base::DateTime load_saved_updateTime(std::string_view content_key) const;
};

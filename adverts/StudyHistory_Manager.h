#pragma once
// Per-advert study history in the preference store, by content key: whether the advert is in
// the history ("_history"), when it was last studied ("_studied_time", whole Unix seconds UTC,
// "-1" for never) and whether the user deleted its package ("_deleted"). Booleans are the texts
// "TRUE" / "FALSE"; entries are only ever overwritten. Uses the current engine's store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Pelto_Statics.h"

class StudyHistory_Manager {
  public:
    static constexpr std::int64_t kNeverStudied = -1;

    void register_to_history(std::string_view content_key) const;
    void save_studied_time_as_now(std::string_view content_key) const;
    void unregister_to_history(std::string_view content_key) const;
    void delete_studied_time(std::string_view content_key) const;
    void register_to_deleted(std::string_view content_key) const;
    void unregister_to_deleted(std::string_view content_key) const;
    bool is_this_history_registerd(std::string_view content_key) const;
    bool is_this_deleted_registerd(std::string_view content_key) const;
    // -1 when absent or not a whole number.
    std::int64_t get_studied_time_timeStamp(std::string_view content_key) const;
    // Latest study first, equal times in the given order, never-studied last; in place.
    std::vector<Pelto_Statics::Record>& reorder_by_studiedTime(
        std::vector<Pelto_Statics::Record>& records) const;
};

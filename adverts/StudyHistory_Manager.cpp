/*
 * Keeps three preference entries per content key and sorts records by the study time among them.
 * Registering and unregistering write the history flag and the time together, while the deleted
 * flag changes on its own. Readers supply a default for absent entries, so an advert never touched
 * reads as not in the history, not deleted and never studied.
 */
#include "adverts/StudyHistory_Manager.h"

#include <algorithm>

#include "core/DateTime_control.h"
#include "core/ListDataSet.h"
#include "platform/base/Numbers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

constexpr const char* kHistoryPart = "_history";
constexpr const char* kStudiedTimePart = "_studied_time";
constexpr const char* kDeletedPart = "_deleted";
constexpr const char* kTrue = "TRUE";
constexpr const char* kFalse = "FALSE";

// The key is the content key followed by the part: "shudian" with "_history" gives
// "shudian_history".
std::string key_of(std::string_view content_key, std::string_view part) {
    return std::string(content_key).append(part);
}

engine::PrefStore& prefs() {
    return engine::current().prefs();
}

}  // namespace

void StudyHistory_Manager::register_to_history(std::string_view content_key) const {
    prefs().set_string(key_of(content_key, kHistoryPart), kTrue);
    save_studied_time_as_now(content_key);
}

void StudyHistory_Manager::save_studied_time_as_now(std::string_view content_key) const {
    prefs().set_string(key_of(content_key, kStudiedTimePart),
                       std::to_string(DateTime_control::now_dateTime_to_timeStamp()));
}

void StudyHistory_Manager::unregister_to_history(std::string_view content_key) const {
    prefs().set_string(key_of(content_key, kHistoryPart), kFalse);
    // The time is reset along with the flag, so a removed advert also sorts among the
    // never-studied ones.
    delete_studied_time(content_key);
}

void StudyHistory_Manager::delete_studied_time(std::string_view content_key) const {
    prefs().set_string(key_of(content_key, kStudiedTimePart), std::to_string(kNeverStudied));
}

void StudyHistory_Manager::register_to_deleted(std::string_view content_key) const {
    prefs().set_string(key_of(content_key, kDeletedPart), kTrue);
}

void StudyHistory_Manager::unregister_to_deleted(std::string_view content_key) const {
    prefs().set_string(key_of(content_key, kDeletedPart), kFalse);
}

bool StudyHistory_Manager::is_this_history_registerd(std::string_view content_key) const {
    // Only the exact text "TRUE" counts; any other stored text reads as false.
    return prefs().get_string(key_of(content_key, kHistoryPart), kFalse) == kTrue;
}

bool StudyHistory_Manager::is_this_deleted_registerd(std::string_view content_key) const {
    return prefs().get_string(key_of(content_key, kDeletedPart), kFalse) == kTrue;
}

std::int64_t StudyHistory_Manager::get_studied_time_timeStamp(std::string_view content_key) const {
    const std::string stored =
        prefs().get_string(key_of(content_key, kStudiedTimePart), std::to_string(kNeverStudied));
    return base::parse_int64(stored).value_or(kNeverStudied);
}

std::vector<Pelto_Statics::Record>& StudyHistory_Manager::reorder_by_studiedTime(
    std::vector<Pelto_Statics::Record>& records) const {
    // Each time is read once here, not again in every comparison. std::move is only a cast, and
    // the record moves when the pair is built, after its key has been used. A null record counts
    // as never studied.
    std::vector<std::pair<std::int64_t, Pelto_Statics::Record>> timed;
    timed.reserve(records.size());
    for (auto& record : records)
        timed.emplace_back(
            record ? get_studied_time_timeStamp(record->common_fileName) : kNeverStudied,
            std::move(record));
    // Times 100, -1, 300, 100 come out as 300, 100, 100, -1, with the two equal ones in their
    // original order.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < timed.size(); ++i)
        records[i] = std::move(timed[i].second);
    return records;
}

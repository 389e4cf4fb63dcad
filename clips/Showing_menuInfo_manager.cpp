/*
 * Fetches the category menu text, turns it into graded entries and keeps them in
 * vesk_Statics::edited_menu_info_list. IEnum_get_menuList stores what read_menu accepts, and
 * re_scoring_menuList_by_uploadDATE later changes those same entries in place, so it has an effect
 * only once a list is stored. Both paths sort through ordered.
 */
#include "clips/Showing_menuInfo_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "clips/Related_vdo_manager.h"
#include "clips/vesk_ListDataSet.h"
#include "core/AntiCache.h"
#include "core/ObjectHelper2.h"
#include "core/String_works.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fallback is for records only. Fields are split without it, so a record lacking "#" is
// dropped.
std::vector<std::string> split_or_whole(std::string_view text, std::string_view separator) {
    if (auto pieces = String_works::get_divided_strs(text, separator)) return *pieces;
    return {std::string(base::trim(text))};
}

void log_entries(const Showing_menuInfo_manager::Entries& entries) {
    for (const auto& entry : entries)
        base::log_debug(fmt::format("menu entry {}: grade {}", entry->code, entry->grade));
}

}  // namespace

Showing_menuInfo_manager::Entries Showing_menuInfo_manager::read_menu(std::string_view text) {
    // Left in place, the mark would become part of the first record's code, which would then match
    // neither kFixedWeightCode nor a series.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Entries entries;
    for (const std::string& record : split_or_whole(text, kRecordSeparator)) {
        const auto fields = String_works::get_divided_strs(record, kFieldSeparator);
        if (!fields || fields->size() < kFieldCount) {
            base::log_info(fmt::format("menu record skipped, it has fewer than {} fields: \"{}\"",
                                       kFieldCount, record));
            continue;
        }
        const std::string& code = (*fields)[0];
        std::optional<std::int64_t> weight = base::parse_int64(base::trim((*fields)[2]));
        // Stands before the check for a missing weight, so a record with this code is kept even
        // when its weight field is no number.
        if (code == kFixedWeightCode) weight = kFixedWeight;
        if (!weight) {
            base::log_info(
                fmt::format("menu record skipped, its weight is no integer: \"{}\"", record));
            continue;
        }
        // Only the exact text "true" sets the flag; "True" counts as false.
        entries.push_back(std::make_shared<One_edited_menu_infos>(code, (*fields)[1], *weight,
                                                                  (*fields)[3] == kLatestTrue));
    }
    return ordered(std::move(entries));
}

// Works on shared entries, so only the pointers move. None of them may be null, since the
// comparison dereferences both sides.
Showing_menuInfo_manager::Entries Showing_menuInfo_manager::ordered(Entries entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return comes_before(*a, *b); });
    return entries;
}

engine::Routine Showing_menuInfo_manager::IEnum_get_menuList() {
    // Cleared first so that a failure of an earlier fetch is not read as one of this fetch.
    is_error = false;
    const std::string url = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::JP
                                ? std::string()
                                : vesk_Statics::menu_list_url();
    http::Pending reply = http::client(engine()).get(AntiCache::URLAntiCacheRandomizer(url));
    co_await http::wait(reply);
    if (reply.is_error()) {
        base::log_warning(fmt::format("category menu not fetched (status {}): {}", reply.status(),
                                      reply.error()));
        is_error = true;
        reply.reset();
        co_return;
    }
    // The body is copied out before the reply is reset.
    const std::string text = reply.body();
    reply.reset();
    Entries entries = read_menu(text);
    // Not treated as an error: is_error stays false. Storing an empty list when there was none
    // lets later code tell a menu that was read from one never fetched.
    if (entries.empty()) {
        base::log_warning("category menu holds no valid record; the menu in use stays");
        if (!vesk_Statics::edited_menu_info_list) vesk_Statics::edited_menu_info_list = Entries{};
    } else {
        log_entries(entries);
        vesk_Statics::edited_menu_info_list = std::move(entries);
    }
    co_await engine::next_frame();
}

// Gives each entry the upload date of the first clip in its series list, or 0 when the list is
// empty. That relies on the query returning the newest clip first.
void Showing_menuInfo_manager::re_scoring_menuList_by_uploadDATE() {
    auto& stored = vesk_Statics::edited_menu_info_list;
    if (!stored) return;
    Related_vdo_manager queries;
    for (const auto& entry : *stored) {
        const auto newest = queries.get_vdo_sameSeriez(entry->code, true);
        entry->rescore(
            newest.empty() ? 0 : ObjectHelper2::dateTime_to_yyyymmdd(newest.front()->uploadTime));
    }
    log_entries(*stored);
    // The log above still shows the old order with the new grades. Sorting has to follow the whole
    // loop, because it compares entries by grades that must all be updated.
    stored = ordered(std::move(*stored));
}

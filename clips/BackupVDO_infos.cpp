/*
 * Turns the fallback-video text into shared records and answers lookups on them. read_list_into
 * parses into a list of its own and hands it over on success; the two lookups scan a list in order
 * and take an absent one as empty.
 */
#include "clips/BackupVDO_infos.h"

#include <fmt/format.h>

#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

BackupVDO_infos::List BackupVDO_infos::get_info_from_wwwTXT(std::string_view www_text) {
    std::vector<std::string> records;
    if (auto pieces = String_works::get_divided_strs(www_text, kRecordSeparator))
        records = std::move(*pieces);
    else
        records.emplace_back(base::trim(www_text));  // one record, no separator

    // For "a☣u1☠b☣u2☠" the list gets a with u1 and b with u2; the blank piece after the last "☠"
    // is skipped.
    std::vector<std::shared_ptr<BackupVDO_infos>> list;
    list.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // This comes before the field split, since a blank record has no "☣" and would fail the
        // whole text.
        if (base::trim(records[i]).empty()) continue;
        const auto fields = String_works::get_divided_strs(records[i], kFieldSeparator);
        if (!fields) {
            // The number logged counts from 1 and includes skipped blank records.
            base::log_warning(
                fmt::format("fallback-video list: record {} has no \"{}\"; the list is not read",
                            i + 1, kFieldSeparator));
            return std::nullopt;
        }
        auto info = std::make_shared<BackupVDO_infos>();
        info->vdo_symbol = (*fields)[0];
        info->url = (*fields)[1];
        list.push_back(std::move(info));
    }
    return list;
}

bool BackupVDO_infos::read_list_into(std::string_view www_text, List& list) {
    // Parsed apart from `list`, which is replaced once the whole text has been read.
    List read = get_info_from_wwwTXT(www_text);
    if (!read) return false;
    list = std::move(read);
    base::log_debug(fmt::format("fallback-video list: {} records", list->size()));
    return true;
}

std::vector<std::string> BackupVDO_infos::make_arrayList_symbols(const List& bis) {
    std::vector<std::string> symbols;
    if (!bis) return symbols;
    symbols.reserve(bis->size());
    for (const auto& info : *bis)
        if (info) symbols.push_back(info->vdo_symbol);
    return symbols;
}

std::string BackupVDO_infos::get_url_bySymbol(const List& bis, std::string_view symbol) {
    if (!bis) return "";
    for (const auto& info : *bis)
        if (info && info->vdo_symbol == symbol) return info->url;
    return "";
}

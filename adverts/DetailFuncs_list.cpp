#include "adverts/DetailFuncs_list.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/AdvertContentList.h"
#include "core/AdvertListError.h"
#include "core/AntiCache.h"
#include "core/Debug_print.h"
#include "core/SceneNames.h"
#include "platform/base/FileName.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStudyFileExtension = ".wux";

// The regular files directly in `folder`, by name; throws when it cannot be listed.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The key orders as the record's, stable on ties.
template <class KeyOf>
void stable_order_descending(DetailFuncs_list::Records& records, KeyOf key_of) {
    std::vector<std::pair<std::int64_t, DetailFuncs_list::Record>> keyed;
    keyed.reserve(records.size());
    // A missing record sorts last.
    for (auto& record : records)
        keyed.emplace_back(record ? key_of(*record) : std::numeric_limits<std::int64_t>::min(),
                           std::move(record));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        records[i] = std::move(keyed[i].second);
}

}  // namespace

DetailFuncs_list::DetailFuncs_list() {
    expose("delete_all_onHistory", &DetailFuncs_list::delete_all_onHistory);
    expose_routine("IEnum_get_contentList_viaServer",
                   &DetailFuncs_list::IEnum_get_contentList_viaServer);
}

// ---- orders and filters ----------------------------------------------------------------------

DetailFuncs_list::Records& DetailFuncs_list::reorder_by_time_and_level(Records& records,
                                                                       bool dont_care_time) const {
    for (const Record& record : records)
        if (record) record->get_ordering_score(false);
    if (dont_care_time)
        stable_order_descending(
            records, [](const ListDataSet& r) -> std::int64_t { return r.score_by_tavi; });
    else
        stable_order_descending(records, [](const ListDataSet& r) { return r.ordering_score; });
    return records;
}

DetailFuncs_list::Records DetailFuncs_list::get_list_byLevel(const Records& records,
                                                             ListDataSet::Level level) const {
    Records found;
    for (const Record& record : records)
        if (record && record->level == level) found.push_back(record);
    base::log_debug(fmt::format("{}!!!", found.size()));
    return found;
}

DetailFuncs_list::Records DetailFuncs_list::get_new_listOnly(const Records& records) const {
    const base::DateTime now = base::DateTime::now_local();
    const base::DateTime since =
        now.plus(-std::chrono::hours(24) * Pelto_Statics::new_gap_days).value_or(base::DateTime());
    Records found;
    for (const Record& record : records)
        if (record && record->uploadTime > since) found.push_back(record);
    return found;
}

DetailFuncs_list::Records DetailFuncs_list::arrayList_to_listDataSet(const Records& list) const {
    return list;
}

// ---- catalogue -------------------------------------------------------------------------------

engine::Routine DetailFuncs_list::IEnum_get_contentList_viaServer() {
    is_succeed_get_contentList_from_server = true;
    const std::string url = AntiCache::URLAntiCacheRandomizer(Pelto_Statics::advert_url(
        Pelto_Statics::url_get_allList(), Pelto_Statics::url_get_allList_test()));
    http::Pending reply = http::client(engine()).get(url);
    co_await http::wait(reply);
    // Only a whole answer of 2xx counts; anything else keeps the cache as it was.
    if (reply.is_error() || reply.status() < 200 || reply.status() >= 300) {
        base::log_warning(fmt::format("advert list not downloaded: {}",
                                      reply.error().empty() ? "no 2xx answer" : reply.error()));
        is_succeed_get_contentList_from_server = false;
        co_return;
    }
    try {
        AdvertContentList::Read read = AdvertContentList::read(reply.body());
        reply.reset();
        Debug_print::debug_print(read.decoded_text);
        Debug_print::debug_print(Pelto_Statics::local_download_path);
        downloaded_listDataSets = std::move(read.records);
        try {
            AdvertContentList::write_cache(
                AdvertContentList::cache_file(Pelto_Statics::local_download_path),
                read.decoded_text);
        } catch (const std::exception& error) {
            base::log_error(fmt::format("advert list cache not replaced: {}", error.what()));
        }
    } catch (const AdvertListError& error) {
        base::log_error(fmt::format("advert list unreadable: {}", error.what()));
        downloaded_listDataSets.reset();
        is_succeed_get_contentList_from_server = false;
    }
    co_await engine::next_frame();
}

DetailFuncs_list::Records DetailFuncs_list::jsonTxt_to_listDataSet(const std::string& text) const {
    return AdvertContentList::parse(text);
}

Pelto_Statics::ListDataSets DetailFuncs_list::do_we_have_saved_listDataSet() const {
    return AdvertContentList::read_cache(
        AdvertContentList::cache_file(Pelto_Statics::local_download_path));
}

DetailFuncs_list::Records DetailFuncs_list::load_ListDataSet_fromPC() const {
    if (Pelto_Statics::listDataSet_raw) return *Pelto_Statics::listDataSet_raw;
    std::vector<fs::path> files;
    try {
        files = files_in(Pelto_Statics::pc_wux_path);
    } catch (const fs::filesystem_error& error) {
        base::log_error(fmt::format("the PC script folder cannot be listed: {}", error.what()));
        return {};
    }
    Records records = convert_wuxFile_to_dataSet_forPC(file_filtering(files, kStudyFileExtension));
    Pelto_Statics::listDataSet_raw = records;
    return records;
}

std::vector<fs::path> DetailFuncs_list::file_filtering(const std::vector<fs::path>& entries,
                                                       const std::string& extension) const {
    std::vector<fs::path> kept;
    for (const fs::path& entry : entries)
        if (base::extension_of(entry.filename().string()) == extension) kept.push_back(entry);
    return kept;
}

DetailFuncs_list::Records DetailFuncs_list::convert_wuxFile_to_dataSet_forPC(
    const std::vector<fs::path>& study_files) const {
    Records records;
    for (const fs::path& file : study_files) {
        std::string title;
        std::string subtitle;
        try {
            const nlohmann::json study = nlohmann::json::parse(base::read_text_file(file));
            title = study.at("title").get<std::string>();
            subtitle = study.at("subtitle").get<std::string>();
        } catch (const std::exception& error) {
            base::log_warning(fmt::format("{} left out of the PC catalogue: {}",
                                          file.filename().string(), error.what()));
            continue;
        }
        auto record = std::make_shared<ListDataSet>();
        record->raw_title = base::trim(title);
        record->raw_subtitle = base::trim(subtitle);
        record->wuxFile_name = file.filename().string();
        record->content_title = getInfo_viaWUX.get_contentTitle(record->raw_subtitle);
        record->content_subtitle = getInfo_viaWUX.get_contentSubTitle(record->raw_subtitle);
        record->level = getInfo_viaWUX.getLevel(record->raw_title);
        record->sentence_count = getInfo_viaWUX.get_sentenceCount(record->raw_title);
        record->common_fileName = getInfo_viaWUX.get_fileName(record->raw_title);
        record->uploadTime = getInfo_viaWUX.get_dateTime_Random();
        base::log_debug(record->content_title);
        base::log_debug(record->content_subtitle);
        records.push_back(std::move(record));
    }
    return records;
}

std::string DetailFuncs_list::load_content_viaTestFolder(const std::string& folder) const {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "";
    const std::vector<fs::path> studies = file_filtering(files_in(folder), kStudyFileExtension);
    if (studies.empty()) return "";
    return base::read_text_file(studies.back());
}

// ---- history ---------------------------------------------------------------------------------

std::string DetailFuncs_list::package_folder(const std::string& content_key) {
    return Pelto_Statics::local_download_path + "/contents/" + content_key;
}

DetailFuncs_list::Records DetailFuncs_list::get_list_on_historyOnly(const Records& records) const {
    Records found;
    for (const Record& record : records)
        if (record && studyHistory.is_this_history_registerd(record->common_fileName))
            found.push_back(record);
    return found;
}

void DetailFuncs_list::show_ask_delete_all_popup() {
    if (!twoBtn_popup) {
        base::log_warning("the list has no two-button popup");
        return;
    }
    twoBtn_popup->show(kAskDeleteAll, &object(), "delete_all_onHistory", &twoBtn_popup->object(),
                       "unshow", kAskDeleteAllFontSize);
}

bool DetailFuncs_list::delete_package(const std::string& content_key) const {
    try {
        fileManager.delete_all_folder(package_folder(content_key));
        return true;
    } catch (const std::exception& error) {
        base::log_error(fmt::format("package {} not deleted: {}", content_key, error.what()));
        return false;
    }
}

void DetailFuncs_list::delete_all_onHistory() {
    if (twoBtn_popup) twoBtn_popup->unshow();
    bool all_deleted = true;
    if (Pelto_Statics::listDataSet_raw) {
        for (const Record& record : get_list_on_historyOnly(*Pelto_Statics::listDataSet_raw)) {
            if (!delete_package(record->common_fileName)) {
                all_deleted = false;
                continue;
            }
            studyHistory.unregister_to_history(record->common_fileName);
            studyHistory.register_to_deleted(record->common_fileName);
        }
    }
    Pelto_Statics::is_restart_scene_by_showList = true;
    if (!all_deleted) {
        Pelto_Statics::show_list_mode = Pelto_Statics::SHOW_LIST_MODE::HISTORY;
        show_message(kDeleteSomeFailed, true);
        return;
    }
    Pelto_Statics::is_show_no_history_as_start = true;
    Pelto_Statics::show_list_mode = Pelto_Statics::SHOW_LIST_MODE::ALL;
    reload_list();
}

void DetailFuncs_list::delete_item_on_history(const Record& record, const Record& last_taped,
                                              float scroll_value) {
    if (!record) return;
    if (!delete_package(record->common_fileName)) {
        show_message(kDeleteOneFailed, false);
        return;
    }
    studyHistory.unregister_to_history(record->common_fileName);
    studyHistory.register_to_deleted(record->common_fileName);
    const bool history_left = Pelto_Statics::listDataSet_raw &&
                              !get_list_on_historyOnly(*Pelto_Statics::listDataSet_raw).empty();
    if (history_left) {
        if (last_taped) Pelto_Statics::last_showed_listDataSet = last_taped;
        Pelto_Statics::last_scrollBar_value = scroll_value;
        Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll = true;
        Pelto_Statics::show_list_mode = Pelto_Statics::SHOW_LIST_MODE::HISTORY;
    } else {
        Pelto_Statics::is_show_no_history_as_start = true;
        Pelto_Statics::show_list_mode = Pelto_Statics::SHOW_LIST_MODE::ALL;
    }
    Pelto_Statics::is_restart_scene_by_showList = true;
    reload_list();
}

void DetailFuncs_list::reload_list() const {
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertList);
}

void DetailFuncs_list::show_message(const std::string& message, bool reload_after) {
    if (!oneBtn_popup) {
        base::log_warning("the list has no one-button popup");
        if (reload_after) reload_list();
        return;
    }
    oneBtn_popup->show(message, &oneBtn_popup->object(), reload_after ? "restart_scene" : "unshow",
                       kMessageFontSize, kMessageScale);
}

#include "adverts/DetailFuncs_list.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "adverts/labelMark_manager.h"
#include "core/AdvertContentList.h"
#include "core/AdvertListError.h"
#include "core/AntiCache.h"
#include "core/Debug_print.h"
#include "core/Loading_popupObj.h"
#include "core/SceneNames.h"
#include "core/StagedUnzip.h"
#include "core/TweenShortcuts.h"
#include "platform/base/FileName.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/http/Client.h"
#include "platform/widgets/TweenAlpha.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStudyFileExtension = ".wux";
constexpr const char* kThumbStagingName = "thumbs_staging";
constexpr const char* kUpperServerThumbExtension = ".JPG";

// The names of the regular files directly in `folder`; nothing when it is no folder or cannot
// be listed.
std::optional<std::set<std::string>> file_names_in(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return std::nullopt;
    std::set<std::string> names;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        names.insert(it->path().filename().string());
    }
    return names;
}

std::vector<std::uint8_t> bytes_of(const std::string& body) {
    return {body.begin(), body.end()};
}

// Unpacked archive pictures take the thumbnail extension; the archive must have brought one.
bool prepare_thumbs(const fs::path& staged, const fs::path& staging_root,
                    const std::string& extension) {
    FileManager({staging_root})
        .change_extension(staged.string(), DetailFuncs_list::kServerThumbExtension,
                          kUpperServerThumbExtension, extension);
    for (const auto& entry : fs::directory_iterator(staged))
        if (entry.is_regular_file() &&
            base::extension_of(entry.path().filename().string()) == extension)
            return true;
    return false;
}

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
    Records found;
    for (const Record& record : records)
        if (record && is_new_content(*record)) found.push_back(record);
    return found;
}

bool DetailFuncs_list::is_new_content(const ListDataSet& record) {
    const base::DateTime now = base::DateTime::now_local();
    const base::DateTime since =
        now.plus(-std::chrono::hours(24) * Pelto_Statics::new_gap_days).value_or(base::DateTime());
    return record.uploadTime > since;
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
    if (!reply.is_success()) {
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

// ---- thumbnails ------------------------------------------------------------------------------

void DetailFuncs_list::on_destroy() {
    thumb_install_.cancel();
}

fs::path DetailFuncs_list::thumb_staging_folder() {
    return fs::path(Pelto_Statics::local_download_path) / kThumbStagingName;
}

std::optional<std::vector<std::string>> DetailFuncs_list::get_lackedThumb_commonName_onLocal(
    const std::string& folder, const Records& records) const {
    const std::optional<std::set<std::string>> names = file_names_in(folder);
    if (!names) return std::nullopt;
    std::vector<std::string> lacked;
    for (const Record& record : records)
        if (record && !names->count(record->common_fileName + Pelto_Statics::thumb_extension))
            lacked.push_back(record->common_fileName);
    return lacked;
}

int DetailFuncs_list::get_lacked_thumbsCounts_onLocal(const std::string& folder,
                                                      const Records& records) const {
    const auto lacked = get_lackedThumb_commonName_onLocal(folder, records);
    if (!lacked) return kFolderMissingCount;
    for (const std::string& key : *lacked)
        Debug_print::debug_print("we don't have thumbs:" + key);
    Debug_print::debug_print(fmt::format("lacked thumb file count: {}", lacked->size()));
    return static_cast<int>(lacked->size());
}

bool DetailFuncs_list::do_have_Thumbs_onLocal(const std::string& folder,
                                              const Records& records) const {
    const auto lacked = get_lackedThumb_commonName_onLocal(folder, records);
    return lacked && lacked->empty();
}

bool DetailFuncs_list::can_open_with_saved_list(const Records& saved) const {
    if (saved.empty()) return false;
    const auto lacked = get_lackedThumb_commonName_onLocal(Pelto_Statics::local_thumbs_path, saved);
    return lacked && static_cast<int>(lacked->size()) <= kMaxLackedThumbsOffline;
}

engine::Routine DetailFuncs_list::IEnum_download_thumbs_ifNeed(
    Records records, engine::ObjectRef /*loading_popup*/) {
    if (Pelto_Statics::operateMode != Pelto_Statics::OPERATE_MODE::RELEASE) {
        co_await engine::next_frame();
        co_return;
    }
    const int lacked = get_lacked_thumbsCounts_onLocal(Pelto_Statics::local_thumbs_path, records);
    if (lacked > kMaxSingleFetches) {
        Debug_print::debug_print("donwload thumb case 1");
        co_await IEnum_get_thumbsALL_viaServer();
        if (!is_succeed_get_thumbs_from_server) co_await IEnum_get_thumbsALL_viaServer();
    } else if (lacked > 0) {
        Debug_print::debug_print("donwload thumb case 2");
        co_await IEnum_get_thumbs_individually(Pelto_Statics::local_thumbs_path, records);
        Debug_print::debug_print(
            fmt::format("donwload thumb case 2 result: {}", is_succeed_get_thumbs_from_server));
        if (!is_succeed_get_thumbs_from_server) {
            Debug_print::debug_print("donwload thumb case 2, one more time !!!!!!!!!!!!!!!");
            co_await IEnum_get_thumbs_individually(Pelto_Statics::local_thumbs_path, records);
        }
    }
    co_await engine::next_frame();
}

engine::Routine DetailFuncs_list::IEnum_get_thumbsALL_viaServer() {
    is_succeed_get_thumbs_from_server = true;
    if (Pelto_Statics::local_download_path.empty() || Pelto_Statics::local_thumbs_path.empty()) {
        base::log_error("thumbnail archive: no download folder set");
        is_succeed_get_thumbs_from_server = false;
        co_return;
    }
    const fs::path zip = fs::path(Pelto_Statics::local_download_path) / kThumbArchive;
    std::error_code ec;
    fs::create_directories(zip.parent_path(), ec);
    www_thumbs_for_all = http::client(engine()).download(
        Pelto_Statics::advert_url(Pelto_Statics::url_thumb_file(),
                                  Pelto_Statics::url_thumb_file_test()),
        zip);
    start_routine(IEnum_check_thumbProgress());
    co_await http::wait(www_thumbs_for_all);
    const bool received = www_thumbs_for_all.is_success() && fs::file_size(zip, ec) > 0 && !ec;
    if (!received) {
        base::log_warning(fmt::format("thumbnail archive not fetched (status {}): {}",
                                      www_thumbs_for_all ? www_thumbs_for_all.status() : 0,
                                      www_thumbs_for_all ? www_thumbs_for_all.error() : ""));
        is_succeed_get_thumbs_from_server = false;
        www_thumbs_for_all.reset();
        StagedUnzip::remove_tree(zip);
        co_return;
    }
    base::log_debug(fmt::format("thumbnail archive: {} bytes", fs::file_size(zip, ec)));
    www_thumbs_for_all.reset();
    co_await engine::next_frame();

    // Unpacking, renaming and the swap take their time: off the frame loop.
    thumb_install_ = base::BackgroundTask(
        [unzip = StagedUnzip(Pelto_Statics::zip_pw()), zip, staged = thumb_staging_folder(),
         target = fs::path(Pelto_Statics::local_thumbs_path),
         extension = Pelto_Statics::thumb_extension](const std::atomic<bool>& cancelled) {
            return unzip.install(
                zip, staged, target,
                [&](const fs::path& folder) { return prepare_thumbs(folder, staged, extension); },
                "thumbnail archive", &cancelled);
        });
    co_await engine::wait_done(thumb_install_);
    if (!thumb_install_.succeeded()) {
        base::log_warning("thumbnail archive not put in place; the pictures stay as they were");
        is_succeed_get_thumbs_from_server = false;
    }
    thumb_install_ = base::BackgroundTask();
    co_await engine::next_frame();
}

engine::Routine DetailFuncs_list::IEnum_check_thumbProgress() {
    engine::GameObject* popup = engine().find(kLoadingPopupName);
    Loading_popupObj* loading = popup ? popup->get<Loading_popupObj>() : nullptr;
    // The archive is the one wait whose length is known: its bar stands in for the spinner.
    if (loading && loading->progressObj) loading->progressObj->set_active(false);
    engine::Ref<widgets::ProgressBar> bar = loading ? loading->uiProgressBar : nullptr;
    if (bar) {
        bar->object().set_active(true);
        bar->set_value(0.0f);
    }
    while (www_thumbs_for_all && !www_thumbs_for_all.is_done()) {
        if (bar) bar->set_value(www_thumbs_for_all.download_progress());
        co_await engine::next_frame();
    }
    base::log_debug("finish progress");
}

engine::Routine DetailFuncs_list::IEnum_get_thumbs_individually(std::string folder,
                                                                Records records) {
    is_succeed_get_thumbs_from_server = true;
    int success_count = 0;
    std::optional<std::vector<std::string>> lacked =
        get_lackedThumb_commonName_onLocal(folder, records);
    if (!lacked) {
        // No folder yet: every picture is missing.
        lacked.emplace();
        for (const Record& record : records)
            if (record) lacked->push_back(record->common_fileName);
    }
    const std::string base_url = Pelto_Statics::advert_url(Pelto_Statics::url_thumb_folder(),
                                                           Pelto_Statics::url_thumb_folder_test());
    for (const std::string& key : *lacked) {
        if (!base::is_safe_path_segment(key)) {
            base::log_warning("thumbnail skipped: the content key is no plain name");
            continue;
        }
        const std::string url = base_url + codec::percent_encode(key) + kServerThumbExtension;
        http::Pending reply = http::client(engine()).get(url);
        co_await http::wait(reply);
        if (!reply.is_success() || reply.body().empty()) {
            base::log_debug(fmt::format("thumbnail {} not fetched (status {}): {}", key,
                                        reply.status(), reply.error()));
            continue;
        }
        const fs::path path = fs::path(folder) / (key + Pelto_Statics::thumb_extension);
        std::error_code ec;
        fs::create_directories(folder, ec);
        // Kept (temporary name, then renamed) by the decoder's thread once it decodes.
        widgets::DecodeTicket decoding =
            engine().local<widgets::ImageDecoder>().decode(bytes_of(reply.body()), url, path);
        reply.reset();
        co_await engine::wait_done(decoding);
        if (!decoding.result().image) {
            base::log_warning(
                fmt::format("thumbnail {} does not decode: {}", key, decoding.result().error));
            continue;
        }
        if (!decoding.stored()) {
            base::log_error(fmt::format("thumbnail {} not stored", key));
            continue;
        }
        decoding.reset();
        ++success_count;
        Debug_print::debug_print("downloaded: " + path.string());
    }
    Debug_print::debug_print(fmt::format("success_count: {}", success_count));
    if (success_count == 0) is_succeed_get_thumbs_from_server = false;
    co_await engine::next_frame();
}

widgets::DecodeTicket DetailFuncs_list::get_img(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        base::log_debug("tavi, I can't find image");
        return {};
    }
    return engine().local<widgets::ImageDecoder>().decode_file(path);
}

std::string DetailFuncs_list::get_thumb_path(const ListDataSet& record) const {
    if (!base::is_safe_path_segment(record.common_fileName)) return "";
    switch (Pelto_Statics::operateMode) {
        case Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC:
            return (fs::path(Pelto_Statics::pc_thumb_path) /
                    (record.common_fileName + kServerThumbExtension))
                .string();
        case Pelto_Statics::OPERATE_MODE::RELEASE:
            return Pelto_Statics::local_thumbs_path + "/" + record.common_fileName +
                   Pelto_Statics::thumb_extension;
        case Pelto_Statics::OPERATE_MODE::TEST_ONE_IN_EDITOR:
            break;
    }
    return "";
}

void DetailFuncs_list::show_firstThumb(const Records& records,
                                       engine::Ref<widgets::Texture> texture,
                                       engine::ObjectRef mark) {
    if (records.empty()) return;
    show_oneThumb(records.front(), texture, mark);
}

void DetailFuncs_list::show_oneThumb(const Record& record, engine::Ref<widgets::Texture> texture,
                                     engine::ObjectRef mark) {
    if (!record) return;
    Pelto_Statics::show_thumb_mode = Pelto_Statics::SHOW_THUMB_MODE::TEX1;
    start_preview(get_thumb_path(*record), texture, nullptr, Pelto_Statics::SHOW_THUMB_MODE::TEX1);
    set_Pic_mark_accordingly(record, mark);
}

void DetailFuncs_list::show_Thumb_withAni(const Record& record,
                                          engine::Ref<widgets::Texture> texture1,
                                          engine::Ref<widgets::Texture> texture2) {
    if (!record) return;
    const bool first_in_front =
        Pelto_Statics::show_thumb_mode == Pelto_Statics::SHOW_THUMB_MODE::TEX1;
    if (first_in_front)
        start_preview(get_thumb_path(*record), texture2, texture1,
                      Pelto_Statics::SHOW_THUMB_MODE::TEX2);
    else
        start_preview(get_thumb_path(*record), texture1, texture2,
                      Pelto_Statics::SHOW_THUMB_MODE::TEX1);
}

void DetailFuncs_list::start_preview(const std::string& path, engine::Ref<widgets::Texture> target,
                                     engine::Ref<widgets::Texture> behind,
                                     Pelto_Statics::SHOW_THUMB_MODE front) {
    // One preview at a time: a picture still decoding for an earlier one is dropped.
    stop_routine(preview_routine_);
    preview_routine_ = start_routine(IEnum_show_preview(path, target, behind, front));
}

engine::Routine DetailFuncs_list::IEnum_show_preview(std::string path,
                                                     engine::Ref<widgets::Texture> target,
                                                     engine::Ref<widgets::Texture> behind,
                                                     Pelto_Statics::SHOW_THUMB_MODE front) {
    widgets::DecodeTicket decoding = get_img(path);
    co_await engine::wait_done(decoding);
    std::shared_ptr<const widgets::Image> picture = decoding.result().image;
    decoding.reset();
    if (!picture) {
        if (!path.empty()) base::log_warning(fmt::format("thumbnail {} does not show", path));
        const auto fallback =
            engine().local<engine::Resources>().find_file(kNoImage, {".png", ".jpg"});
        if (fallback) {
            decoding = engine().local<widgets::ImageDecoder>().decode_file(*fallback);
            co_await engine::wait_done(decoding);
            picture = decoding.result().image;
            decoding.reset();
        }
        if (!picture) {
            base::log_error("the fallback picture \"noimg\" is missing");
            picture = widgets::placeholder_image();
        }
    }
    if (!target) co_return;
    target->set_image(std::move(picture));
    if (!behind) co_return;
    Pelto_Statics::show_thumb_mode = front;
    texture_animation(*behind, *target);
}

void DetailFuncs_list::texture_animation(widgets::Texture& hide, widgets::Texture& show) {
    for (widgets::Texture* texture : {&hide, &show}) {
        engine::GameObject& object = texture->object();
        if (auto* running = object.get<widgets::TweenAlpha>()) engine().destroy_immediate(*running);
        auto& fade = object.add<widgets::TweenAlpha>();
        fade.from = texture->alpha();
        fade.to = texture == &show ? 1.0f : 0.0f;
        fade.set_duration(kCrossFadeSeconds);
        fade.play_forward_from_start();
    }
}

void DetailFuncs_list::set_Pic_mark_accordingly(const Record& record, engine::ObjectRef mark) {
    if (!mark) return;
    const bool is_new = record && is_new_content(*record);
    mark->set_active(is_new);
    if (!is_new) return;
    if (auto* badge = mark->get<labelMark_manager>()) badge->set_as_new();
}

// ---- search ----------------------------------------------------------------------------------

void DetailFuncs_list::show_searched_mark(engine::ObjectRef mark) {
    if (mark) start_routine(IEnum_show_searched_mark(mark));
}

engine::Routine DetailFuncs_list::IEnum_show_searched_mark(engine::ObjectRef mark) {
    TweenShortcuts::Move_local_x(*mark, kSearchMarkInX, kSearchMarkSlideSeconds,
                                 TweenShortcuts::EaseKind::ease_out_sine);
    co_await engine::wait_seconds(kSearchMarkSlideSeconds + kSearchMarkStaySeconds);
    if (!mark) co_return;
    TweenShortcuts::Move_local_x(*mark, kSearchMarkOutX, kSearchMarkSlideSeconds,
                                 TweenShortcuts::EaseKind::ease_in_sine);
}

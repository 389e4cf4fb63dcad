/*
 * Carries the advert list scene from catalogue to study: it fetches and caches the records, fills
 * gaps in the thumbnail folder, builds and culls the rows, and hands the chosen advert to the
 * downloader or the study scene. Long waits are coroutines that leave their outcome in success
 * flags and fields, which the caller reads once the routine has ended. Whatever must outlive a
 * scene load goes into Pelto_Statics before the load is asked for. Popups know their targets only
 * by name, so a prompt first stores its record and the called method picks it up again. The
 * downloading_ and leaving_ flags keep a second tap from starting the same journey twice.
 */
#include "adverts/DetailFuncs_list.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "adverts/LevelSelector_manager.h"
#include "adverts/ListItem_manager.h"
#include "adverts/Remember_last_Values.h"
#include "adverts/SceneManager_list.h"
#include "adverts/labelMark_manager.h"
#include "core/AdvertContentList.h"
#include "core/AdvertListError.h"
#include "core/AntiCache.h"
#include "core/ContentFileControls.h"
#include "core/Data_updateVersion_manager.h"
#include "core/Debug_print.h"
#include "core/DownLoadManager.h"
#include "core/Loading_popupObj.h"
#include "core/SceneManager_loading.h"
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
#include "platform/engine/PrefStore.h"
#include "platform/engine/Resources.h"
#include "platform/http/Client.h"
#include "platform/services/PlatformInfo.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/Widget.h"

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
    // Without this check a folder that failed to open would look like an empty one, because the
    // iterator then equals the end at once. Callers treat the two differently: nullopt means no
    // folder, an empty set means that each picture is lacking.
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        names.insert(it->path().filename().string());
    }
    return names;
}

// Makes its own copy of the bytes, so the reply can be reset as soon as the decoder has been given
// them.
std::vector<std::uint8_t> bytes_of(const std::string& body) {
    return {body.begin(), body.end()};
}

// Unpacked archive pictures take the thumbnail extension; the archive must have brought one.
bool prepare_thumbs(const fs::path& staged, const fs::path& staging_root,
                    const std::string& extension) {
    // Runs on the background thread of the archive install, so it works from its arguments alone.
    // Both spellings of the server's extension are renamed, since the later lookups match the
    // whole file name, extension included.
    FileManager({staging_root})
        .change_extension(staged.string(), DetailFuncs_list::kServerThumbExtension,
                          kUpperServerThumbExtension, extension);
    for (const auto& entry : fs::directory_iterator(staged))
        if (entry.is_regular_file() &&
            base::extension_of(entry.path().filename().string()) == extension)
            return true;
    // Reached when the archive unpacked but held no picture with the wanted extension. The answer
    // goes back to StagedUnzip::install as the verdict on the staged folder.
    return false;
}

// The regular files directly in `folder`, by name; throws when it cannot be listed.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // A directory is listed in no fixed order. Sorting gives the PC catalogue the same order on
    // each run and lets load_content_viaTestFolder take the last name.
    std::sort(files.begin(), files.end());
    return files;
}

// A date with its time, for the log.
std::string long_date(const base::DateTime& date) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", date.year(), date.month(), date.day(),
                       date.hour(), date.minute());
}

// The key orders as the record's, stable on ties.
template <class KeyOf>
void stable_order_descending(DetailFuncs_list::Records& records, KeyOf key_of) {
    // Each key is worked out once and kept beside its record, so the comparison never touches a
    // null pointer. The std::move in the loop is only a cast; the pointer moves when the pair is
    // built, after the key has been read.
    std::vector<std::pair<std::int64_t, DetailFuncs_list::Record>> keyed;
    keyed.reserve(records.size());
    // A missing record sorts last.
    for (auto& record : records)
        keyed.emplace_back(record ? key_of(*record) : std::numeric_limits<std::int64_t>::min(),
                           std::move(record));
    // The strict comparison keeps equal keys in their earlier order. Keys 5, null, 9, 5 come out
    // as 9, the first 5, the second 5, null.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        records[i] = std::move(keyed[i].second);
}

}  // namespace

// These strings are how popups and other callers reach the methods. show_ask_delete_all_popup and
// the two download prompts pass some of them as text, so renaming one means changing it in both
// places. Coroutines are registered apart from plain methods.
DetailFuncs_list::DetailFuncs_list() {
    expose("delete_all_onHistory", &DetailFuncs_list::delete_all_onHistory);
    expose("onClick_cancel_download", &DetailFuncs_list::onClick_cancel_download);
    expose("goto_studyScene", &DetailFuncs_list::goto_studyScene);
    expose_routine("IEnum_get_contentList_viaServer",
                   &DetailFuncs_list::IEnum_get_contentList_viaServer);
    expose_routine("IEnum_download_contents", &DetailFuncs_list::IEnum_download_contents);
}

// ---- orders and filters ----------------------------------------------------------------------

DetailFuncs_list::Records& DetailFuncs_list::reorder_by_time_and_level(Records& records,
                                                                       bool dont_care_time) const {
    // The returned value is dropped: the call is made for what it does to the record, and has to
    // come before either sort reads score_by_tavi or ordering_score.
    for (const Record& record : records)
        if (record) record->get_ordering_score(false);
    if (dont_care_time)
        stable_order_descending(
            records, [](const ListDataSet& r) -> std::int64_t { return r.score_by_tavi; });
    else
        stable_order_descending(records, [](const ListDataSet& r) { return r.ordering_score; });
    // The same vector that came in, sorted in place; callers who need the old order must copy it
    // first.
    return records;
}

DetailFuncs_list::Records DetailFuncs_list::get_list_byLevel(const Records& records,
                                                             ListDataSet::Level level) const {
    // The result holds the same shared records as the input, in the same order, so a change made
    // through one list shows in the other.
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
    // The limit is counted in blocks of 24 hours back from this moment, not in calendar days. With
    // a gap of 7, at noon on a Monday, the limit is noon a week earlier: an upload at exactly that
    // time is not new, one a minute later is. When the subtraction gives no date, a default
    // DateTime serves as the limit.
    const base::DateTime now = base::DateTime::now_local();
    const base::DateTime since =
        now.plus(-std::chrono::hours(24) * Pelto_Statics::new_gap_days).value_or(base::DateTime());
    return record.uploadTime > since;
}

DetailFuncs_list::Records DetailFuncs_list::arrayList_to_listDataSet(const Records& list) const {
    // Copies the vector but not the records, which stay shared with the list passed in.
    return list;
}

// ---- catalogue -------------------------------------------------------------------------------

engine::Routine DetailFuncs_list::IEnum_get_contentList_viaServer() {
    // The flag starts as true and each handled failure below clears it, so it has a meaning only
    // after the routine has ended.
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
        // The text is parsed before anything is stored. An answer that cannot be read throws here
        // and so never replaces a cache that still works.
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
            // A failed cache write costs only the offline copy. The records are already in
            // downloaded_listDataSets, so the flag stays true and this session goes on with the
            // fresh list.
            base::log_error(fmt::format("advert list cache not replaced: {}", error.what()));
        }
    } catch (const AdvertListError& error) {
        base::log_error(fmt::format("advert list unreadable: {}", error.what()));
        // Drops records from an earlier fetch too, so a cleared flag after an unreadable answer
        // never comes with an old list that looks current.
        downloaded_listDataSets.reset();
        is_succeed_get_contentList_from_server = false;
    }
    co_await engine::next_frame();
}

DetailFuncs_list::Records DetailFuncs_list::jsonTxt_to_listDataSet(const std::string& text) const {
    return AdvertContentList::parse(text);
}

Pelto_Statics::ListDataSets DetailFuncs_list::do_we_have_saved_listDataSet() const {
    // Reads the same file that IEnum_get_contentList_viaServer writes after a successful parse.
    return AdvertContentList::read_cache(
        AdvertContentList::cache_file(Pelto_Statics::local_download_path));
}

DetailFuncs_list::Records DetailFuncs_list::load_ListDataSet_fromPC() const {
    // The folder is read once and later calls get the stored list, so study files added while the
    // program runs stay unseen until listDataSet_raw is cleared or replaced.
    if (Pelto_Statics::listDataSet_raw) return *Pelto_Statics::listDataSet_raw;
    std::vector<fs::path> files;
    try {
        files = files_in(Pelto_Statics::pc_wux_path);
    } catch (const fs::filesystem_error& error) {
        base::log_error(fmt::format("the PC script folder cannot be listed: {}", error.what()));
        // Nothing is stored on this path, so the next call tries the folder again.
        return {};
    }
    Records records = convert_wuxFile_to_dataSet_forPC(file_filtering(files, kStudyFileExtension));
    // An empty result is stored as well and counts as loaded: a folder without usable study files
    // is not read a second time.
    Pelto_Statics::listDataSet_raw = records;
    return records;
}

std::vector<fs::path> DetailFuncs_list::file_filtering(const std::vector<fs::path>& entries,
                                                       const std::string& extension) const {
    // Keeps the order of the entries, which load_content_viaTestFolder relies on when it takes the
    // last one.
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
            // A file that cannot be read, is no JSON, or has a title or subtitle that is absent or
            // no string throws here. The handler leaves out that one file and the loop goes on, so
            // a broken script does not empty the catalogue.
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
        // The sources cross over: the shown title and subtitle are both cut from the raw subtitle,
        // while level, sentence count and content key come from the raw title. Fields not assigned
        // in this block, such as fileSize and updateTime, keep the defaults of ListDataSet.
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
    // The list is sorted by name, so with a.wux and b.wux in the folder b.wux is read. A missing
    // folder and one without study files both give an empty text, while a read error goes on to
    // the caller.
    return base::read_text_file(studies.back());
}

// ---- history ---------------------------------------------------------------------------------

std::string DetailFuncs_list::package_folder(const std::string& content_key) {
    // The one place that spells out where a package lies, so a change of layout has to match the
    // folder the downloader unpacks into.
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
    // The first target and name pair starts the deletion on this object; the second merely closes
    // the popup. Both are looked up by name when a button is pressed, so a misspelt name shows
    // only then.
    twoBtn_popup->show(kAskDeleteAll, &object(), "delete_all_onHistory", &twoBtn_popup->object(),
                       "unshow", kAskDeleteAllFontSize);
}

bool DetailFuncs_list::delete_package(const std::string& content_key) const {
    try {
        fileManager.delete_all_folder(package_folder(content_key));
        // Exceptions become a plain bool so that both callers can leave the history entry alone
        // while the package may still be on the disk.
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
        // The filtered list is a separate vector, so taking entries out of the history inside the
        // loop does not disturb the iteration.
        for (const Record& record : get_list_on_historyOnly(*Pelto_Statics::listDataSet_raw)) {
            if (!delete_package(record->common_fileName)) {
                all_deleted = false;
                continue;
            }
            // The marks change only after the folder is gone. A package that could not be deleted
            // skips this and stays in the history, where the user can try again.
            studyHistory.unregister_to_history(record->common_fileName);
            studyHistory.register_to_deleted(record->common_fileName);
        }
    }
    Pelto_Statics::is_restart_scene_by_showList = true;
    // With three packages of which one fails, two have moved to the deleted marks and one is still
    // history. The list therefore stays on the history tab, and the reload waits for the message's
    // button so the text can be read.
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
    // Deletion comes first here as well: on failure neither the marks nor the restart flags have
    // been touched, and the list stays on screen as it is.
    if (!delete_package(record->common_fileName)) {
        show_message(kDeleteOneFailed, false);
        return;
    }
    studyHistory.unregister_to_history(record->common_fileName);
    studyHistory.register_to_deleted(record->common_fileName);
    // Asked after the entry was taken out, so the advert just deleted no longer counts. Without a
    // loaded catalogue the history counts as empty.
    const bool history_left = Pelto_Statics::listDataSet_raw &&
                              !get_list_on_historyOnly(*Pelto_Statics::listDataSet_raw).empty();
    // While history remains, the tab reopens at the same scroll position and picture. After the
    // last entry it would be blank, so the full list opens instead. A null last_taped leaves the
    // remembered picture record as it was.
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
    // The reload starts the scene anew, so its callers set their restart flags in Pelto_Statics
    // beforehand; fields of this component do not carry over.
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertList);
}

void DetailFuncs_list::show_message(const std::string& message, bool reload_after) {
    if (!oneBtn_popup) {
        base::log_warning("the list has no one-button popup");
        // The popup's button would have started the reload. With no popup nobody would press it,
        // and the list would go on showing what has just been deleted.
        if (reload_after) reload_list();
        return;
    }
    // The button calls the popup's own method by name: restart_scene when the list must be
    // rebuilt, unshow when closing is enough.
    oneBtn_popup->show(message, &oneBtn_popup->object(), reload_after ? "restart_scene" : "unshow",
                       kMessageFontSize, kMessageScale);
}

// ---- thumbnails ------------------------------------------------------------------------------

void DetailFuncs_list::on_destroy() {
    // Raises the flag that the archive install was given, because the coroutine waiting for that
    // work ends with this component.
    thumb_install_.cancel();
}

fs::path DetailFuncs_list::thumb_staging_folder() {
    return fs::path(Pelto_Statics::local_download_path) / kThumbStagingName;
}

std::optional<std::vector<std::string>> DetailFuncs_list::get_lackedThumb_commonName_onLocal(
    const std::string& folder, const Records& records) const {
    // One listing of the folder answers for all records, instead of a disk query for each. Only
    // names are compared, so a key counts as present when a file named key plus thumb_extension
    // exists, whatever is in it.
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
    // A folder that cannot be listed gets a value of its own. IEnum_download_thumbs_ifNeed
    // compares it with its limits like a real count, so changing the constant can change which
    // download is chosen.
    if (!lacked) return kFolderMissingCount;
    for (const std::string& key : *lacked)
        Debug_print::debug_print("we don't have thumbs:" + key);
    Debug_print::debug_print(fmt::format("lacked thumb file count: {}", lacked->size()));
    return static_cast<int>(lacked->size());
}

bool DetailFuncs_list::do_have_Thumbs_onLocal(const std::string& folder,
                                              const Records& records) const {
    const auto lacked = get_lackedThumb_commonName_onLocal(folder, records);
    // An unlistable folder counts as lacking pictures even for an empty list; once the folder can
    // be listed, an empty list passes.
    return lacked && lacked->empty();
}

bool DetailFuncs_list::can_open_with_saved_list(const Records& saved) const {
    // An empty cache is no reason to open offline. Beyond that, a few missing pictures are
    // tolerated up to kMaxLackedThumbsOffline, the limit itself included, while a missing
    // thumbnail folder is not.
    if (saved.empty()) return false;
    const auto lacked = get_lackedThumb_commonName_onLocal(Pelto_Statics::local_thumbs_path, saved);
    return lacked && static_cast<int>(lacked->size()) <= kMaxLackedThumbsOffline;
}

engine::Routine DetailFuncs_list::IEnum_download_thumbs_ifNeed(
    Records records, engine::ObjectRef /*loading_popup*/) {
    // Only the release mode reads pictures from local_thumbs_path; get_thumb_path gives the other
    // modes the PC folder or no path, so there is nothing to fetch for them.
    if (Pelto_Statics::operateMode != Pelto_Statics::OPERATE_MODE::RELEASE) {
        co_await engine::next_frame();
        co_return;
    }
    const int lacked = get_lacked_thumbsCounts_onLocal(Pelto_Statics::local_thumbs_path, records);
    // The number missing picks the route. With a limit of N, N missing pictures are fetched one by
    // one and N + 1 bring the whole archive. Each route gets one more try, and only when its flag
    // says that it failed.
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
            // The second pass works out again what is lacking, so it does not depend on the list
            // of the first.
            co_await IEnum_get_thumbs_individually(Pelto_Statics::local_thumbs_path, records);
        }
    }
    co_await engine::next_frame();
}

engine::Routine DetailFuncs_list::IEnum_get_thumbsALL_viaServer() {
    is_succeed_get_thumbs_from_server = true;
    // Joining a file name to an empty folder would give a relative path, and the archive would
    // land in whatever the working directory is.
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
    // Started beside this routine rather than awaited, and only after www_thumbs_for_all is
    // filled: the progress loop watches that member and would end at once on an empty one.
    start_routine(IEnum_check_thumbProgress());
    co_await http::wait(www_thumbs_for_all);
    // With an error_code, file_size gives the largest unsigned value when the file cannot be read,
    // which would pass the test against 0. The check of ec has to come after the call to catch
    // that.
    const bool received = www_thumbs_for_all.is_success() && fs::file_size(zip, ec) > 0 && !ec;
    if (!received) {
        base::log_warning(fmt::format("thumbnail archive not fetched (status {}): {}",
                                      www_thumbs_for_all ? www_thumbs_for_all.status() : 0,
                                      www_thumbs_for_all ? www_thumbs_for_all.error() : ""));
        is_succeed_get_thumbs_from_server = false;
        // The log line above still needs the status, so the handle is released only now. What was
        // received goes too, so that no partial archive stays behind.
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
            // Works only on values the task copied, so the worker never reaches into this
            // component or the statics. The inner lambda may refer to those copies because it is
            // used while the task's own closure is alive.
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
    // Puts an empty task in place of the finished one, so on_destroy finds no old install to
    // cancel.
    thumb_install_ = base::BackgroundTask();
    co_await engine::next_frame();
}

engine::Routine DetailFuncs_list::IEnum_check_thumbProgress() {
    engine::GameObject* popup = engine().find(kLoadingPopupName);
    Loading_popupObj* loading = popup ? popup->get<Loading_popupObj>() : nullptr;
    // The archive is the one wait whose length is known: its bar stands in for the spinner.
    if (loading && loading->progressObj) loading->progressObj->set_active(false);
    // Popup, component and bar may each be absent. The loop below then runs without showing
    // anything, and the download itself is not affected.
    engine::Ref<widgets::ProgressBar> bar = loading ? loading->uiProgressBar : nullptr;
    if (bar) {
        bar->object().set_active(true);
        bar->set_value(0.0f);
    }
    // The download routine resets this handle when the archive has arrived or failed, so the loop
    // first tests that it still exists and only then asks whether it is done.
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
    // Worked out here instead of being passed in, so a repeated call asks only for pictures still
    // absent from the folder.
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
        // The key comes from the catalogue and becomes part of a file path below, so one that is
        // no plain name is left out. The other pictures are still fetched.
        if (!base::is_safe_path_segment(key)) {
            base::log_warning("thumbnail skipped: the content key is no plain name");
            continue;
        }
        // Only the address takes the encoded key. On disk the file keeps the plain key, since that
        // is the name the lookups and get_thumb_path build.
        const std::string url = base_url + codec::percent_encode(key) + kServerThumbExtension;
        http::Pending reply = http::client(engine()).get(url);
        co_await http::wait(reply);
        if (!reply.is_success() || reply.body().empty()) {
            base::log_debug(fmt::format("thumbnail {} not fetched (status {}): {}", key,
                                        reply.status(), reply.error()));
            continue;
        }
        // The server's extension is exchanged for the local one here, as prepare_thumbs does for
        // the archive.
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
        // Decoding and storing are judged apart. A picture that decoded but was not written does
        // not count, because the next check looks for the file.
        if (!decoding.stored()) {
            base::log_error(fmt::format("thumbnail {} not stored", key));
            continue;
        }
        decoding.reset();
        ++success_count;
        Debug_print::debug_print("downloaded: " + path.string());
    }
    Debug_print::debug_print(fmt::format("success_count: {}", success_count));
    // One stored picture is enough for success: 1 of 5 leaves the flag true and no second pass
    // follows, 0 of 5 clears it. A call with nothing lacking also ends with it cleared, but the
    // caller here comes only when something is missing.
    if (success_count == 0) is_succeed_get_thumbs_from_server = false;
    co_await engine::next_frame();
}

widgets::DecodeTicket DetailFuncs_list::get_img(const std::string& path) {
    std::error_code ec;
    // A missing file is an ordinary case, not an error: the empty ticket goes back and
    // IEnum_show_preview turns to the fallback picture.
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        base::log_debug("tavi, I can't find image");
        return {};
    }
    return engine().local<widgets::ImageDecoder>().decode_file(path);
}

std::string DetailFuncs_list::get_thumb_path(const ListDataSet& record) const {
    // The key is checked before it becomes part of a path. An empty result leads to the fallback
    // picture, without a warning in the log.
    if (!base::is_safe_path_segment(record.common_fileName)) return "";
    switch (Pelto_Statics::operateMode) {
        case Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC:
            // The PC folder holds pictures under the server's extension. The release folder holds
            // them under thumb_extension, because both download routes rename them, so the two
            // branches cannot share one.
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
    // Set at once, because IEnum_show_preview leaves the mode alone when it gets no texture to
    // fade out. The next animated change then knows that the first texture is in front.
    Pelto_Statics::show_thumb_mode = Pelto_Statics::SHOW_THUMB_MODE::TEX1;
    start_preview(get_thumb_path(*record), texture, nullptr, Pelto_Statics::SHOW_THUMB_MODE::TEX1);
    set_Pic_mark_accordingly(record, mark);
}

void DetailFuncs_list::show_Thumb_withAni(const Record& record,
                                          engine::Ref<widgets::Texture> texture1,
                                          engine::Ref<widgets::Texture> texture2) {
    if (!record) return;
    // The new picture goes into the texture at the back, then the two swap. From TEX1, advert A
    // loads into texture2 and the mode becomes TEX2; advert B then loads into texture1. The mode
    // changes only when a picture is ready, so a tap on B while A still decodes also aims at
    // texture2.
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
        // An empty path means the record or mode has no picture, which is no fault worth logging.
        // In both cases the bundled picture is tried next, then a generated placeholder, so the
        // texture always gets something.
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
    // Tested after the waits, not before them, since the texture may have gone while the picture
    // was decoding.
    if (!target) co_return;
    target->set_image(std::move(picture));
    if (!behind) co_return;
    // Written together with the start of the fade, so a preview stopped while decoding leaves the
    // mode matching what is on screen.
    Pelto_Statics::show_thumb_mode = front;
    texture_animation(*behind, *target);
}

void DetailFuncs_list::texture_animation(widgets::Texture& hide, widgets::Texture& show) {
    for (widgets::Texture* texture : {&hide, &show}) {
        engine::GameObject& object = texture->object();
        // A fade still running would go on writing the same alpha against the new one. It has to
        // be gone immediately, as its successor is added in the next statement.
        if (auto* running = object.get<widgets::TweenAlpha>()) engine().destroy_immediate(*running);
        auto& fade = object.add<widgets::TweenAlpha>();
        // Starting from the present alpha avoids a jump when a fade is interrupted. A texture
        // caught at 0.4 that must now hide goes from 0.4 to 0, and the other rises to 1 from
        // wherever it stood.
        fade.from = texture->alpha();
        fade.to = texture == &show ? 1.0f : 0.0f;
        fade.set_duration(kCrossFadeSeconds);
        fade.play_forward_from_start();
    }
}

void DetailFuncs_list::set_Pic_mark_accordingly(const Record& record, engine::ObjectRef mark) {
    if (!mark) return;
    // A missing record counts as not new, so the mark is hidden instead of keeping the state of
    // the previous advert.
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
    // The slide only starts above and does not hold up the routine, so the wait covers the slide
    // itself plus the time the mark rests.
    co_await engine::wait_seconds(kSearchMarkSlideSeconds + kSearchMarkStaySeconds);
    // The scene may have let go of the mark during the wait.
    if (!mark) co_return;
    TweenShortcuts::Move_local_x(*mark, kSearchMarkOutX, kSearchMarkSlideSeconds,
                                 TweenShortcuts::EaseKind::ease_in_sine);
}

// ---- the list --------------------------------------------------------------------------------

std::vector<engine::ObjectRef> DetailFuncs_list::make_listItems(const Records& records,
                                                                engine::GameObject& row_template,
                                                                float gapY) {
    // Copies take over the active state of the template, so it is switched on for the cloning and
    // hidden again at the end, where it would otherwise show as an extra row.
    row_template.set_active(true);
    // Two history reads a row: under one lock.
    const engine::PrefStore::ReadBatch together(engine().prefs());
    const engine::Vec3 origin = row_template.local_position();
    std::vector<engine::ObjectRef> rows;
    rows.reserve(records.size());
    for (const Record& record : records) {
        if (!record) continue;
        engine::GameObject& row = engine().clone(row_template, row_template.parent());
        // Named after its advert, so a driver script finds the row.
        row.set_name(record->common_fileName);
        row.set_local_scale(row_template.local_scale());
        // Placed by the number of rows made so far, not by the index of the record, so a missing
        // record leaves no gap. With origin y 50 and gapY -100, the third row made lies at 50 + 2
        // * -100 = -150.
        row.set_local_position(
            {origin.x, origin.y + static_cast<float>(rows.size()) * gapY, origin.z});
        if (auto* item = row.get<ListItem_manager>()) {
            item->listDataSet = record;
            if (item->label_title)
                item->label_title->set_text(remove_parenthesis(record->content_title));
            if (item->label_subtitle) item->label_subtitle->set_text(record->content_subtitle);
            if (item->label_sentenceCount)
                item->label_sentenceCount->set_text(record->sentence_count + kSentenceSuffix);
            if (item->label_level)
                item->label_level->set_text(getInfo_viaWUX.get_level_to_STR(record->level));
            if (item->spriteBG) {
                // History is asked first, so an advert that is in both lists gets the studied
                // tint. One in neither keeps the colour of the template.
                if (studyHistory.is_this_history_registerd(record->common_fileName))
                    item->spriteBG->set_color(kStudiedTint);
                else if (studyHistory.is_this_deleted_registerd(record->common_fileName))
                    item->spriteBG->set_color(kDeletedTint);
            }
            item->is_new_item = is_new_content(*record);
        }
        rows.push_back(row.ref());
    }
    row_template.set_active(false);
    return rows;
}

std::string DetailFuncs_list::remove_parenthesis(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"[", "【"},
                                   std::pair<std::string_view, std::string_view>{"]", "】"}}) {
        // The search goes on behind the inserted text, which takes more bytes than the single one
        // it replaces. "[3] A" becomes "【3】 A". A search by bytes is enough, because in UTF-8 an
        // ASCII bracket never occurs inside a longer character.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

void DetailFuncs_list::set_deleteMode(const std::vector<engine::ObjectRef>& rows,
                                      engine::ObjectRef delete_all) {
    show_delete_buttons(rows, delete_all, true);
}

void DetailFuncs_list::unset_deleteMode(const std::vector<engine::ObjectRef>& rows,
                                        engine::ObjectRef delete_all) {
    show_delete_buttons(rows, delete_all, false);
}

void DetailFuncs_list::show_delete_buttons(const std::vector<engine::ObjectRef>& rows,
                                           engine::ObjectRef delete_all, bool on) {
    for (const engine::ObjectRef& row : rows) {
        auto* item = row ? row->get<ListItem_manager>() : nullptr;
        if (item == nullptr) continue;
        // The two buttons of a row trade places, so a tap in delete mode cannot open the advert by
        // mistake.
        if (item->goBtn) item->goBtn->set_active(!on);
        if (item->deleteBtn) item->deleteBtn->set_active(on);
    }
    if (delete_all) delete_all->set_active(on);
}

void DetailFuncs_list::show_btn_effect(engine::ObjectRef all, engine::ObjectRef like,
                                       engine::ObjectRef history) {
    // All tabs are reset before one is painted, so no earlier selection has to be remembered.
    for (const engine::ObjectRef& tab : {all, like, history})
        if (tab) set_btn_unselected(*tab);
    engine::ObjectRef selected;
    switch (Pelto_Statics::show_list_mode) {
        case Pelto_Statics::SHOW_LIST_MODE::ALL:
            selected = all;
            break;
        case Pelto_Statics::SHOW_LIST_MODE::LIKE:
            selected = like;
            break;
        case Pelto_Statics::SHOW_LIST_MODE::HISTORY:
            selected = history;
            break;
        case Pelto_Statics::SHOW_LIST_MODE::SEARCHED:
            // Search results belong to no tab, so all three stay unselected.
            break;
    }
    if (selected) set_btn_slected(*selected);
}

void DetailFuncs_list::set_btn_slected(engine::GameObject& button) {
    paint_tab(button, kTabSelected);
}

void DetailFuncs_list::set_btn_unselected(engine::GameObject& button) {
    paint_tab(button, kTabUnselected);
}

void DetailFuncs_list::paint_tab(engine::GameObject& button, widgets::Color color) {
    // Only the first two children are coloured, and a button with fewer is accepted; further
    // children keep their colours.
    for (std::size_t i = 0; i < 2 && i < button.child_count(); ++i)
        if (auto* widget = button.child(i).get<widgets::Widget>()) widget->set_color(color);
}

void DetailFuncs_list::cull_rows(const std::vector<engine::ObjectRef>& rows) {
    // The rows share their parent: its world matrix is worked out once per pass.
    const engine::GameObject* parent = nullptr;
    engine::Affine parent_world = engine::Affine::identity();
    for (const engine::ObjectRef& row : rows) {
        if (!row) continue;
        const auto* item = row->get<ListItem_manager>();
        engine::GameObject* content = item != nullptr ? item->root.get() : nullptr;
        if (content == nullptr) continue;
        // The second half of the test is for rows without a parent: the cached pointer is then
        // null as well, and the matrix has to be the identity.
        if (row->parent() != parent || parent == nullptr) {
            parent = row->parent();
            parent_world = parent != nullptr ? parent->world_matrix() : engine::Affine::identity();
        }
        const float y = parent_world.apply(row->local_position()).y;
        // The band is measured in world units, so the scroll offset held by the parent is part of
        // y. Both limits count as inside.
        const bool inside = y >= kCullMinY && y <= kCullMaxY;
        // Written only on a change, since this runs again and again over all rows. The row itself
        // stays active and only its parts are switched, so its position can still be read when it
        // scrolls back.
        if (content->active_self() != inside) content->set_active(inside);
        // The row's invisible tap area goes with its content, so a row outside the band
        // costs the frame nothing beyond itself.
        for (std::size_t i = 0; i < row->child_count(); ++i) {
            engine::GameObject& part = row->child(i);
            if (&part != content && part.active_self() != inside) part.set_active(inside);
        }
    }
}

engine::Routine DetailFuncs_list::IEnum_control_drawCall(std::vector<engine::ObjectRef> rows) {
    // At once, so a list just restored to a scroll value shows its rows in this frame.
    cull_rows(rows);
    // Runs until the routine is stopped. The rows are the coroutine's own copy, so a list built
    // later needs a run of its own.
    for (;;) {
        co_await engine::wait_seconds(kCullSeconds);
        cull_rows(rows);
    }
}

std::string DetailFuncs_list::level_scroll_key(Pelto_Statics::SELECTED_LEVEL level) {
    // The enum value is shifted by one, so value 0 is kept as "level_1_scroll". Reordering the
    // enum would attach positions already saved to other levels.
    return fmt::format("level_{}_scroll", static_cast<int>(level) + 1);
}

engine::Routine DetailFuncs_list::IEnum_set_scrollBar_value_to_saved(
    engine::Ref<widgets::ScrollBar> bar, double delay) {
    co_await engine::wait_seconds(delay);
    // The tab may have changed during the delay, and a position saved for the full list means
    // nothing in the others.
    if (!bar || Pelto_Statics::show_list_mode != Pelto_Statics::SHOW_LIST_MODE::ALL) co_return;
    bar->set_value(
        engine().prefs().get_float(level_scroll_key(Pelto_Statics::selectedLevel), 0.0f));
}

engine::Routine DetailFuncs_list::IEnum_remember_scrollBar(engine::Ref<widgets::ScrollBar> bar) {
    std::optional<float> stored;
    for (;;) {
        co_await engine::wait_seconds(kScrollSaveSeconds);
        // Skips the round instead of ending, so saving resumes when the full list is shown again.
        if (!bar || Pelto_Statics::show_list_mode != Pelto_Statics::SHOW_LIST_MODE::ALL) continue;
        const std::string key = level_scroll_key(Pelto_Statics::selectedLevel);
        base::log_debug(
            fmt::format("selected level: {}", static_cast<int>(Pelto_Statics::selectedLevel)));
        // Every write is durable, so only a value that moved is written.
        const float value = bar->value();
        // Read from the store on the first useful round only, so a bar that has not moved since
        // the last visit causes no write.
        if (!stored) stored = engine().prefs().get_float(key, 0.0f);
        if (*stored == value) continue;
        engine().prefs().set_float(key, value);
        stored = value;
    }
}

void DetailFuncs_list::operate_backKey(engine::ObjectRef level_selector_obj) {
    // The first press opens the level selector and sets the flag; a press while the flag is set
    // leaves for the selector scene. The flag is set even without a selector object, so the second
    // press still leads out.
    if (Pelto_Statics::is_showing_selector) {
        engine().release_unreferenced_assets();
        engine().load_scene(scene_names::kSelector);
        return;
    }
    Pelto_Statics::is_showing_selector = true;
    if (auto* selector =
            level_selector_obj ? level_selector_obj->get<LevelSelector_manager>() : nullptr)
        selector->show();
}

void DetailFuncs_list::show_end_popup() {
    SceneManager_list* list = controller();
    if (list == nullptr) return;
    SceneManager_loading::place_end_popup(list->endPopup_prefab, list->uiroot2_camera.get(),
                                          list->endPopup_obj);
}

bool DetailFuncs_list::is_ios_listing() {
    const services::PlatformKind kind = services::platform_kind();
    // The macOS editor counts as iOS, so the reduced list can be tried without a device.
    return kind == services::PlatformKind::iphone || kind == services::PlatformKind::macos_editor;
}

DetailFuncs_list::Records DetailFuncs_list::get_listDatset_for_iosReview(
    const Records& records) const {
    Records found;
    for (const Record& record : records)
        if (record && record->ios_check) found.push_back(record);
    return found;
}

// ---- going to an advert ----------------------------------------------------------------------

SceneManager_list* DetailFuncs_list::controller() const {
    SceneManager_list* list = object().get<SceneManager_list>();
    if (list == nullptr) base::log_warning("the list's companion has no list controller beside it");
    return list;
}

float DetailFuncs_list::list_scroll_value() const {
    // Asks for the controller directly, not through controller(), so its absence gives 0 without a
    // warning.
    const SceneManager_list* list = object().get<SceneManager_list>();
    return list != nullptr && list->scrollBar ? list->scrollBar->value() : 0.0f;
}

bool DetailFuncs_list::do_we_have_contentFile(const ListDataSet& record) const {
    return ContentFileControls().do_we_have_contentFile(record);
}

bool DetailFuncs_list::is_contentFile_latest(const ListDataSet& record) const {
    const base::DateTime saved =
        Data_updateVersion_manager().load_saved_updateTime(record.common_fileName);
    Debug_print::debug_print("content update time: " + long_date(record.updateTime));
    Debug_print::debug_print("saved  update time: " + long_date(saved));
    // Equal times count as latest: an update at 10:00 with 10:00 saved needs no download, with
    // 09:59 saved it does.
    const bool latest = record.updateTime <= saved;
    base::log_debug(latest ? "it's latest" : "it's old content");
    return latest;
}

void DetailFuncs_list::hand_over(const Record& record) {
    // Kept twice on purpose: the static is what the next scene can see, the field is this
    // component's own copy. goto_studyScene writes the field back, so a static changed in between
    // does not lead to another advert.
    handoff_ = record;
    Pelto_Statics::target_listDataSet = record;
}

void DetailFuncs_list::ask_download_as_no_data(TwoBtn_popupManager& popup, const Record& record) {
    if (!record) return;
    // Has to come before the popup, whose button can name a method but pass no record.
    prepare_prompt(record);
    popup.show(kAskDownloadAbsent + record->fileSize + ")", &object(), "IEnum_download_contents",
               &popup.object(), "unshow", kAskDownloadAbsentFontSize);
}

void DetailFuncs_list::ask_download_for_newUpdate(TwoBtn_popupManager& popup,
                                                  const Record& record) {
    if (!record) return;
    prepare_prompt(record);
    // Declining differs from the other prompt: a package is already there, so the second button
    // goes on to study the older content instead of just closing.
    popup.show(kAskDownloadUpdate + record->fileSize + kAskDownloadUpdateEnd, &object(),
               "IEnum_download_contents", &object(), "goto_studyScene", kAskDownloadUpdateFontSize);
}

void DetailFuncs_list::prepare_prompt(const Record& record) {
    // Kept for IEnum_download_contents, which shows the size in its progress popup.
    Pelto_Statics::current_donwload_size = record->fileSize;
    hand_over(record);
}

engine::Routine DetailFuncs_list::IEnum_download_contents() {
    SceneManager_list* list = controller();
    // Without a prompt beforehand the field is empty, and the advert last chosen in the statics is
    // taken.
    const Record record = handoff_ ? handoff_ : Pelto_Statics::target_listDataSet;
    // One download at a time, and none once the list is being left.
    if (list == nullptr || !record || downloading_ || leaving_) co_return;
    if (!list->downloadManager) {
        base::log_error("the list has no package downloader");
        co_return;
    }
    hand_over(record);
    if (list->twoBtn_popupObj) list->twoBtn_popupObj->unshow();
    engine::Ref<Download_popupManager> popup = list->download_popupObj;
    if (popup) popup->show(kDownloading + Pelto_Statics::current_donwload_size + kDownloadingEnd);
    // Set before the first wait, so a second press finds it already true. The cancel mark of an
    // earlier attempt is cleared with it, or this download would end silently.
    downloading_ = true;
    download_cancelled_ = false;
    engine::Ref<DownLoadManager> manager = list->downloadManager;
    co_await manager->IEnum_download_contentFile(popup, record->common_fileName);
    downloading_ = false;
    // After a cancel the list is already being reloaded, so neither the study scene nor a failure
    // message may follow.
    if (download_cancelled_ || !manager) co_return;
    if (manager->is_succeed) {
        Debug_print::debug_print("go to study!");
        // The scene change is asked for while the popup still covers the list, which leaves no
        // moment for another tap in between.
        goto_studyScene();
        if (popup) popup->unshow();
    } else {
        if (popup) popup->unshow();
        Debug_print::debug_print("fail: download");
        show_message(kDownloadFailed, false);
        // The list stays in use after a failure, so its hand-off mark is taken back. The
        // controller is looked up again because the download took time.
        if (SceneManager_list* still = controller()) still->set_handing_off(false);
    }
    co_await engine::next_frame();
}

void DetailFuncs_list::onClick_cancel_download() {
    SceneManager_list* list = controller();
    if (list == nullptr || leaving_) return;
    if (list->downloadManager) list->downloadManager->dispose_www();
    // Tells the routine waiting in IEnum_download_contents to end without a message or a change of
    // scene.
    download_cancelled_ = true;
    // Search results are not a tab that show_list_mode alone restores, so the restart is told
    // separately to search again.
    if (Pelto_Statics::show_list_mode == Pelto_Statics::SHOW_LIST_MODE::SEARCHED)
        Pelto_Statics::is_restart_scene_by_searching = true;
    Pelto_Statics::is_restart_scene_by_showList = true;
    Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll = true;
    Pelto_Statics::last_scrollBar_value = list_scroll_value();
    if (list->last_taped_ListDataSet)
        Pelto_Statics::last_showed_listDataSet = list->last_taped_ListDataSet;
    // From here on a second cancel, a new download and the step to the study scene are all
    // refused.
    leaving_ = true;
    reload_list();
}

void DetailFuncs_list::goto_studyScene() {
    SceneManager_list* list = controller();
    if (list == nullptr || leaving_) return;
    // Set before anything else, so a double tap or a download finishing at the same time cannot
    // load the scene twice.
    leaving_ = true;
    list->set_handing_off(true);
    if (handoff_) Pelto_Statics::target_listDataSet = handoff_;
    // Position and picture are stored while the bar still exists, so the list can reopen where the
    // user left it.
    Pelto_Statics::last_scrollBar_value = list_scroll_value();
    if (list->scrollBar)
        Remember_last_Values::memorize_last_scroll_n_thumb_by_showMode(
            *list->scrollBar, list->last_taped_ListDataSet);
    Debug_print::debug_print("goto study");
    Debug_print::debug_print(
        fmt::format("remember scroll value: {}", Pelto_Statics::last_scrollBar_value));
    if (Pelto_Statics::show_list_mode == Pelto_Statics::SHOW_LIST_MODE::SEARCHED)
        Pelto_Statics::is_restart_scene_by_searching = true;
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertStudy);
}

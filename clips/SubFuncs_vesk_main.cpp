/*
 * Supplies the clip main scene with its content list, its rows of clips, its moves to other scenes
 * and its notices. The list comes from the network or from a recent local copy, is parsed into
 * records and ends in listDataSets, from which the rest of the scene can build. A watchdog runs
 * beside the download, and the two settle through is_finshed_download which of them ends the wait.
 * State that must outlive a scene load, such as the failure count, the last download time and the
 * input of the list scene, is kept in vesk_Statics, so it has to be written before load_scene is
 * called.
 */
#include "clips/SubFuncs_vesk_main.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "clips/BackupVDO_infos.h"
#include "clips/ContentFile_chekcer.h"
#include "clips/One_edited_menu_infos.h"
#include "clips/Related_vdo_manager.h"
#include "clips/Showing_menuInfo_manager.h"
#include "clips/StudyFileDownload.h"
#include "clips/Vesk_Study_history_manager.h"
#include "clips/YoutubeURL_to_symbol.h"
#include "clips/scroll_save_load_manager.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_Like_manager.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "core/AntiCache.h"
#include "core/GET_CURRENT_OS.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/SmoothScroll_manager.h"
#include "core/String_works.h"
#include "core/TweenShortcuts.h"
#include "core/TwoBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/http/Client.h"
#include "platform/services/UrlOpener.h"

namespace {

using ORDERED = vesk_DownloadDB_process::ORDERED;
using CATEGORY = vesk_ListDataSet::CATEGORY;

// One row of the Korean main screen: `name` becomes the name of the copied row object and also
// appears in the log, while `title` is the text handed to the row's manager.
struct KoreanRow {
    ORDERED ordered;
    const char* name;
    const char* title;
    CATEGORY category;
};
// The order of this table matters: it decides which row comes first when two categories have the
// same latest upload.
constexpr KoreanRow kKoreanRows[] = {
    {ORDERED::DRAMA, "horizontal_list_drama", "드라마 / 시트콤", CATEGORY::DRAMA},
    {ORDERED::ENTERTAIN, "horizontal_list_enter", "예능 / 오락", CATEGORY::ENTERTAIN},
    {ORDERED::INTERVIEW, "horizontal_list_interview", "연설 / 인터뷰", CATEGORY::INTERVIEW},
    {ORDERED::ETC, "horizontal_list_etc", "기타", CATEGORY::ETC},
};

// Put in front of the reply when it is saved to disk. The records of a fresh download are parsed
// from the body without it, while a reused list is parsed from the file that was saved with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

// Parses a list text and splits every raw subtitle; a subtitle that fails marks its record.
vesk_DownloadDB_process::Records parse_and_split(const std::string& text) {
    // Both callers put this in a try block: for a reply a failure means a failed download, for the
    // local copy it means downloading again.
    auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(text);
    vesk_DownloadDB_process::split_raw_subtitles(records);
    return records;
}

}  // namespace

// The popups call back by object and method name, so each string here must match the one passed to
// a popup's show, for example "go_out" in show_download_failedPopup. Renaming one side alone would
// cut the button off from its method.
SubFuncs_vesk_main::SubFuncs_vesk_main() {
    expose("go_out", &SubFuncs_vesk_main::go_out);
    expose("onClick_goto_to_update", &SubFuncs_vesk_main::onClick_goto_to_update);
    expose("show_iosApp_setting", &SubFuncs_vesk_main::show_iosApp_setting);
}

// ---- the content list --------------------------------------------------------------------

bool SubFuncs_vesk_main::is_download_needed(const base::DateTime& now,
                                            OptionalRecords* local_copy) {
    // The first call of a run downloads whatever the age of the local copy. The flag is set at
    // once, so later calls go on to the time test; make_horizontal_scrolls_kor clears it again to
    // force another download.
    if (!vesk_Statics::is_first_started_____for______download_content) {
        vesk_Statics::is_first_started_____for______download_content = true;
        return true;
    }
    const auto& last = vesk_Statics::lastTime_download_content;
    if (!last) return true;
    // The ratio gives minutes with a fraction, so nothing is rounded before the comparison: 90
    // seconds count as 1.5 minutes, not 1.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - *last).count();
    if (minutes > kFreshMinutes) return true;
    try {
        // The copy that passes the test is the one the records come from: read once.
        auto records =
            parse_and_split(base::read_text_file(vesk_Statics::local_contentList_fullPath));
        // Filled on the one path that returns false. On each path that returns true the caller's
        // optional stays as it was, and a null pointer just asks the question.
        if (local_copy != nullptr) *local_copy = std::move(records);
    } catch (const std::exception& e) {
        // Covers a file that is missing or unreadable as well as one that no longer parses; either
        // way the network is the fallback, not an error for the user.
        base::log_debug(fmt::format("the local clip list is downloaded again: {}", e.what()));
        return true;
    }
    return false;
}

// Leaves listDataSets empty until records are ready, so a reader during the wait finds no list,
// not an old one. Either the download branch fills it from the reply or the last lines fill it
// from the copy that is_download_needed has already parsed.
engine::Routine SubFuncs_vesk_main::IEnum_get_contentsList() {
    listDataSets.reset();
    OptionalRecords local_copy;
    if (is_download_needed(base::DateTime::now_local(), &local_copy)) {
        is_finshed_download = false;
        // Started before the first request, so in English mode its time limit covers the menu list
        // and the clip list together, not each of them.
        watchdog_ = start_routine(IEnum_timeOver_check());

        bool failed = false;
        if (english()) {
            if (auto* menu = object().get<Showing_menuInfo_manager>()) {
                co_await menu->IEnum_get_menuList();
                // A menu error doesn't end the routine here: the clip list is still requested, and
                // the test after the reply treats either failure as a failure of the whole.
                failed = menu->is_error;
            }
        }
        std::string url;
        if (english())
            url = AntiCache::URLAntiCacheRandomizer(vesk_Statics::url_download_contentList_eng());
        else if (vesk_Statics::is_using_testServer)
            url = AntiCache::URLAntiCacheRandomizer(
                vesk_Statics::url_download_contentList_bluehost());
        else
            url = vesk_Statics::url_download_contentList();
        // The reply is held in a member, not a local, so that IEnum_timeOver_check can drop it
        // while this routine is still waiting on it.
        www_list_ = http::client(engine()).post_form(url, {{"pw", vesk_Statics::url_pw()}});
        co_await http::wait(www_list_);
        if (is_finshed_download) co_return;  // the watchdog gave up on it

        // The reply replaces the local copy only once it has parsed.
        std::optional<Records> parsed;
        if (!www_list_.is_success()) {
            base::log_warning(fmt::format("clip list download failed (status {}): {}",
                                          www_list_.status(), www_list_.error()));
        } else {
            try {
                parsed = parse_and_split(www_list_.body());
            } catch (const vesk_CatalogueError& e) {
                base::log_warning(fmt::format("clip list reply does not read: {}", e.what()));
            }
        }
        // No stop of the watchdog is needed on this path: IEnum_failed_download sets
        // is_finshed_download before it first waits, and the watchdog returns when it finds that
        // set.
        if (failed || !parsed) {
            www_list_.reset();
            co_await IEnum_failed_download();
            co_return;
        }
        // From here on the download counts as won. The watchdog is stopped and the flag set with
        // no wait in between, so it can't wake up and count a failure for a list that has arrived.
        if (watchdog_ != 0) stop_routine(watchdog_);
        vesk_Statics::download_error_count = 0;
        is_finshed_download = true;
        // Written on success alone, so a failed attempt doesn't make an older local copy look
        // fresh to is_download_needed.
        vesk_Statics::lastTime_download_content = base::DateTime::now_local();
        try {
            std::filesystem::create_directories(vesk_Statics::local_download_path);
            std::string text(kByteOrderMark);
            text += www_list_.body();
            // The raw reply is saved, not the parsed records, so a later reuse goes through the
            // same parse_and_split. The body must be written before www_list_ is reset below.
            base::write_file_atomically(vesk_Statics::local_contentList_fullPath, text);
        } catch (const std::exception& e) {
            // The records are in hand; only the next start's reuse is lost.
            base::log_warning(fmt::format("clip list not cached: {}", e.what()));
        }
        www_list_.reset();
        listDataSets = std::move(*parsed);
        co_await engine::next_frame();
        co_return;
    }
    listDataSets = std::move(local_copy);
    co_await engine::next_frame();
}

// Counts the failure and loads the active scene again, which begins the whole start anew. The
// count is in vesk_Statics, so it adds up over these reloads until a successful download sets it
// back to zero.
engine::Routine SubFuncs_vesk_main::IEnum_failed_download() {
    vesk_Statics::download_error_count += 1;
    is_finshed_download = true;
    engine().release_unreferenced_assets();
    engine().load_scene(engine().active_scene_name());
    // This never returns, so a routine that awaits it doesn't run on without records while the
    // scene is being replaced.
    for (;;)
        co_await engine::wait_real_seconds(kFailedReloadPollSeconds);
}

// Gives the download a fixed time. When it wakes, is_finshed_download tells whether the other
// routine has already succeeded or failed; if not, it drops the reply and takes the failure path
// itself, which also sets the flag that the download routine tests after its wait.
engine::Routine SubFuncs_vesk_main::IEnum_timeOver_check() {
    co_await engine::wait_real_seconds(kWatchdogSeconds);
    if (is_finshed_download) co_return;
    base::log_warning("clip list request too slow: given up and counted as a failure");
    www_list_.reset();
    co_await IEnum_failed_download();
}

// ---- the test-record filter --------------------------------------------------------------

SubFuncs_vesk_main::OptionalRecords
SubFuncs_vesk_main::remove_testContent_without_CAN_PLAY_WEITH_NEW_PLUGIN(
    const OptionalRecords& records) {
    // Keeps each record that isn't marked "test", and a marked one just when its raw subtitle
    // contains the plugin mark. The input list isn't changed, and a missing list is treated like
    // an empty one.
    Records kept;
    if (records)
        for (const auto& record : *records)
            if (record->etc != "test" ||
                record->raw_subtitle.find(vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN) !=
                    std::string::npos)
                kept.push_back(record);
    return vesk_DownloadDB_process::arraylist_to_array(std::move(kept));
}

// ---- rows -------------------------------------------------------------------------------

engine::GameObject& SubFuncs_vesk_main::create_one_horizontal_scroll(
    engine::GameObject& row_template, int k, float gap_y, float gap_x, const Records& records,
    const std::string& name, const std::string& title, const std::string& content_code) {
    // Rows are placed by index from the template's own height: with the template at 100 and a
    // gap_y of -300, rows 0, 1 and 2 stand at 100, -200 and -500. The template must therefore not
    // be moved while rows are still being made.
    engine::GameObject& row = ObjectHelper::copy_obj(row_template, name);
    ObjectHelper::set_local_y(row, row_template.local_position().y + static_cast<float>(k) * gap_y);
    if (auto* manager = row.get<vesk_One_horizontalScroll_manager>())
        manager->initialize(records, vesk_Statics::max_horizontal_itemCount, gap_x, title,
                            content_code);
    return row;
}

// Works in two passes, because a row's place depends on the dates of all the others: the first
// collects the categories that have clips with their latest date, the second creates the rows in
// sorted order. The template is hidden once the copies exist.
SubFuncs_vesk_main::ScrollMemory SubFuncs_vesk_main::make_horizontal_scrolls_kor(
    SmoothScroll_manager& smoothScroll_manager, const vesk_DownloadDB_process& processor,
    float gap_y, float gap_x, engine::GameObject& row_template, ScrollMemory memory) {
    // The categories that have clips, latest upload first (equal ones in the fixed order); a
    // category without clips gets no row, and the next start downloads the list again.
    struct Placed {
        const KoreanRow* row;
        std::int64_t latest;
    };
    std::vector<Placed> placed;
    for (const KoreanRow& row : kKoreanRows) {
        const auto records = processor.get_listDataset(row.category, true);
        if (!records || records->empty()) {
            base::log_warning(
                fmt::format("the clip list has no {} clips: no row for them", row.name));
            // Makes the next is_download_needed return true whatever the age of the local copy, so
            // a list that lacks a category isn't reused.
            vesk_Statics::is_first_started_____for______download_content = false;
            continue;
        }
        placed.push_back({&row, vesk_DownloadDB_process::get_latest_date(records)});
    }
    // With latest values of 5, 9 and 9 for drama, entertain and interview, the order becomes
    // entertain, interview, drama. A plain sort could swap the two equal ones from one start to
    // the next.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.latest > b.latest; });
    std::vector<engine::GameObject*> rows;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const KoreanRow& row = *placed[k].row;
        // `k` counts the placed rows, not the table entries, so a skipped category leaves no gap.
        // The list is dereferenced without a test because `placed` holds just the categories for
        // which the same call gave records.
        rows.push_back(&create_one_horizontal_scroll(
            row_template, static_cast<int>(k), gap_y, gap_x,
            *processor.get_listDataset(row.category, true), row.name, row.title, ""));
    }
    row_template.set_active(false);
    return set_to_scroll_manager(smoothScroll_manager, rows, std::move(memory));
}

// Builds one row for each menu entry with enough clips, in menu order and without sorting by date.
// It reads the menu and the total list from vesk_Statics, so both must be filled before the call;
// without a menu it makes no rows.
SubFuncs_vesk_main::ScrollMemory SubFuncs_vesk_main::make_horizontal_scrolls_eng(
    SmoothScroll_manager& smoothScroll_manager, float gap_y, float gap_x,
    engine::GameObject& row_template, ScrollMemory memory) {
    row_template.set_active(true);
    std::vector<engine::GameObject*> rows;
    Related_vdo_manager related;
    if (const auto& menu = vesk_Statics::edited_menu_info_list) {
        for (const auto& entry : *menu) {
            if (!entry) continue;
            // An entry needs at least three clips: a count of 2 is skipped, 3 gets a row.
            if (vesk_DownloadDB_process::get_contentCount_byName(vesk_Statics::total_listDataSet,
                                                                 entry->code) <= 2)
                continue;
            // The number of rows made so far serves as the index. If the second of three entries
            // is skipped, the third gets index 1 and stands directly below the first.
            engine::GameObject& row =
                create_one_horizontal_scroll(row_template, static_cast<int>(rows.size()), gap_y,
                                             gap_x, related.get_vdo_sameSeriez(entry->code, true),
                                             entry->code, entry->title, entry->code);
            if (auto* manager = row.get<vesk_One_horizontalScroll_manager>())
                manager->by_contentName_showing = entry->title;
            rows.push_back(&row);
        }
    }
    row_template.set_active(false);
    return set_to_scroll_manager(smoothScroll_manager, rows, std::move(memory));
}

// Hands the new rows to the two places that need them: the scroll manager gets their scroll views,
// the memory their scroll bars. Both lists are replaced, not extended, so nothing from earlier
// rows stays in them. `memory` must not be null here.
SubFuncs_vesk_main::ScrollMemory SubFuncs_vesk_main::set_to_scroll_manager(
    SmoothScroll_manager& smoothScroll_manager, const std::vector<engine::GameObject*>& rows,
    ScrollMemory memory) {
    std::vector<engine::ObjectRef> views;
    memory->scrollBars_horizontal.clear();
    for (engine::GameObject* row : rows) {
        if (engine::GameObject* view = row->find_child("Horizontal_scrollView"))
            views.push_back(view->ref());
        if (auto* manager = row->get<vesk_One_horizontalScroll_manager>())
            memory->scrollBars_horizontal.push_back(manager->scrollBar_horizontal);
    }
    smoothScroll_manager.left_right_scrolls = std::move(views);
    return memory;
}

// Goes through the direct children of the parent and passes over any without a row manager or
// scroll bar, so the hidden template or other objects may sit among the rows.
void SubFuncs_vesk_main::set_horizontal_screen_to_value(float value,
                                                        engine::GameObject& rows_parent) {
    for (engine::GameObject* row : rows_parent.children())
        if (auto* manager = row->get<vesk_One_horizontalScroll_manager>())
            if (manager->scrollBar_horizontal) manager->scrollBar_horizontal->set_value(value);
}

// ---- the study file ----------------------------------------------------------------------

bool SubFuncs_vesk_main::is_wuxFile_noProblem() const {
    // With no clip chosen for study the answer is false, the same as for a file that can't be
    // used.
    const auto& record = vesk_Statics::toStudy_listDataSet;
    return record != nullptr && is_wuxFile_noProblem(*record);
}

bool SubFuncs_vesk_main::is_wuxFile_noProblem(const vesk_ListDataSet& record) const {
    return ContentFile_chekcer(engine().folders().temporary_cache()).is_wuxFile_usable(record);
}

// The outcome is reported through is_success_download_contentFile, which is cleared first so that
// an earlier success can't be read as this one's. The record is taken by value: the coroutine
// keeps its own copy across the waits, even if the caller's variable is gone by then.
engine::Routine SubFuncs_vesk_main::IEnum_download_contentFile(Record record) {
    is_success_download_contentFile = false;
    http::Pending reply = http::client(engine()).get(StudyFileDownload::url_of(*record));
    co_await http::wait(reply);
    is_success_download_contentFile =
        StudyFileDownload::store_reply(reply, *record, engine().folders().temporary_cache());
    reply.reset();
    co_await engine::next_frame();
}

// ---- lists -------------------------------------------------------------------------------

void SubFuncs_vesk_main::operate_goto_listScene(const OptionalRecords& records,
                                                const std::string& title,
                                                const ScrollMemory& memory, bool is_like_mode) {
    // The list scene takes its input from these statics, so they are set before the load. The
    // active scene's name is also read now, while it is still this scene, and the scroll positions
    // are saved while their scroll bars still exist.
    vesk_Statics::to_loaded_listDataset_inListScene = records;
    vesk_Statics::last_loaded_sceneName = engine().active_scene_name();
    vesk_Statics::title_of_listScene = title;
    vesk_Statics::is_likeMode_ListScene = is_like_mode;
    if (memory) memory->save_scroll_values();
    engine().release_unreferenced_assets();
    engine().load_scene(kListScene);
}

// An empty favourites list shows a message and stays in this scene. Otherwise the list scene is
// opened in like mode, which operate_goto_history leaves off.
void SubFuncs_vesk_main::operate_goto_likeList(const ScrollMemory& memory) {
    const auto records = vesk_Like_manager::get_like_listDataset(
        vesk_DownloadDB_process::array_to_arraylist(vesk_Statics::total_listDataSet));
    if (!records || records->empty()) {
        show_no_like();
        return;
    }
    operate_goto_listScene(records, kLikeTitle, memory, true);
}

void SubFuncs_vesk_main::operate_goto_history(const ScrollMemory& memory) {
    const auto records = Vesk_Study_history_manager::load_history(kHistoryCount, false);
    if (!records || records->empty()) {
        show_no_history();
        return;
    }
    operate_goto_listScene(records, kHistoryTitle, memory, false);
}

void SubFuncs_vesk_main::show_no_like() {
    if (auto* popup = OneBtn_popupManager::find_in(engine()))
        popup->show(english() ? "There are no contents \r\n on your Favorites list."
                              : "즐겨찾기를 표시한 영상이 없습니다.",
                    kPopupFontSize, kPopupScale);
}

void SubFuncs_vesk_main::show_no_history() {
    if (auto* popup = OneBtn_popupManager::find_in(engine()))
        popup->show(english() ? "There are no contents\r\n you've seen." : "학습내역이 없습니다.",
                    kPopupFontSize, kPopupScale);
}

// Compares calendar days, not a span of 24 hours: at 00:10 a clip uploaded at 23:50 the evening
// before doesn't count, though it is 20 minutes old. Records marked as having an error are left
// out.
SubFuncs_vesk_main::OptionalRecords SubFuncs_vesk_main::get_today_uploaed_dataList(
    const base::DateTime& today) {
    Records found;
    if (const auto& all = vesk_Statics::total_listDataSet)
        for (const auto& record : *all)
            if (!record->is_having_error && record->updateTime.year() == today.year() &&
                record->updateTime.month() == today.month() &&
                record->updateTime.day() == today.day())
                found.push_back(record);
    return vesk_DownloadDB_process::arraylist_to_array(std::move(found));
}

// ---- failures ----------------------------------------------------------------------------

void SubFuncs_vesk_main::show_download_failedPopup() {
    OneBtn_popupManager* popup = OneBtn_popupManager::find_in(engine());
    if (popup == nullptr) {
        base::log_error("the clip main scene has no oneBtn_popup for the network message");
        return;
    }
    // The user leaves through the popup: its button calls go_out on this object by name, and that
    // loads the selector scene.
    popup->show(kNetworkMessage, &object(), "go_out", kPopupFontSize, kPopupScale);
}

void SubFuncs_vesk_main::go_out() {
    engine().release_unreferenced_assets();
    engine().load_scene("SELECTOR");
}

// ---- the update notice -------------------------------------------------------------------

std::optional<SubFuncs_vesk_main::Notice> SubFuncs_vesk_main::read_notice(std::string_view text,
                                                                          bool is_android) {
    // The text is cut at "@" into a leading piece, the Android notice and the iOS notice, and each
    // notice at "/" into version and message. From "x@12/New#words@7/Other" Android reads version
    // 12 with "New#words", iOS version 7 with "Other". Too few pieces on either level give no
    // notice, and a message ends at its next "/".
    const auto pieces = String_works::get_divided_strs(text, "@");
    if (!pieces || pieces->size() < 3) return std::nullopt;
    const auto parts = String_works::get_divided_strs((*pieces)[is_android ? 1 : 2], "/");
    if (!parts || parts->size() < 2) return std::nullopt;
    const std::string& number = (*parts)[0];
    Notice notice;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), notice.version);
    // The whole piece must be a number that fits: "12a" stops before the end, " 12" doesn't start
    // with a digit, and a value too large gives an error. Each of them gives no notice, not a
    // partly read version.
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        return std::nullopt;
    notice.text = (*parts)[1];
    return notice;
}

engine::Routine SubFuncs_vesk_main::IEnum_update_check() {
    if (english()) co_return;
    http::Pending reply = http::client(engine()).get(
        AntiCache::URLAntiCacheRandomizer(vesk_Statics::url_update_app_info()));
    co_await http::wait(reply);
    // A failed request becomes an empty text, so it takes the same way out as a reply that doesn't
    // parse: a debug line and no popup. The body is copied before the reply is reset.
    const std::string text = reply.is_success() ? reply.body() : std::string();
    reply.reset();
    const auto notice = read_notice(text, GET_CURRENT_OS::is_this_android());
    if (!notice) {
        base::log_debug(kUpdateParseError);
        co_return;
    }
    // Equal versions count as up to date: with version_code 12 a notice for 12 is silent and one
    // for 13 is shown.
    if (vesk_Statics::version_code >= notice->version) co_return;
    // A popup already on screen, such as the network message, takes precedence, and the update
    // notice is dropped for this call, not queued.
    if (auto* shown = OneBtn_popupManager::find_in(engine());
        shown && shown->root && shown->root->active_self())
        co_return;
    OneBtn_popupManager* popup = OneBtn_popupManager::find_in(engine(), "oneBtn_popup_veryBig");
    if (popup == nullptr) co_return;
    std::string message = std::string(kUpdateTitle) + notice->text;
    // Each "#" in the notice stands for a line break. The search resumes at the place just
    // replaced, which is enough because the inserted text has no "#" of its own, so the loop ends.
    for (std::size_t at = message.find('#'); at != std::string::npos; at = message.find('#', at))
        message.replace(at, 1, "\r\n");
    popup->show(message, &object(), "onClick_goto_to_update", kUpdateFontSize, kUpdateScale);
}

void SubFuncs_vesk_main::onClick_goto_to_update() {
    const std::string page = base::settings().get_string(
        GET_CURRENT_OS::is_this_android() ? kAndroidStorePageSetting : kIosStorePageSetting);
    engine().local<services::UrlOpener>().open(page, "the store page");
}

// ---- the notification prompt -------------------------------------------------------------

engine::Routine SubFuncs_vesk_main::IEnum_show_pushGuide_oniOS() {
    // The checks that need no waiting come first, so the delay is spent just on devices where the
    // guide may still appear.
    if (GET_CURRENT_OS::is_this_android()) co_return;
    if (ObjectHelper::get_setting_bool(kPushGuideShownKey, false)) co_return;
    co_await engine::wait_seconds(kPushGuideDelaySeconds);
    const int count = engine().prefs().get_int(kStartedCountKey, 0);
    // Not in the run that raised the count: the third counted run is the first to show it.
    if (count > kStartsBeforePushGuide && !vesk_Statics::is_checked_app_started_count) {
        show_popup_to_pushSetting();
        ObjectHelper::save_setting_bool(kPushGuideShownKey, true);
    } else if (!vesk_Statics::is_checked_app_started_count) {
        // Raises the stored count once per run: the flag in vesk_Statics outlives a scene reload,
        // so coming back to this scene doesn't count as another start. Once the guide has been
        // shown, the setting tested above ends the routine before it gets here.
        engine().prefs().set_int(kStartedCountKey, count + 1);
        vesk_Statics::is_checked_app_started_count = true;
    }
}

void SubFuncs_vesk_main::show_popup_to_pushSetting() {
    engine::GameObject* object = engine().find("twoBtn_popup_forPush");
    auto* popup = object != nullptr ? object->get<TwoBtn_popupManager>() : nullptr;
    if (popup == nullptr) {
        base::log_error("the clip main scene has no twoBtn_popup_forPush");
        return;
    }
    // The two buttons go to different objects: the first calls this component, the second calls
    // "unshow" on the popup itself. The local variable `object` hides the member function of that
    // name, hence this->object().
    popup->show("", &this->object(), "show_iosApp_setting", object, "unshow", kPushFontSize);
    if (popup->obj_to_show) {
        // The panel is put at its starting height before the tween begins, so each showing slides
        // in from the same place, wherever the last one ended.
        ObjectHelper::set_local_y(*popup->obj_to_show, kPushPanelFromY);
        TweenShortcuts::Move_local_y(*popup->obj_to_show, kPushPanelToY, kPushPanelSeconds,
                                     TweenShortcuts::EaseKind::ease_out_sine);
    }
}

void SubFuncs_vesk_main::show_iosApp_setting() {
    engine::GameObject* object = engine().find("twoBtn_popup_forPush");
    if (auto* popup = object != nullptr ? object->get<TwoBtn_popupManager>() : nullptr)
        popup->unshow();
}

// ---- the makers' helpers -----------------------------------------------------------------

engine::Routine SubFuncs_vesk_main::IEnum_get_backupVDO_list_on_our_server() {
    // Fills the fallback list in vesk_Statics that remove_testMark_if_it_is_on_ourServer reads, so
    // it should have finished before that is called. A failed request leaves the list as it was
    // and finishes after a pause.
    http::Pending reply = http::client(engine()).get(vesk_Statics::url_get_vdo_list_on_ourServer());
    co_await http::wait(reply);
    if (!reply.is_success()) {
        reply.reset();
        co_await engine::wait_real_seconds(kFailedBackupListWaitSeconds);
        co_return;
    }
    if (BackupVDO_infos::read_list_into(reply.body(), vesk_Statics::backupVDO_infos))
        base::log_debug(fmt::format("fallback videos on our server: {}",
                                    vesk_Statics::backupVDO_infos->size()));
}

// Changes the records in place and returns the same list, so other holders of these records see
// the new marks too. A record whose subtitle doesn't parse is logged and keeps the mark it had.
SubFuncs_vesk_main::OptionalRecords SubFuncs_vesk_main::remove_testMark_if_it_is_on_ourServer(
    const OptionalRecords& records) {
    if (!records) return records;
    const auto ids = BackupVDO_infos::make_arrayList_symbols(vesk_Statics::backupVDO_infos);
    const auto holds = [&ids](const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    int restored = 0;
    for (const auto& record : *records) {
        if (record->is_having_error) continue;
        try {
            // Must run before the address is read below, as the record's fields are built from the
            // raw subtitle here.
            record->make_db_from_rawSubtitle();
        } catch (const vesk_CatalogueError& e) {
            base::log_debug(fmt::format("{}: {}", record->common_fileName, e.what()));
            continue;
        }
        if (record->etc == "test" &&
            holds(YoutubeURL_to_symbol::URL_to_symbol(record->youtbe_url))) {
            record->etc.clear();
            ++restored;
        }
        // Comes after the restore so that it has the last word: with "abc is testing" in the
        // server's list, the clip "abc" ends as "test" even if its video is there too and its mark
        // has just been cleared.
        if (holds(record->common_fileName + " is testing")) record->etc = "test";
    }
    base::log_debug(fmt::format("restore_count  !!!!!!!!!! : {}", restored));
    return records;
}

// Stricter than the filter with the plugin mark: here each record marked "test" is dropped. The
// marks should be settled first, since a mark cleared afterwards doesn't bring a record back into
// this result.
SubFuncs_vesk_main::OptionalRecords SubFuncs_vesk_main::remove_testContent(
    const OptionalRecords& records) {
    Records kept;
    if (records)
        for (const auto& record : *records)
            if (record->etc != "test") kept.push_back(record);
    base::log_debug(fmt::format("all count: {}", records ? records->size() : 0));
    base::log_debug(fmt::format("sorted count: {}", kept.size()));
    return vesk_DownloadDB_process::arraylist_to_array(std::move(kept));
}

bool SubFuncs_vesk_main::did_download_this_contentFile(const vesk_ListDataSet& record) const {
    // The name becomes part of a file path, so one that isn't a plain path segment is answered
    // with false before the disk is touched.
    if (!base::is_safe_path_segment(record.common_fileName)) return false;
    std::error_code error;
    // Tests that the file exists, not what is in it. The overload with an error code doesn't throw
    // on a file system error but gives false, so such a file counts as not downloaded.
    return std::filesystem::exists(
        std::filesystem::path(engine().folders().temporary_cache()) /
            (record.common_fileName + vesk_Statics::contentFile_extension),
        error);
}

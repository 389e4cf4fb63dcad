/*
 * Tries clips one by one in the stream player and sorts their codes into playable and failing
 * lists. On each scene load on_start plays a link left in url_to_check, or lets take_next start
 * the run's next record. Player events, the watchdog and on_frame then reach a verdict, and
 * move_on reloads the scene, which brings control back to on_start. Members last for one load,
 * while the mode, index, counters and lists live in vesk_Statics. The settled_ and started_ flags
 * shut out late events, so one load gives a clip at most one verdict.
 */
#include "authoring/SceneManager_check_playWell.h"

#include <fmt/format.h>

#include "authoring/Check_cantplay_url.h"
#include "authoring/ToolScenes.h"
#include "clips/vesk_ListDataSet.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ScreenPolicy.h"

namespace {

using Mode = vesk_Statics::PLAYWELL_CHECK_MODE;

// A reference that yields no object is passed over, so callers need no check of their own.
void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// An absent list and an empty one both give "". Codes a and b give "a,b", with no comma at the
// end.
std::string joined(const vesk_Statics::TextList& list) {
    std::string text;
    if (!list) return text;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i > 0) text += ",";
        text += (*list)[i];
    }
    return text;
}

// Creates the list on first use, so a verdict is kept even if no run has prepared the list.
void add_to(vesk_Statics::TextList& list, std::string code) {
    if (!list) list.emplace();
    list->push_back(std::move(code));
}

std::size_t count_of(const vesk_Statics::TextList& list) {
    return list ? list->size() : 0;
}

}  // namespace

// Handlers are registered under text names that the compiler does not check against the methods.
// Renaming a method leaves its old name in force until the string is changed too.
SceneManager_check_playWell::SceneManager_check_playWell() {
    expose("onClick_url_test", &SceneManager_check_playWell::onClick_url_test);
    expose("onClick_check_goodVDO_from_testContent",
           &SceneManager_check_playWell::onClick_check_goodVDO_from_testContent);
    expose("onClick_check_wrongVDO_from_normalContent",
           &SceneManager_check_playWell::onClick_check_wrongVDO_from_normalContent);
    expose("onClick_open_updator", &SceneManager_check_playWell::onClick_open_updator);
    expose("onClick_cantPlay_list", &SceneManager_check_playWell::onClick_cantPlay_list);
    expose("onClick_getClipboard_good_list",
           &SceneManager_check_playWell::onClick_getClipboard_good_list);
    expose("onClick_getClipboard_error_list",
           &SceneManager_check_playWell::onClick_getClipboard_error_list);
    expose("onClick_x", &SceneManager_check_playWell::onClick_x);
    expose("restart_scene", &SceneManager_check_playWell::restart_scene);
    expose("vdo_url_ready", &SceneManager_check_playWell::vdo_url_ready);
    expose("started_vdo", &SceneManager_check_playWell::started_vdo);
    expose("error_vdo", &SceneManager_check_playWell::error_vdo);
}

void SceneManager_check_playWell::on_start() {
    subFuncs = object().get<SubFunc_check_playWell>();
    engine::PrefStore& prefs = engine().prefs();
    if (input_startIndex)
        input_startIndex->set_value(std::to_string(prefs.get_int(kStartPref, kDefaultStart)));
    if (input_endIndex)
        input_endIndex->set_value(std::to_string(prefs.get_int(kEndPref, kDefaultEnd)));
    engine().local<services::ScreenPolicy>().set_full_screen(false);
    // The records are kept in vesk_Statics across reloads, so a long run does not load them again
    // for each clip. While they are absent, every scene start tries again.
    if (!vesk_Statics::listDataSets_toCheck_url && subFuncs)
        vesk_Statics::listDataSets_toCheck_url = subFuncs->load_all_listDataset();

    if (vesk_Statics::playerWell_checkMode == Mode::NOTHING) {
        if (!vesk_Statics::url_to_check.empty()) {
            std::string link = std::move(vesk_Statics::url_to_check);
            // A moved-from string has no guaranteed content. Clearing it makes sure that the next
            // load does not find this link again.
            vesk_Statics::url_to_check.clear();
            if (label_progress) label_progress->set_text("playing: " + link);
            play(std::move(link));
        }
        return;
    }
    if (!vesk_Statics::listDataSets_toCheck_url) {
        // Without this the next load would enter the run again with no records to take.
        vesk_Statics::playerWell_checkMode = Mode::NOTHING;
        if (label_progress)
            label_progress->set_text(
                "저장된 컨텐츠 리스트가 없습니다. 클립 메인 화면을 한 번 연 뒤 다시 시작하세요.");
        return;
    }
    take_next();
}

void SceneManager_check_playWell::take_next() {
    const auto& records = *vesk_Statics::listDataSets_toCheck_url;
    const bool is_test = vesk_Statics::playerWell_checkMode == Mode::CHEK_GOOD_FROM_TEST;
    // The end comes from the preferences, not the input field, because start_run stores it there
    // before the reload.
    const int end = engine().prefs().get_int(kEndPref, kDefaultEnd);
    // With an end of 5, index 5 is still tried and index 6 ends the run. A list shorter than the
    // range ends it too: 40 records with an end of 100 are tried from 0 to 39.
    if (vesk_Statics::checking_index < 0 ||
        static_cast<std::size_t>(vesk_Statics::checking_index) >= records.size() ||
        end < vesk_Statics::checking_index) {
        end_run(is_test);
        return;
    }
    // Both are dereferenced below. Dropping the mode ends the run, so a later load does not stop
    // here again.
    if (!subFuncs || !utubePlayer) {
        base::log_error("the playability check has no companion or no stream player");
        vesk_Statics::playerWell_checkMode = Mode::NOTHING;
        return;
    }
    // The counter is static and survives the reload, so the previous clip's failed tries would
    // otherwise count against this one.
    vesk_Statics::url_error_count_asTry_inThisScene = 0;
    const SubFunc_check_playWell::Taken taken =
        is_test ? subFuncs->initial_operate_CHECK_GOOD_FROM_TEST(label_progress.get(), records,
                                                                 *utubePlayer)
                : subFuncs->initial_operate_CHECK_WRONG_FROM_NORMAL(label_progress.get(), records,
                                                                    *utubePlayer);
    current_listDataset = taken.record;
    switch (taken.outcome) {
        case SubFunc_check_playWell::Outcome::playing:
            // There is no open() here, since the companion was handed the player above. The link
            // is kept so that IEnum_retry can open it again.
            link_ = std::string(base::trim(current_listDataset->youtbe_url));
            started_ = false;
            watchdog_ = start_routine(IEnum_watch_start());
            break;
        case SubFunc_check_playWell::Outcome::skipped:
            // A skipped record enters neither list.
            move_on();
            break;
        case SubFunc_check_playWell::Outcome::unreadable:
            record_failing();
            move_on();
            break;
    }
}

// Runs inside on_start with no reload after it, so the scene stays as it is and shows the result
// button for the kind of run that ended. The state is reset before the label check, so a missing
// label cannot leave the run open.
void SceneManager_check_playWell::end_run(bool is_test) {
    vesk_Statics::url_to_check.clear();
    vesk_Statics::playerWell_checkMode = Mode::NOTHING;
    set_active(is_test ? get_goodResult_btn : get_errorResult_btn, true);
    if (!label_progress) return;
    const std::size_t failing = count_of(vesk_Statics::cantPlay_contentName_arrayList);
    label_progress->set_text(
        is_test ? fmt::format("끝: 재생됨 {}개, 재생 안 됨 {}개",
                              count_of(vesk_Statics::canPlay_contentName_arrayList), failing)
                : fmt::format("끝: 재생 안 되는 클립 {}개", failing));
}

void SceneManager_check_playWell::play(std::string link) {
    if (!utubePlayer) return;
    link_ = std::move(link);
    // The flags are reset before open(), so that an event raised during the call is judged against
    // this link and is not wiped afterwards.
    started_ = false;
    settled_ = false;
    utubePlayer->open(link_);
    watchdog_ = start_routine(IEnum_watch_start());
}

engine::Routine SceneManager_check_playWell::IEnum_watch_start() {
    co_await engine::wait_real_seconds(kStartWatchdogSeconds);
    // Tested after the wait, because the clip may have started or the load may have been settled
    // in the meantime.
    if (!started_ && !settled_)
        failed_try(fmt::format("it did not start within {} s", kStartWatchdogSeconds));
}

engine::Routine SceneManager_check_playWell::IEnum_retry() {
    co_await engine::wait_real_seconds(kRetryPauseSeconds);
    // The close button may have settled the load during the pause; opening the link then would
    // start playback in a scene that is being left.
    if (settled_ || !utubePlayer) co_return;
    started_ = false;
    utubePlayer->open(link_);
    watchdog_ = start_routine(IEnum_watch_start());
}

// The watchdog and the player's error event both end up here. Once a clip has started, a later
// error no longer counts as a failed try.
void SceneManager_check_playWell::failed_try(std::string_view why) {
    if (settled_ || started_) return;
    stop_routine(watchdog_);
    ++vesk_Statics::url_error_count_asTry_inThisScene;
    base::log_warning(fmt::format("try {} of {} failed: {}",
                                  vesk_Statics::url_error_count_asTry_inThisScene, link_, why));
    // With a limit of 2, the first and second failures lead to a retry and the third gives up. A
    // link that only ever times out therefore takes about 3 × 15 + 2 × 1 = 47 seconds.
    if (vesk_Statics::url_error_count_asTry_inThisScene <= kMaxFailedTries) {
        start_routine(IEnum_retry());
        return;
    }
    vesk_Statics::url_error_count_asTry_inThisScene = 0;
    // Set before stop(), so an event raised by stopping is ignored and does not count as another
    // failure.
    settled_ = true;
    if (utubePlayer) utubePlayer->stop();
    // A link played by hand has no record to list and no successor, so the scene stays and only
    // the label changes.
    if (vesk_Statics::playerWell_checkMode == Mode::NOTHING) {
        if (label_progress) label_progress->set_text("did not play: " + link_);
        return;
    }
    record_failing();
    move_on();
}

// Also called for records that never reached the player. Both kinds of run list the code, but only
// the run over published clips raises the error total.
void SceneManager_check_playWell::record_failing() {
    if (!current_listDataset) return;
    add_to(vesk_Statics::cantPlay_contentName_arrayList,
           std::string(base::trim(current_listDataset->common_fileName)));
    if (vesk_Statics::playerWell_checkMode == Mode::CHECK_WRONG_FROM_NORMAL) {
        base::log_debug(kFailingMark);
        ++vesk_Statics::total_URLerror_count;
    }
}

void SceneManager_check_playWell::move_on() {
    // Events can still arrive until the scene is replaced; with the flag set they change nothing.
    settled_ = true;
    restart_scene();
}

void SceneManager_check_playWell::restart_scene() {
    engine().release_unreferenced_assets();
    engine().reload_scene();
}

void SceneManager_check_playWell::vdo_url_ready() {
    base::log_debug("vdo_url_ready");
}

// What a start means depends on the mode. In the run over published clips it is the expected
// result, so nothing is recorded and the next clip follows. In a test run the clip must still be
// listed as good, which is left to on_frame.
void SceneManager_check_playWell::started_vdo() {
    if (settled_ || started_) return;
    started_ = true;
    stop_routine(watchdog_);
    base::log_debug("vdo started");
    switch (vesk_Statics::playerWell_checkMode) {
        case Mode::CHECK_WRONG_FROM_NORMAL:
            move_on();
            break;
        case Mode::CHEK_GOOD_FROM_TEST:
            // Only a flag is set here and settled_ stays false, because on_frame needs it false to
            // record the clip and move on.
            is_movie_operate_well = true;
            break;
        case Mode::NOTHING:
            vesk_Statics::url_error_count_asTry_inThisScene = 0;
            if (label_progress) label_progress->set_text("started: " + link_);
            break;
    }
}

void SceneManager_check_playWell::error_vdo() {
    const std::string message = utubePlayer ? utubePlayer->error_message() : std::string();
    // The conditional yields a temporary string that lives until failed_try returns, so the view
    // passed to it stays valid.
    failed_try(message.empty() ? "the player reported an error" : message);
}

void SceneManager_check_playWell::on_frame() {
    // Back is handled before anything else in the frame, so a clip whose start is still waiting to
    // be recorded is dropped when the user leaves.
    if (engine().input().take_back_key()) {
        onClick_x();
        return;
    }
    const bool is_test = vesk_Statics::playerWell_checkMode == Mode::CHEK_GOOD_FROM_TEST;
    if (label_errorCount)
        label_errorCount->set_text(
            fmt::format("error count: {}", vesk_Statics::url_error_count_asTry_inThisScene));
    if (label_urlError_count) {
        const std::string good =
            fmt::format("TOTAL URL GOOD count: {}", vesk_Statics::total_URLCorrect_count);
        const std::string bad =
            fmt::format("TOTAL URL ERROR count: {}", vesk_Statics::total_URLerror_count);
        switch (vesk_Statics::playerWell_checkMode) {
            case Mode::CHEK_GOOD_FROM_TEST:
                label_urlError_count->set_text(good);
                break;
            case Mode::CHECK_WRONG_FROM_NORMAL:
                label_urlError_count->set_text(bad);
                break;
            case Mode::NOTHING:
                label_urlError_count->set_text(good + "   " + bad);
                break;
        }
    }
    // Second half of a test clip's success: the flag is consumed, the code is listed and the total
    // raised before the reload discards this object's members.
    if (is_test && is_movie_operate_well && !settled_) {
        is_movie_operate_well = false;
        if (current_listDataset)
            add_to(vesk_Statics::canPlay_contentName_arrayList,
                   std::string(base::trim(current_listDataset->common_fileName)));
        vesk_Statics::url_error_count_asTry_inThisScene = 0;
        ++vesk_Statics::total_URLCorrect_count;
        move_on();
    }
}

// The link is not played here but left in vesk_Statics for on_start to pick up after the reload.
// Setting the mode to NOTHING ends a run in progress, and an empty field just brings the scene
// back idle.
void SceneManager_check_playWell::onClick_url_test() {
    vesk_Statics::playerWell_checkMode = Mode::NOTHING;
    vesk_Statics::url_error_count_asTry_inThisScene = 0;
    vesk_Statics::url_to_check = std::string(base::trim(input_url ? input_url->value() : ""));
    restart_scene();
}

void SceneManager_check_playWell::onClick_check_goodVDO_from_testContent() {
    start_run(Mode::CHEK_GOOD_FROM_TEST);
}

void SceneManager_check_playWell::onClick_check_wrongVDO_from_normalContent() {
    start_run(Mode::CHECK_WRONG_FROM_NORMAL);
}

// Both fields are checked before anything is stored, so rejected input leaves the preferences, the
// lists and the current mode as they were.
void SceneManager_check_playWell::start_run(Mode mode) {
    const std::optional<int> start =
        base::parse_int32(base::trim(input_startIndex ? input_startIndex->value() : ""));
    const std::optional<int> end =
        base::parse_int32(base::trim(input_endIndex ? input_endIndex->value() : ""));
    if (!start || !end) {
        if (label_progress) label_progress->set_text("시작과 끝 번호는 정수로 입력하세요.");
        return;
    }
    // A start of -5 with an end of 10 runs from 0 to 10. A negative end is always refused, since
    // the start is at least 0; equal numbers check a single record.
    const int first = std::max(*start, 0);
    if (first > *end) {
        if (label_progress)
            label_progress->set_text(
                fmt::format("시작 번호({})가 끝 번호({})보다 큽니다.", first, *end));
        return;
    }
    engine::PrefStore& prefs = engine().prefs();
    // The stored numbers serve twice: on_start refills the input fields from them, and take_next
    // reads the end on each load.
    prefs.set_int(kStartPref, first);
    prefs.set_int(kEndPref, *end);
    vesk_Statics::checking_index = first;
    vesk_Statics::playerWell_checkMode = mode;
    vesk_Statics::url_error_count_asTry_inThisScene = 0;
    vesk_Statics::url_to_check.clear();
    // emplace() replaces the old list with an empty one. The good list is emptied only for a test
    // run, so a run over published clips leaves the last test's good codes in place, while the
    // failing list starts anew for both.
    if (mode == Mode::CHEK_GOOD_FROM_TEST) vesk_Statics::canPlay_contentName_arrayList.emplace();
    vesk_Statics::cantPlay_contentName_arrayList.emplace();
    // Keeps late events of the clip now playing from being counted in the new run.
    settled_ = true;
    restart_scene();
}

void SceneManager_check_playWell::onClick_open_updator() {
    set_active(db_updator_objs, true);
}

void SceneManager_check_playWell::onClick_cantPlay_list() {
    show_result(Check_cantplay_url::get_all_cantplay_list(engine().folders().persistent_data()));
}

// The divider is there even when both lists are empty, so this text is never empty and show_result
// does not use its placeholder for it.
std::string SceneManager_check_playWell::good_list_text() {
    return joined(vesk_Statics::canPlay_contentName_arrayList) +
           "\r\n==========================\r\n still bad:   " +
           joined(vesk_Statics::cantPlay_contentName_arrayList);
}

std::string SceneManager_check_playWell::error_list_text() {
    return joined(vesk_Statics::cantPlay_contentName_arrayList);
}

void SceneManager_check_playWell::onClick_getClipboard_good_list() {
    base::log_debug(fmt::format("onClick_getClipboard_good_list {}",
                                count_of(vesk_Statics::canPlay_contentName_arrayList)));
    show_result(good_list_text());
}

void SceneManager_check_playWell::onClick_getClipboard_error_list() {
    base::log_debug(fmt::format("{}", count_of(vesk_Statics::cantPlay_contentName_arrayList)));
    show_result(error_list_text());
}

void SceneManager_check_playWell::show_result(const std::string& text) {
    // The clipboard gets the text as it is, even when empty; the placeholder appears only on the
    // label.
    engine().local<services::Clipboard>().set_text(text);
    if (label_result) label_result->set_text(text.empty() ? "(비어 있음)" : text);
}

// Codes a and b give "a,b,", with a comma after the last one. They are used untrimmed, unlike the
// codes in the result lists.
std::string SceneManager_check_playWell::get_all_list(
    const SubFunc_check_playWell::Records& records) {
    std::string text;
    for (const auto& record : records)
        text += record->common_fileName + ",";
    return text;
}

void SceneManager_check_playWell::onClick_x() {
    // Mode and link are cleared so that the next visit to this scene starts idle. settled_ goes up
    // before stop(), so events raised by stopping, or a retry still in its pause, do nothing. The
    // result lists are kept.
    vesk_Statics::playerWell_checkMode = Mode::NOTHING;
    vesk_Statics::url_to_check.clear();
    settled_ = true;
    if (utubePlayer) utubePlayer->stop();
    ToolScenes::open(engine(), kBackScene);
}

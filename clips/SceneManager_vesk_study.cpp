/*
 * Plays the clip named by vesk_Statics::toStudy_listDataSet and changes to a second player when
 * the stream fails. on_create reads the study file and records the outcome in is_read_;
 * IEnum_start then gives the sections to the content manager, or shows a popup that leads to
 * go_out. The failure handler and the polling routine meet only in the flag is_youtube_error,
 * which is raised once the list of fallback videos has been dealt with. While the related-clips
 * popup exists, its reference blocks a second popup, claims the Back key and keeps the video
 * paused.
 */
#include "clips/SceneManager_vesk_study.h"

#include <filesystem>

#include <fmt/format.h>

#include "clips/BackupVDO_infos.h"
#include "clips/ContentFile_chekcer.h"
#include "clips/Show_relateVDO_manager.h"
#include "clips/SubFuncs_vesk_study.h"
#include "clips/VDO_errorKeeper_manager.h"
#include "clips/Vesk_Study_history_manager.h"
#include "clips/WordsNote_manager.h"
#include "clips/YoutubeURL_to_symbol.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/GET_CURRENT_OS.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"
#include "platform/widgets/MessageTarget.h"

namespace {

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

void set_active(const engine::ObjectRef& object, bool active) {
    if (object) object->set_active(active);
}

}  // namespace

SceneManager_vesk_study::SceneManager_vesk_study() {
    expose("go_out", &SceneManager_vesk_study::go_out);
    // The message name differs from the method: the exposed one takes no argument and finds the
    // button itself.
    expose("onClick_like", &SceneManager_vesk_study::onClick_like_message);
    expose_routine("onClick_show_relateVDO", &SceneManager_vesk_study::onClick_show_relateVDO);
    expose_routine("make_vdo_stop", &SceneManager_vesk_study::make_vdo_stop);
    expose("pause_if_vdoPlaying", &SceneManager_vesk_study::pause_if_vdoPlaying);
    expose("load_like_this", &SceneManager_vesk_study::load_like_this);
    expose("backup_player_become_ready", &SceneManager_vesk_study::backup_player_become_ready);
    expose("stream_player_failed", &SceneManager_vesk_study::stream_player_failed);
}

// ---- set-up, before the first frame ---------------------------------------------------------

void SceneManager_vesk_study::on_create() {
    // Both flags outlive the scene. If they were not cleared, an error from the previous clip
    // would send this one straight to the fallback, or keep the polling loop from ever ending.
    vesk_Statics::is_youtube_error = false;
    vesk_Statics::is_backupVDOs_onOurServer_mode = false;
    // The mark says that the scene was reloaded for the same clip; it is used below to keep that
    // visit from being saved in the history a second time.
    const bool reloaded_by_watchdog = VDO_errorKeeper_manager::take_reload_mark();
    // This is a reference to the shared field and may be null. The lines below dereference it only
    // when is_read_ is true, which read_study_file grants only with a record present.
    const auto& record = vesk_Statics::toStudy_listDataSet;

    if (!record || !Show_relateVDO_manager::can_show_related_vdos(record))
        set_active(show_relateVDO_btn, false);
    subFuncs = object().get<SubFuncs_vesk_study>();
    if (subFuncs == nullptr) base::log_error("clip study: no companion beside the controller");

    is_read_ = read_study_file();
    if (is_read_) {
        if (screenObj) SubFuncs_vesk_study::resize_movieScreen(*screenObj, record->transform);
        if (utube_player) utube_player->open(record->youtbe_url);
    } else {
        refuse_unreadable_clip();
    }
    set_active(btn_update_screenTransform, vesk_Statics::is_update_screenTransform_byAdmin);
    if (is_read_ && !reloaded_by_watchdog)
        Vesk_Study_history_manager::save_history(record->common_fileName);
    SubFuncs_vesk_study::set_ui_according_to_OS(btn_like.get(), btn_like_ios.get(),
                                                btn_goOut.get());
    set_active(btn_word_to_clipboard, true);
    set_active(btn_Yotube, english());
}

// Fails in three cases: no record, a file that throws while being read, and a file without
// sections. Exceptions end here, so the caller has just a bool to act on.
bool SceneManager_vesk_study::read_study_file() {
    const auto& record = vesk_Statics::toStudy_listDataSet;
    if (!record) {
        base::log_error("clip study: no clip to study");
        return false;
    }
    try {
        sectionDBs = std::make_shared<const vesk_ContentManager::Sections>(
            vesk_wuxFile_manager(engine().folders().temporary_cache()).read_local_wuxfile());
    } catch (const std::exception& e) {
        base::log_error(fmt::format("clip study: the study file of {} does not read: {}",
                                    record->common_fileName, e.what()));
        return false;
    }
    if (sectionDBs->empty()) {
        base::log_error(fmt::format("clip study: the study file of {} has no section",
                                    record->common_fileName));
        return false;
    }
    return true;
}

// The lesson cannot be had from this copy: it goes, so the next hand-off downloads it afresh.
void SceneManager_vesk_study::refuse_unreadable_clip() {
    // A file without sections leaves an empty container behind, so the pointer is cleared to make
    // every refused clip look alike.
    sectionDBs.reset();
    if (contentManager) contentManager->is_out_of_service = true;
    const auto& record = vesk_Statics::toStudy_listDataSet;
    if (!record) return;
    const std::string path =
        ContentFile_chekcer(engine().folders().temporary_cache()).get_conthen_targetPath(*record);
    // With an error code, remove does not throw. For a file that does not exist it returns false
    // and leaves the code clear, so that case logs nothing.
    std::error_code ec;
    if (!path.empty() && std::filesystem::remove(path, ec))
        base::log_info(fmt::format("clip study: the cached study file of {} was deleted",
                                   record->common_fileName));
    else if (ec)
        base::log_warning(
            fmt::format("clip study: {} could not be deleted: {}", path, ec.message()));
}

// ---- the first three frames -----------------------------------------------------------------

void SceneManager_vesk_study::on_start() {
    start_routine(IEnum_start());
}

// Relies on is_read_ from on_create. For an unreadable clip it returns before the polling starts,
// so the fallback player is never brought up for a lesson without sections.
engine::Routine SceneManager_vesk_study::IEnum_start() {
    if (!is_read_) {
        // The indicator would otherwise go on suggesting that something is still loading behind
        // the popup.
        if (contentManager && contentManager->loadingObj)
            contentManager->loadingObj->set_active(false);
        auto* popup = OneBtn_popupManager::find_in(engine());
        if (popup != nullptr)
            popup->show(english() ? kUnreadableText_eng : kUnreadableText, &object(), "go_out",
                        vesk_ContentManager::kPopupFontSize, vesk_ContentManager::kPopupScale);
        else
            base::log_error("clip study: no popup to say that the lesson could not be opened");
        if (english()) set_active(mini_wordBtns_root, false);
        co_return;
    }
    // The sections go in before the repeat routines below are started, because those are given the
    // same content manager.
    if (contentManager) contentManager->sectionDBs = sectionDBs;
    const auto& record = vesk_Statics::toStudy_listDataSet;
    if (subFuncs != nullptr && contentManager) {
        // The mere presence of this object marks a start from a push, and it takes precedence over
        // today's clip.
        if (engine().find(SubFuncs_vesk_study::kPushSentenceObject) != nullptr) {
            subFuncs->start_routine(subFuncs->IEnum_operate_push_repeat(
                contentManager, vesk_Statics::target_section_from_pushNoti - 1, false));
        } else if (vesk_Statics::is_to_study_todayContent) {
            // The request is used up, so a reload of this scene does not start the repeat again.
            vesk_Statics::is_to_study_todayContent = false;
            // The section number counts from 1 and the index from 0: 3 becomes 2, 1 becomes 0, and
            // a 0 is held at 0 instead of becoming -1.
            subFuncs->start_routine(subFuncs->IEnum_operate_push_repeat(
                contentManager, std::max(record->zhongyao_section_index - 1, 0), true));
        }
    }
    if (english()) set_active(mini_wordBtns_root, false);
    co_await engine::next_frame();

    engine().release_unreferenced_assets();
    load_like_this();
    co_await engine::next_frame();

    // Starting the poll last loses nothing: a failure reported during the earlier frames has left
    // its flag set, and the first check finds it.
    start_routine(IEnum_fallback_poll());
}

// ---- the fallback player --------------------------------------------------------------------

void SceneManager_vesk_study::stream_player_failed() {
    base::log_warning(fmt::format("clip study: the stream player failed: {}",
                                  utube_player ? utube_player->error_message() : ""));
    // Repeated reports are dropped, both after the error has been flagged and while the list is
    // still on its way, so one request at most is under way.
    if (vesk_Statics::is_youtube_error || is_fetching_backup_list_) return;
    // The list is kept in vesk_Statics, so a later clip that fails can use it without another
    // request.
    if (vesk_Statics::backupVDO_infos) {
        vesk_Statics::is_youtube_error = true;
        return;
    }
    is_fetching_backup_list_ = true;
    start_routine(IEnum_fetch_backup_list());
}

engine::Routine SceneManager_vesk_study::IEnum_fetch_backup_list() {
    backup_list_request_ =
        http::client(engine()).get(vesk_Statics::url_get_vdo_list_on_ourServer());
    co_await http::wait(backup_list_request_);
    if (!backup_list_request_.is_success())
        base::log_warning(
            fmt::format("clip study: no fallback-video list: {}", backup_list_request_.error()));
    else if (!BackupVDO_infos::read_list_into(backup_list_request_.body(),
                                              vesk_Statics::backupVDO_infos))
        base::log_warning("clip study: the fallback-video list does not read");
    backup_list_request_.reset();
    is_fetching_backup_list_ = false;
    // Raised last, because the polling routine looks up the list as soon as it sees the flag. It
    // is raised after a failed request too; the look-up then works with whatever list is there.
    vesk_Statics::is_youtube_error = true;
}

// Two waits in a row: first for the error flag, then for the fallback player to be really playing.
// Between them the address is worked out and playback is started once.
engine::Routine SceneManager_vesk_study::IEnum_fallback_poll() {
    for (;;) {
        co_await engine::wait_seconds(kFallbackPollSeconds);
        if (vesk_Statics::is_youtube_error && !vesk_Statics::is_backupVDOs_onOurServer_mode) break;
    }
    base::log_info("our server mode!!!!!!!!!!!!!!");
    vesk_Statics::is_backupVDOs_onOurServer_mode = true;
    std::string address;
    if (const auto& record = vesk_Statics::toStudy_listDataSet) {
        try {
            // The record is parsed before its address is read. A parse error is only logged, and
            // the look-up goes on with the address the record holds.
            record->make_db_from_rawSubtitle();
        } catch (const vesk_CatalogueError& e) {
            base::log_warning(
                fmt::format("clip study: the clip's record does not read: {}", e.what()));
        }
        address = BackupVDO_infos::get_url_bySymbol(
            vesk_Statics::backupVDO_infos, YoutubeURL_to_symbol::URL_to_symbol(record->youtbe_url));
    }
    base::log_info(fmt::format("fallback video: \"{}\"", address));
    if (!backup_medaiPlayer) {
        base::log_error("clip study: no fallback player");
        co_return;
    }
    // The name is set before the object is activated and played, so the player does not start with
    // an earlier address.
    backup_medaiPlayer->file_name = address;
    backup_medaiPlayer->object().set_active(true);
    backup_medaiPlayer->play();
    for (;;) {
        co_await engine::wait_seconds(kFallbackStartPollSeconds);
        // Progress of the position is taken as proof of playback, since a call to play does not
        // mean that pictures are running. The reference is tested on each pass because the player
        // may vanish during a wait.
        if (backup_medaiPlayer && backup_medaiPlayer->position_ms() > kFallbackStartedMs) break;
    }
    if (contentManager) contentManager->player_started();
}

Show_relateVDO_manager* SceneManager_vesk_study::related_popup() const {
    return show_relateVDO_manager.get();
}

// Readiness is only logged; the start is recognised by the position poll in IEnum_fallback_poll.
void SceneManager_vesk_study::backup_player_become_ready() {
    base::log_info("backup_player_become_ready");
}

// ---- commands -------------------------------------------------------------------------------

void SceneManager_vesk_study::on_frame() {
    // Back is all it answers; the look-up below waits for a press.
    if (!engine().input().back_key_down()) return;
    // The word-note screen over the study takes the Back key first.
    if (engine::GameObject* screen = engine().find(WordsNote_manager::kScreenName))
        if (screen->get<WordsNote_manager>() != nullptr) return;
    // With the popup open the method returns whether or not the press was still there to take, so
    // Back cannot close the popup and leave the scene at once.
    if (show_relateVDO_manager) {
        if (engine().input().take_back_key()) show_relateVDO_manager->onClick_unshow();
        return;
    }
    // The switch is tested before the press is taken, so while it is off the key stays available
    // to others.
    if (listens_to_back_key && engine().input().take_back_key()) go_out();
}

void SceneManager_vesk_study::go_out() {
    // The first call wins: Back and a button in quick succession would otherwise request the load
    // twice. The flag is not lowered again, as the component goes with its scene.
    if (is_leaving_) return;
    is_leaving_ = true;
    engine().load_scene(kTransitSceneName);
}

void SceneManager_vesk_study::onClick_like_message() {
    // The sender may be null; onClick_like then uses the button of the current platform.
    onClick_like(widgets::message_sender());
}

void SceneManager_vesk_study::onClick_like(engine::GameObject* btnObj) {
    // A clip that could not be read has no lesson loaded, so it cannot be liked.
    if (!is_read_) return;
    engine::GameObject* button = btnObj != nullptr ? btnObj : platform_like_button();
    if (button == nullptr || !contentManager || subFuncs == nullptr) return;
    SubFuncs_vesk_study::operate_click_like_this(*button, *contentManager);
}

engine::GameObject* SceneManager_vesk_study::platform_like_button() const {
    return GET_CURRENT_OS::is_this_android() ? btn_like.get() : btn_like_ios.get();
}

void SceneManager_vesk_study::load_like_this() {
    if (engine::GameObject* button = platform_like_button())
        SubFuncs_vesk_study::operate_load_like_this(*button);
}

void SceneManager_vesk_study::pause_if_vdoPlaying() {
    if (contentManager && utube_player && utube_player->is_playing())
        contentManager->OnClick_pause(play_pause_btn.get());
}

engine::Routine SceneManager_vesk_study::onClick_show_relateVDO() {
    // A live reference means that the popup is already open, so another tap does not stack a
    // second one.
    if (show_relateVDO_manager) co_return;
    if (Show_relateVDO_manager_objPrefab.empty()) {
        base::log_error("clip study: no related-clips popup template");
        co_return;
    }
    engine::GameObject& popup = ObjectHelper::create_obj(Show_relateVDO_manager_objPrefab, nullptr,
                                                         Show_relateVDO_manager_objPrefab.name);
    show_relateVDO_manager = popup.get<Show_relateVDO_manager>();
    if (!show_relateVDO_manager) {
        base::log_error("clip study: the related-clips template has no popup manager");
        // Without its manager nothing could show or close the new object, and since the reference
        // stays empty another tap would create one more.
        engine().destroy_immediate(popup);
        co_return;
    }
    show_relateVDO_manager->initialize();
    show_relateVDO_manager->show_related_vod(vesk_Statics::toStudy_listDataSet);
    // Started only after the reference is set, because make_vdo_stop repeats for as long as that
    // reference holds. It is not awaited, so the pause runs beside this routine.
    start_routine(make_vdo_stop());
    co_await engine::next_frame();
}

// The body runs before the test, so a call without a popup still pauses once. With a popup,
// playing is switched off again after each wait, which undoes any resumption; if the popup closes
// during a wait, one last pass follows.
engine::Routine SceneManager_vesk_study::make_vdo_stop() {
    do {
        co_await engine::wait_seconds(kPauseHoldSeconds);
        if (contentManager) contentManager->is_playing_vdo = false;
    } while (show_relateVDO_manager);
}

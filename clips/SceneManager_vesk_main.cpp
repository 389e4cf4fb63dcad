/*
 * Drives the clip main scene from creation to the load of the next scene. on_create prepares
 * shared state, then IEnum_start works over many frames: list, filter, today's card, rows, scroll
 * positions, cover. Each stage reads what the one before it left in a member or in vesk_Statics,
 * so their order matters. A tap on a clip goes through IEnum_gotoStudy, which admits one hand-off,
 * and IEnum_handOff, which gets a usable file and loads the study scene. What must outlive a scene
 * load, such as retry counters and the chosen clip, is kept in vesk_Statics, because this
 * component is built anew each time.
 */
#include "clips/SceneManager_vesk_main.h"

#include <fmt/format.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/Showing_menuInfo_manager.h"
#include "clips/SubFuncs_vesk_main.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "clips/vesk_Search_obj_manager.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "core/GET_CURRENT_OS.h"
#include "core/LoadingObj_withBackground_manager.h"
#include "core/Make_upperSpace_byFHD.h"
#include "core/ObjectHelper2.h"
#include "core/OneBtn_popupManager.h"
#include "core/SmoothScroll_manager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/MessageTarget.h"

namespace {

constexpr const char* kRestartKey = "R";
// Popups a Back press closes before it leaves the scene.
constexpr const char* kOneButtonPopups[] = {"oneBtn_popup", "oneBtn_popup_veryBig"};

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

}  // namespace

SceneManager_vesk_main::SceneManager_vesk_main() {
    // The cast picks the overload without arguments; the bare name would be ambiguous between it
    // and the one that takes a button.
    expose("onClick_gotoStudy", static_cast<void (SceneManager_vesk_main::*)()>(
                                    &SceneManager_vesk_main::onClick_gotoStudy));
    expose_routine("IEnum_onClick_showToday", &SceneManager_vesk_main::IEnum_onClick_showToday);
    expose("goto_today_uploaed", &SceneManager_vesk_main::goto_today_uploaed);
    expose("onClick_goto_urlCheck", &SceneManager_vesk_main::onClick_goto_urlCheck);
    expose("onClick_select_lang", &SceneManager_vesk_main::onClick_select_lang);
    expose("onClick_show_randomToday", &SceneManager_vesk_main::onClick_show_randomToday);
    expose("restart_this_scene", &SceneManager_vesk_main::restart_this_scene);
    expose("go_out", &SceneManager_vesk_main::go_out);
}

// An empty reference is passed over, so callers need not check whether the scene has set an
// object.
void SceneManager_vesk_main::show_object(const engine::ObjectRef& object, bool on) {
    if (object) object->set_active(on);
}

void SceneManager_vesk_main::on_create() {
    vesk_Statics::keeping_index = -1;
    vesk_Statics::last_scrollVal_inListScene = -1.0f;
    if (!vesk_Statics::is_test_thumb) show_object(test_thumb_uis, false);
    // The manager exists from construction but the bar is set in the scene, so they are joined
    // here, before IEnum_start gives the manager to the row builders.
    scroll_load_manager->scrollBar_vertical = vertical_scrollBar;
    subFuncs = object().get<SubFuncs_vesk_main>();
    // The bar outlives scene loads and is recognised by its name. Without this look-up each return
    // to the scene would add another one.
    if (engine().find(kBarRootName) == nullptr && middle_uiRoot_prefab.build) {
        engine::GameObject& bar =
            ObjectHelper::create_obj(middle_uiRoot_prefab, nullptr, kBarRootName);
        engine().keep_across_loads(bar);
    }
    if (vesk_Statics::is_admin_mode_UI) show_object(btn_urlCheck_forTest, true);
}

void SceneManager_vesk_main::on_start() {
    start_routine(IEnum_start());
}

void SceneManager_vesk_main::on_frame() {
    engine::Input& input = engine().input();
    if (vesk_Statics::is_admin_mode_UI && input.take_key_down(kRestartKey)) {
        restart_this_scene();
        return;
    }
    // This test only looks at the press. Each branch below takes it when it acts and then returns,
    // so one press closes one thing and an unwanted press stays available to others.
    if (!input.back_key_down()) return;
    // An open popup or search panel takes the press first, in either language; otherwise Back
    // leaves in Korean and, in English, is left to the quit prompt's manager.
    if (engine::GameObject* panel = engine().find("Search_obj")) {
        if (auto* search = panel->get<vesk_Search_obj_manager>()) {
            input.take_back_key();
            search->onClick_x();
            return;
        }
    }
    if (auto* language =
            lang_select_popup ? lang_select_popup->get<OneBtn_popupManager>() : nullptr;
        language != nullptr && language->root && language->root->active_self()) {
        input.take_back_key();
        language->unshow();
        return;
    }
    for (const char* name : kOneButtonPopups) {
        auto* popup = OneBtn_popupManager::find_in(engine(), name);
        if (popup != nullptr && popup->root && popup->root->active_self()) {
            input.take_back_key();
            popup->unshow();
            return;
        }
    }
    if (engine::GameObject* object = engine().find("twoBtn_popup_forPush"))
        if (auto* popup = object->get<TwoBtn_popupManager>(); popup && popup->is_shown()) {
            input.take_back_key();
            popup->unshow();
            return;
        }
    // The language is tested first, so in English take_back_key is not even called and the press
    // remains.
    if (!english() && input.take_back_key()) go_out();
}

// Each early co_return leaves is_scene_ready_ false and skips the push guide, so code that waits
// for the scene must not count on this routine reaching its end.
engine::Routine SceneManager_vesk_main::IEnum_start() {
    // Step 0.
    if (GET_CURRENT_OS::is_this_android())
        show_object(select_lang_btn, false);
    else if (btn_showRandom_android)
        ObjectHelper::set_local_x(*btn_showRandom_android, kRandomButtonX);
    if (english()) show_object(btn_showRandom_android, false);
    if (uitex_push_sample)
        uitex_push_sample->set_image(english() ? img_push_sample_eng : img_push_sample_kor);
    is_finish_download = false;
    vesk_Statics::is_to_study_todayContent = false;
    if (subFuncs == nullptr) {
        base::log_error("the clip main scene has no SubFuncs_vesk_main");
        co_return;
    }
    // The flag is raised before the routine starts and is kept in vesk_Statics, so later visits
    // skip the check. The check is not awaited and runs beside the rest of the start.
    if (!vesk_Statics::is_checked_update_app) {
        vesk_Statics::is_checked_update_app = true;
        subFuncs->start_routine(subFuncs->IEnum_update_check());
    }
    show_object(loading_obj_with_whiteBG, true);
    // The comparison is strict: a count equal to the limit still gets another download. The count
    // is cleared before the popup, so the next visit may try again.
    if (vesk_Statics::download_error_count > SubFuncs_vesk_main::kMaxDownloadErrors) {
        vesk_Statics::download_error_count = 0;
        subFuncs->show_download_failedPopup();
        co_return;
    }
    // The list is not returned but left in subFuncs->listDataSets, which may be read only after
    // this wait.
    co_await subFuncs->IEnum_get_contentsList();

    // Step 1.
    vesk_Statics::total_listDataSet = subFuncs->listDataSets;
    is_finish_download = true;
    if (!vesk_Statics::is_test_content_version)
        vesk_Statics::total_listDataSet =
            SubFuncs_vesk_main::remove_testContent_without_CAN_PLAY_WEITH_NEW_PLUGIN(
                vesk_Statics::total_listDataSet);
    if (!vesk_Statics::total_listDataSet) {
        // Nothing to show: the local copy is dropped so that the next start downloads, and the
        // user is told and sent back instead of facing the white cover.
        base::log_warning("the clip list holds no clip to show");
        vesk_Statics::is_first_started_____for______download_content = false;
        subFuncs->show_download_failedPopup();
        co_return;
    }
    // A new processor replaces that of an earlier visit. Sorting takes the list and reordering
    // takes no argument, so the reordering depends on the sorting having been done first.
    vesk_Statics::vesk_dp = std::make_shared<vesk_DownloadDB_process>();
    vesk_Statics::vesk_dp->sorting_category(vesk_Statics::total_listDataSet);
    vesk_Statics::vesk_dp->reorder_for_horizontal();
    today_listDataset = vesk_DownloadDB_process::get_today_to_show(
        vesk_Statics::total_listDataSet, vesk_Statics::is_to_show_randomToday);
    // The request for a random clip is used up here; left set, it would also affect the next
    // ordinary load of the scene.
    vesk_Statics::is_to_show_randomToday = false;
    const std::string sentence =
        showingToday_manager ? showingToday_manager->show_todayContents(today_listDataset) : "";
    // The length is counted in characters, not bytes: ten three-byte characters are 30 bytes but
    // count as 10, which puts the rows at y 50, while an eleventh moves them to -68. Without a
    // card manager the sentence is empty and the rows take the upper place.
    if (horizontal_scrolls)
        ObjectHelper::set_local_y(*horizontal_scrolls,
                                  base::utf8_length(sentence) <= kShortTodayChars
                                      ? horizontal_scrolls_y_up
                                      : horizontal_scrolls_y_down);
    // Failure is only noted here and dealt with after the try block, because C++ does not allow
    // co_await inside a catch handler.
    bool rows_failed = false;
    if (!smoothScroll_manager || !One_Horizon_scroll_Prefab) {
        base::log_error("the clip main scene lacks its row template or drag lock");
        rows_failed = true;
    } else {
        try {
            if (english()) {
                if (auto* menu = object().get<Showing_menuInfo_manager>())
                    menu->re_scoring_menuList_by_uploadDATE();
                // The builder receives the current manager and returns the one to use from now on.
                // Resetting, restoring and saving scroll positions all go through this member, so
                // the result must be stored; if the builder throws, the old manager stays.
                scroll_load_manager = subFuncs->make_horizontal_scrolls_eng(
                    *smoothScroll_manager, kRowGapY, kRowGapX, *One_Horizon_scroll_Prefab,
                    scroll_load_manager);
            } else {
                scroll_load_manager = subFuncs->make_horizontal_scrolls_kor(
                    *smoothScroll_manager, *vesk_Statics::vesk_dp, kRowGapY, kRowGapX,
                    *One_Horizon_scroll_Prefab, scroll_load_manager);
            }
        } catch (const std::exception& e) {
            base::log_warning(fmt::format("the clip rows could not be built: {}", e.what()));
            rows_failed = true;
        }
    }
    if (rows_failed) {
        // Step 2: reload, a few times at most; then the user is told and sent back.
        co_await engine::wait_seconds(kRowErrorWaitSeconds);
        // The counter is in vesk_Statics because a reload discards this component. Failures at 0
        // and 1 raise it and reload; the third in a row finds 2, clears it and shows the popup.
        if (vesk_Statics::main_rows_reload_count < kMaxRowReloads) {
            ++vesk_Statics::main_rows_reload_count;
            ObjectHelper2::move_to_scene(kSceneName);
        } else {
            vesk_Statics::main_rows_reload_count = 0;
            subFuncs->show_download_failedPopup();
        }
        co_return;
    }
    // A successful build clears the count, so the cap applies to consecutive failures and not to a
    // whole run.
    vesk_Statics::main_rows_reload_count = 0;
    if (left_white_obj) Make_upperSpace_byFHD().fix_upper_space(*left_white_obj);
    co_await engine::next_frame();

    // Steps 3 to 5: the bars are moved so that every view lays itself out anew.
    if (vertical_scrollBar) vertical_scrollBar->set_value(0.1f);
    if (horizontal_scrolls)
        SubFuncs_vesk_main::set_horizontal_screen_to_value(0.1f, *horizontal_scrolls);
    // The wait gives the views a frame at 0.1; setting 0 in the same frame would hide the movement
    // from anything that lays out once a frame.
    co_await engine::next_frame();
    if (vertical_scrollBar) vertical_scrollBar->set_value(0.0f);
    co_await engine::next_frame();
    scroll_load_manager->set_allZero();
    if (horizontal_scrolls)
        SubFuncs_vesk_main::set_horizontal_screen_to_value(0.0f, *horizontal_scrolls);
    co_await engine::next_frame();

    // Step 6.
    scroll_load_manager->load_scroll_values();
    // Zeroing comes after the restore so that it wins: a user who arrives from the selector starts
    // at the beginning, while one who returns from a clip keeps the restored positions.
    if (vesk_Statics::last_loaded_sceneName == kSelectorScene) scroll_load_manager->set_allZero();
    if (loading_obj_with_whiteBG)
        if (auto* cover = loading_obj_with_whiteBG->get<LoadingObj_withBackground_manager>())
            cover->unshow();
    is_scene_ready_ = true;
    subFuncs->start_routine(subFuncs->IEnum_show_pushGuide_oniOS());
}

void SceneManager_vesk_main::restart_this_scene() {
    engine().release_unreferenced_assets();
    engine().load_scene(engine().active_scene_name());
}

void SceneManager_vesk_main::go_out() {
    engine().release_unreferenced_assets();
    engine().load_scene(kSelectorScene);
}

// A message carries no argument, so the button is obtained from message_sender here and the
// overload does the work for a known button.
void SceneManager_vesk_main::onClick_gotoStudy() {
    engine::GameObject* button = widgets::message_sender();
    if (button == nullptr) {
        base::log_warning("onClick_gotoStudy: no button sent it");
        return;
    }
    onClick_gotoStudy(*button);
}

void SceneManager_vesk_main::onClick_gotoStudy(engine::GameObject& button) {
    // Each step up is checked, so a button placed less than two levels deep gives a null card and
    // ends in the warning below.
    engine::GameObject* card = button.parent() != nullptr ? button.parent()->parent() : nullptr;
    auto* item = card != nullptr ? card->get<vesk_One_contentItem_manager>() : nullptr;
    if (item == nullptr || item->this_listDataset == nullptr) {
        base::log_warning("onClick_gotoStudy: the button belongs to no clip card");
        return;
    }
    start_routine(IEnum_gotoStudy(item->this_listDataset, false));
}

engine::Routine SceneManager_vesk_main::IEnum_onClick_showToday() {
    // The record is null until IEnum_start has picked today's clip, so an earlier tap does
    // nothing.
    if (today_listDataset == nullptr) co_return;
    co_await IEnum_gotoStudy(today_listDataset, true);
}

engine::Routine SceneManager_vesk_main::IEnum_gotoStudy(Record record, bool is_study_today) {
    // One tap, one hand-off: the record travels with it.
    if (is_handing_off_ || record == nullptr || record->is_having_error) co_return;
    // No suspension lies between the test above and this line, so two taps in one frame cannot
    // both get through.
    is_handing_off_ = true;
    co_await IEnum_handOff(std::move(record), is_study_today);
}

// Each pass checks the local file, downloads it if it is absent or bad, and then either leaves the
// scene or counts a failure. On success is_handing_off_ stays set, so taps are still ignored while
// the study scene loads.
engine::Routine SceneManager_vesk_main::IEnum_handOff(Record record, bool is_study_today) {
    for (;;) {
        show_object(loading_obj_normal, true);
        co_await engine::next_frame();
        vesk_Statics::toStudy_listDataSet = record;
        // IEnum_start compares this name with the selector's; with this scene's name in it, the
        // restored scroll positions are not zeroed on return.
        vesk_Statics::last_loaded_sceneName = kSceneName;
        co_await engine::next_frame();
        const bool present = ContentFile_chekcer(engine().folders().temporary_cache())
                                 .did_download_this_contentFile(*record);
        co_await engine::next_frame();
        // The hand-off's own record is tested, whatever the shared field holds meanwhile.
        bool usable = present && subFuncs != nullptr && subFuncs->is_wuxFile_noProblem(*record);
        // Without the companion there is neither a test nor a download, so each pass counts as a
        // failure until the cap ends the loop.
        if (!usable && subFuncs != nullptr) {
            co_await subFuncs->IEnum_download_contentFile(record);
            // What was stored is read in full once more, as the study scene will.
            usable = subFuncs->is_success_download_contentFile &&
                     subFuncs->is_wuxFile_noProblem(*record);
        }
        // The field is written a second time because it is shared and several frames, perhaps a
        // whole download, have passed. The study scene reads its clip from it.
        vesk_Statics::toStudy_listDataSet = record;
        if (usable) {
            // Positions must be saved before the load, since the manager belongs to this scene's
            // component.
            scroll_load_manager->save_scroll_values();
            engine().release_unreferenced_assets();
            co_await engine::next_frame();
            load_study_scene(is_study_today);
            co_return;
        }
        co_await engine::next_frame();
        ++failCount;
        vesk_Statics::is_to_study_todayContent = false;
        base::log_warning(fmt::format("study file of {} not usable (failure {} of this scene)",
                                      record->common_fileName, failCount));
        // failCount belongs to the scene and is not cleared between taps. The first ten failures
        // may be spent on one tap; a later tap that fails makes it 11 and stops after a single
        // attempt.
        if (failCount >= kMaxHandOffFailures) {
            show_object(loading_obj_normal, false);
            is_handing_off_ = false;
            co_return;
        }
    }
}

void SceneManager_vesk_main::load_study_scene(bool is_study_today) {
    // Maker mode returns before the today flag is written, so that flag keeps the value it had.
    if (vesk_Statics::is_youtube_maker_mode) {
        engine().load_scene(kStudySceneMaker);
        return;
    }
    vesk_Statics::is_to_study_todayContent = is_study_today;
    engine().load_scene(kStudyScene);
}

void SceneManager_vesk_main::goto_ListScene(std::vector<std::shared_ptr<vesk_ListDataSet>> records,
                                            std::string title) {
    if (subFuncs == nullptr) return;
    subFuncs->operate_goto_listScene(
        vesk_DownloadDB_process::arraylist_to_array(std::move(records)), title, scroll_load_manager,
        false);
}

void SceneManager_vesk_main::onClick_goto_like(bool is_calling_outside) {
    if (subFuncs == nullptr) return;
    subFuncs->operate_goto_likeList(is_calling_outside ? nullptr : scroll_load_manager);
}

void SceneManager_vesk_main::onClick_goto_history(bool is_calling_outside) {
    if (subFuncs == nullptr) return;
    subFuncs->operate_goto_history(is_calling_outside ? nullptr : scroll_load_manager);
}

void SceneManager_vesk_main::goto_today_uploaed() {
    if (subFuncs == nullptr) return;
    const auto records =
        SubFuncs_vesk_main::get_today_uploaed_dataList(base::DateTime::now_local());
    // A null result means there is nothing to list, and the user stays in this scene.
    if (!records) return;
    subFuncs->operate_goto_listScene(records, SubFuncs_vesk_main::kTodayUploadsTitle,
                                     scroll_load_manager, false);
}

void SceneManager_vesk_main::onClick_goto_urlCheck() {
    engine().release_unreferenced_assets();
    engine().load_scene(kUrlCheckScene);
}

void SceneManager_vesk_main::onClick_select_lang() {
    OneBtn_popupManager* popup =
        lang_select_popup ? lang_select_popup->get<OneBtn_popupManager>() : nullptr;
    if (popup == nullptr || !popup->root) {
        base::log_error("onClick_select_lang: the scene has no language popup");
        return;
    }
    // Activating the root is what opens the popup, and on_frame looks at the same root to decide
    // whether Back should close it.
    popup->root->set_active(true);
}

void SceneManager_vesk_main::onClick_show_randomToday() {
    // The choice has to survive the reload, so it is left in vesk_Statics for IEnum_start to use
    // and clear.
    vesk_Statics::is_to_show_randomToday = true;
    vesk_Statics::last_vertical_scrolVal_inMain = 0.0f;
    engine().release_unreferenced_assets();
    engine().load_scene(kSceneName);
}

/*
 * Builds and drives a list of adverts whose tabs are changed by reloading the scene instead of
 * rebuilding rows in place. A tap handler writes the wanted mode and flags into Pelto_Statics and
 * reloads; on_create then sets the widgets and IEnum_start picks a record source, filters it,
 * makes the rows and restores preview and scroll. Row taps, delete mode and the hand-over to the
 * study work on those rows without a reload here. Most list work is delegated to detailFuncs, so
 * handlers test that pointer before using it. Back is handled as a fixed chain of checks in
 * operate_escape.
 */
#include "adverts/SceneManager_list.h"

#include <utility>

#include <fmt/format.h>

#include "adverts/DetailFuncs_list.h"
#include "adverts/LevelSelector_manager.h"
#include "adverts/LikeManager.h"
#include "adverts/ListItem_manager.h"
#include "adverts/Remember_last_Values.h"
#include "adverts/StudyHistory_Manager.h"
#include "core/MenuPopup_manager.h"
#include "core/ObjectHelper.h"
#include "core/OptionManager.h"
#include "core/SceneNames.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/services/ScreenPolicy.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/ImageDecoder.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"

namespace {

using MODE = Pelto_Statics::SHOW_LIST_MODE;
using DELETE_MODE = Pelto_Statics::DELETE_MODE;
using OPERATE = Pelto_Statics::OPERATE_MODE;

constexpr const char* kRestartMark = "!!!!!!!!!!!!!!!!!!!";
constexpr const char* kPictureExtensions[] = {".png", ".jpg"};

// Text for the log only. There is no default label, so a compiler can warn when a mode is added;
// the "?" covers a value outside the enum.
const char* mode_name(MODE mode) {
    switch (mode) {
        case MODE::ALL:
            return "ALL";
        case MODE::LIKE:
            return "LIKE";
        case MODE::HISTORY:
            return "HISTORY";
        case MODE::SEARCHED:
            return "SEARCHED";
    }
    return "?";
}

// Assets without a reference are released before the load is requested, so the old scene's
// leftovers are not kept while the next one comes in.
void release_and_load(engine::Engine& engine, const std::string& scene) {
    engine.release_unreferenced_assets();
    engine.load_scene(scene);
}

}  // namespace

// Buttons and popups reach these methods by string, so a renamed method must keep its exposed name
// or the message finds no receiver at run time. The casts pick the overload without parameters
// where a method has two.
SceneManager_list::SceneManager_list() {
    expose("onClick_showAll", &SceneManager_list::onClick_showAll);
    expose("onClick_showAll_anyway", &SceneManager_list::onClick_showAll_anyway);
    expose("onClick_showNew", &SceneManager_list::onClick_showNew);
    expose("onClick_showHistory", &SceneManager_list::onClick_showHistory);
    expose("onClick_delete_history", &SceneManager_list::onClick_delete_history);
    expose("onClick_delete_item",
           static_cast<void (SceneManager_list::*)()>(&SceneManager_list::onClick_delete_item));
    expose("onClick_delete_all", &SceneManager_list::onClick_delete_all);
    expose("onTap_list", &SceneManager_list::onTap_list);
    expose("onTap_listItem",
           static_cast<void (SceneManager_list::*)()>(&SceneManager_list::onTap_listItem));
    expose_routine("IEnum_onClick_goto_content",
                   static_cast<engine::Routine (SceneManager_list::*)()>(
                       &SceneManager_list::IEnum_onClick_goto_content));
    expose("onClick_help", &SceneManager_list::onClick_help);
    expose("reStart_Scene", &SceneManager_list::reStart_Scene);
    expose("quit_app", &SceneManager_list::quit_app);
    expose("operate_escape", &SceneManager_list::operate_escape);
}

// An object that is itself switched on still counts as hidden when one of its parents is off.
bool SceneManager_list::shown(const engine::ObjectRef& object) {
    return object && object->active_in_hierarchy();
}

// ---- set-up ----------------------------------------------------------------------------------

void SceneManager_list::on_create() {
    engine().local<services::ScreenPolicy>().set_full_screen(false);
    base::log_info("persistent data: " + engine().folders().persistent_data());
    // Stays null when the object carries no companion. IEnum_start then stops before building
    // rows, and the handlers that need it return early.
    detailFuncs = object().get<DetailFuncs_list>();

    // Without a saved level the selector opens on entry; with one it stays closed and the list
    // goes straight to that level.
    const bool saved_level = levelSelector_func.do_we_have_saved_level();
    if (auto* selector =
            level_selector_obj ? level_selector_obj->get<LevelSelector_manager>() : nullptr) {
        if (saved_level)
            selector->unshow();
        else
            selector->show();
    }
    Pelto_Statics::is_showing_selector = !saved_level;
    Pelto_Statics::selectedLevel = levelSelector_func.get_last_savedLevel();

    // The flag is static and outlives the scene, and it is set before the routine starts, so the
    // reload behind each tab change does not decode the picture again.
    if (!Pelto_Statics::has_shown_chineseLoading) {
        Pelto_Statics::has_shown_chineseLoading = true;
        start_routine(IEnum_show_loading_picture());
    }
    if (list_loading_obj) list_loading_obj->set_active(true);
    // Outside debug mode both test switches are forced off, whatever value they were left with.
    if (!Pelto_Statics::is_deubgMode) {
        Pelto_Statics::is_debug_print = false;
        Pelto_Statics::is_test_mute = false;
    }
    // The template is only the source the rows are made from, so it must not appear as a row
    // itself. The delete button starts hidden too; filter_by_mode switches it on for the history.
    if (listItem_prefab) listItem_prefab->set_active(false);
    if (deleteBtn) deleteBtn->set_active(false);

    // The back button and the menu button exclude each other: exactly one of them is switched on.
    const bool back_button = DetailFuncs_list::is_ios_listing();
    if (goBack_btn) goBack_btn->set_active(back_button);
    if (menuBtn) menuBtn->set_active(!back_button);
    if (helpBtn) helpBtn->set_active(false);
}

void SceneManager_list::on_start() {
    start_routine(IEnum_start());
}

engine::Routine SceneManager_list::IEnum_show_loading_picture() {
    const auto file = engine().local<engine::Resources>().find_file(
        tex_loading, {std::begin(kPictureExtensions), std::end(kPictureExtensions)});
    if (!file) {
        base::log_warning(fmt::format("the loading picture \"{}\" is missing", tex_loading));
        co_return;
    }
    widgets::DecodeTicket decoding = engine().local<widgets::ImageDecoder>().decode_file(*file);
    // The decode may span several frames, in which IEnum_start can already have put a preview up.
    // That is why the textures are examined after this wait and not before it.
    co_await engine::wait_done(decoding);
    std::shared_ptr<const widgets::Image> picture = decoding.result().image;
    // Decoding that yields no image ends the routine quietly, and the textures keep what they
    // have.
    if (!picture) co_return;
    // Only where no preview has arrived first.
    for (widgets::Texture* texture : {texture_thumb1.get(), texture_thumb2.get()})
        if (texture != nullptr && !texture->image()) texture->set_image(picture);
}

// ---- the opening routine ---------------------------------------------------------------------

engine::Routine SceneManager_list::IEnum_start() {
    Debug_print::debug_print(engine().folders().persistent_data());
    if (detailFuncs == nullptr || !listItem_prefab) {
        base::log_error("the advert list has no companion or no row template");
        co_return;
    }
    DetailFuncs_list& funcs = *detailFuncs;
    // Every restart flag is taken here, whichever way this start goes.
    const bool by_search = std::exchange(Pelto_Statics::is_restart_scene_by_searching, false);
    const bool by_show_list = std::exchange(Pelto_Statics::is_restart_scene_by_showList, false);
    bool keep = std::exchange(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll, false);
    bool by_tab = std::exchange(Pelto_Statics::is_clicked_all_vesk_history, false);
    const bool no_history = std::exchange(Pelto_Statics::is_show_no_history_as_start, false);
    // A restart reuses the catalogue in memory; without one it is a fresh start.
    const bool in_memory = Pelto_Statics::listDataSet_raw.has_value();
    // A reference, not a copy: writes here carry over to later starts, and when filter_by_mode
    // falls back from LIKE to ALL the tests further down see the new mode.
    MODE& mode = Pelto_Statics::show_list_mode;

    Records records;
    const OPERATE operate = Pelto_Statics::operateMode;
    // The operate mode is tested before the restart flags, so in the two test modes a search or
    // list restart does not change where the records come from.
    if (operate == OPERATE::TEST_AND_UPLOAD_IN_PC) {
        records = funcs.load_ListDataSet_fromPC();
        funcs.reorder_by_time_and_level(records, false);
    } else if (operate == OPERATE::TEST_ONE_IN_EDITOR) {
        // No catalogue source here: what is in memory, if anything.
        if (in_memory) records = *Pelto_Statics::listDataSet_raw;
        funcs.reorder_by_time_and_level(records, false);
    } else if (by_search && in_memory && Pelto_Statics::searched_listDataset) {
        // The results are copied and the copy is sorted, so the stored search keeps its own order.
        records = *Pelto_Statics::searched_listDataset;
        funcs.reorder_by_time_and_level(records, false);
        mode = MODE::SEARCHED;
        funcs.show_searched_mark(searched_mark);
    } else if ((by_show_list || by_search) && in_memory) {
        records = *Pelto_Statics::listDataSet_raw;
        funcs.reorder_by_time_and_level(records, false);
        if (mode == MODE::SEARCHED) mode = MODE::ALL;
        Debug_print::debug_print(std::string(mode_name(mode)) + kRestartMark);
    } else {
        // A fresh start: a new catalogue, the first row previewed, never old search results.
        if (mode == MODE::SEARCHED) mode = MODE::ALL;
        keep = false;
        by_tab = false;
        if (loadingPopup_obj) loadingPopup_obj->show();
        co_await funcs.IEnum_get_contentList_viaServer();
        // Both are needed: the success flag and a data set to read. If either is missing the saved
        // catalogue is tried, and no thumbnails are fetched on that path.
        if (funcs.is_succeed_get_contentList_from_server && funcs.downloaded_listDataSets) {
            records = *funcs.downloaded_listDataSets;
            // Named, not a temporary of the await: g++ 12 can destroy those twice.
            engine::ObjectRef loading;
            if (loadingPopup_obj) loading = loadingPopup_obj->object().ref();
            co_await funcs.IEnum_download_thumbs_ifNeed(records, loading);
        } else {
            Pelto_Statics::ListDataSets saved = funcs.do_we_have_saved_listDataSet();
            if (!saved || !funcs.can_open_with_saved_list(*saved)) {
                // Nothing has been stored in listDataSet_raw at this point, so a failed start does
                // not replace a catalogue already in memory.
                fail_start();
                co_return;
            }
            base::log_info("tehn we use local saved data!!!");
            records = std::move(*saved);
        }
        if (DetailFuncs_list::is_ios_listing())
            records = funcs.get_listDatset_for_iosReview(records);
        // The catalogue is moved into the static, sorted there and copied back, since records is
        // left without usable content by the move. Later restarts and the favourites and history
        // checks read this same static.
        Pelto_Statics::listDataSet_raw = std::move(records);
        funcs.reorder_by_time_and_level(*Pelto_Statics::listDataSet_raw, false);
        records = *Pelto_Statics::listDataSet_raw;
        if (loadingPopup_obj) loadingPopup_obj->unshow();
        // -1 marks counts that have not been taken yet. Once set they stay, so a later fresh start
        // does not change them here.
        if (Pelto_Statics::all_content_count == -1) {
            Pelto_Statics::all_content_count = static_cast<int>(records.size());
            Pelto_Statics::new_content_count =
                static_cast<int>(funcs.get_new_listOnly(records).size());
        }
    }

    // The list mode's records, its rows.
    records = filter_by_mode(records);
    // The remembered scroll value and preview belong to another list than the search results,
    // which therefore open on their first row.
    if (mode == MODE::SEARCHED) keep = false;
    // Applied again because the other sources, such as the test catalogue, did not pass through
    // the call in the fresh start.
    if (DetailFuncs_list::is_ios_listing()) records = funcs.get_listDatset_for_iosReview(records);
    list_item_objs = funcs.make_listItems(records, *listItem_prefab, kRowGapY);
    shown_ = records;
    fit_list_extent();
    DetailFuncs_list::cull_rows(list_item_objs);
    // The new rows and their clip region get a frame before restore sets the scroll value.
    co_await engine::next_frame();

    // False means another scene has been requested, so the rest of the set-up must not run on this
    // one.
    if (!restore(keep, records)) co_return;

    // Delete mode is static and outlives a reload. It is kept only in the history, where the newly
    // made rows have to be put into it again, for instance when the list reloads during deletion.
    if (mode != MODE::HISTORY) Pelto_Statics::deleteMode = DELETE_MODE::NOTHING;
    if (Pelto_Statics::deleteMode == DELETE_MODE::DELETE)
        funcs.set_deleteMode(list_item_objs, delete_allBtn);
    if (no_history) show_message(kNoHistoryAtStart, nullptr, "");
    funcs.show_btn_effect(btn_show_all, btn_show_new, btn_show_history);
    // Runs after restore on purpose: on a tab change the values remembered for that tab replace
    // the general ones. Without a remembered record the preview from restore stays.
    if (by_tab && scrollBar) {
        scrollBar->set_value(Remember_last_Values::get_last_scrollValue_by_showMode());
        if (const Record remembered = Remember_last_Values::get_last_listdataSet_by_showMode())
            funcs.show_oneThumb(remembered, texture_thumb1, pic_marks);
    }
    // The history puts the latest study first, so after studying it opens at the top, even over
    // the tab's remembered scroll value. The flag is cleared only here, so it waits until the
    // history is opened.
    if (mode == MODE::HISTORY && Pelto_Statics::have_studied) {
        if (scrollBar) scrollBar->set_value(0.0f);
        Pelto_Statics::have_studied = false;
    }
    // Started on the companion and not awaited, so it runs beside this routine and does not hold
    // up the lines below.
    funcs.start_routine(funcs.IEnum_control_drawCall(list_item_objs));
    co_await engine::next_frame();

    if (list_loading_obj) list_loading_obj->set_active(false);
    // Only the ALL tab depends on the level, so only there is the saved scroll value applied,
    // after a delay of 0.15.
    if (mode == MODE::ALL)
        funcs.start_routine(funcs.IEnum_set_scrollBar_value_to_saved(scrollBar, kLevelScrollDelay));
    funcs.start_routine(funcs.IEnum_remember_scrollBar(scrollBar));
    list_ready_ = true;
}

// Reads the saved level again, so one stored since on_create counts. Needs detailFuncs, which
// IEnum_start has checked before it gets here.
SceneManager_list::Records SceneManager_list::level_records(const Records& records) {
    Pelto_Statics::selectedLevel = levelSelector_func.get_last_savedLevel();
    return detailFuncs->get_list_byLevel(
        records, levelSelector_func.level_converTor(Pelto_Statics::selectedLevel));
}

// Favourites are looked up in the whole catalogue in memory when there is one, not in the records
// passed in. The history is filtered from those records, and search results come back unchanged,
// whatever their level.
SceneManager_list::Records SceneManager_list::filter_by_mode(const Records& records) {
    switch (Pelto_Statics::show_list_mode) {
        case MODE::LIKE: {
            const auto favourites = LikeManager().get_like_listDataset(
                Pelto_Statics::listDataSet_raw ? *Pelto_Statics::listDataSet_raw : records);
            if (favourites && !favourites->empty()) return *favourites;
            // Nothing to show there: the level's adverts, as the ALL tab shows them.
            Pelto_Statics::show_list_mode = MODE::ALL;
            return level_records(records);
        }
        case MODE::HISTORY: {
            Records studied = detailFuncs->get_list_on_historyOnly(records);
            // Replaces the order by time and level that the records had on arrival.
            StudyHistory_Manager().reorder_by_studiedTime(studied);
            if (deleteBtn) deleteBtn->set_active(true);
            return studied;
        }
        case MODE::ALL:
            return level_records(records);
        case MODE::SEARCHED:
            break;
    }
    return records;
}

// With the keep flag it brings back the last preview and scroll value; otherwise, or when that
// advert is gone from the history, it previews the first record. The scroll bar is already set by
// then, so the fallback changes the preview only.
bool SceneManager_list::restore(bool keep_thumb_n_scroll, const Records& records) {
    DetailFuncs_list& funcs = *detailFuncs;
    const bool history = Pelto_Statics::show_list_mode == MODE::HISTORY;
    const Record& last = Pelto_Statics::last_showed_listDataSet;
    if (keep_thumb_n_scroll) {
        base::log_info(fmt::format("{}{}",
                                   history ? "restore scroll bar 2: " : "restore scroll bar 1: ",
                                   Pelto_Statics::last_scrollBar_value));
        // Has to come before the uses of last below, which read through it.
        if (!last) {
            base::log_info(
                "this is intentioanl error, it occurs when: push noti --> study --> list");
            release_and_load(engine(), scene_names::kAdvertEntry);
            return false;
        }
        // With 4 rows a remembered 0.6 becomes 0; with 5 rows it is applied as 0.6.
        if (scrollBar)
            scrollBar->set_value(
                records.size() <= kRowsRestoredAtTop ? 0.0f : Pelto_Statics::last_scrollBar_value);
        // A studied advert deleted meanwhile is previewed no more: the first row is.
        if (!history || !StudyHistory_Manager().is_this_deleted_registerd(last->common_fileName)) {
            funcs.show_oneThumb(last, texture_thumb1, pic_marks);
            Remember_last_Values::save_lastTaped_thumb(last);
            return true;
        }
    }
    // An empty list has no first record to preview but is still a valid start, so the opening
    // routine goes on.
    if (records.empty()) return true;
    Pelto_Statics::last_showed_listDataSet = records.front();
    funcs.show_firstThumb(records, texture_thumb1, pic_marks);
    return true;
}

// The popup's button sends the named operation to this object. The count is static and is raised
// after the choice: failures at counts 0, 1 and 2 offer a restart, and from 3 on the button quits.
void SceneManager_list::fail_start() {
    if (loadingPopup_obj) loadingPopup_obj->unshow();
    if (Pelto_Statics::connect_fail_count < kRetriedFailures)
        show_message(kCannotLoad, &object(), "reStart_Scene");
    else
        show_message(kQuitting, &object(), "quit_app");
    ++Pelto_Statics::connect_fail_count;
}

void SceneManager_list::fit_list_extent() {
    // The rows' parent stands for the whole list in the scroll view, whichever rows the culling
    // has switched off: its clip region spans from the first row's top to the last one's foot.
    engine::GameObject* parent = listItem_prefab ? listItem_prefab->parent() : nullptr;
    auto* extent = parent != nullptr ? parent->get<widgets::Panel>() : nullptr;
    auto* item = listItem_prefab->get<ListItem_manager>();
    const widgets::Sprite* background = item != nullptr ? item->spriteBG.get() : nullptr;
    if (extent == nullptr || background == nullptr) return;
    // The row position is its centre, so half the background is added to reach the top edge. For a
    // background 90 high at y 200 the top is 245.
    const float top = listItem_prefab->local_position().y + background->height() / 2.0f;
    const float rows = static_cast<float>(list_item_objs.size());
    // kRowGapY is negative, so subtracting it adds height: 4 rows of 90 give 90 + 95 * 3 = 375.
    // Zero rows are handled apart, since the formula would give 90 - 95 = -5.
    const float height = rows == 0.0f ? 0.0f : background->height() - kRowGapY * (rows - 1.0f);
    // The region is given by its centre and size, so half the height is taken off the top: 245 -
    // 187.5 = 57.5.
    extent->set_base_clip_region({listItem_prefab->local_position().x, top - height / 2.0f,
                                  static_cast<float>(background->width()), height});
}

// ---- tabs, rows, deletes ---------------------------------------------------------------------

void SceneManager_list::tab_switch(MODE mode) {
    Pelto_Statics::is_clicked_all_vesk_history = true;
    // The mode is not passed along, so this has to run before show_list_mode changes below;
    // otherwise the scroll value and preview would be filed under the tab being opened.
    if (scrollBar)
        Remember_last_Values::memorize_last_scroll_n_thumb_by_showMode(*scrollBar,
                                                                       last_taped_ListDataSet);
    if (mode == MODE::ALL) analytics.set_show_List_by_all();
    if (mode == MODE::HISTORY) analytics.set_show_List_by_history();
    // Makes the next start reuse the catalogue in memory instead of downloading it.
    Pelto_Statics::is_restart_scene_by_showList = true;
    Pelto_Statics::show_list_mode = mode;
    release_and_load(engine(), engine().active_scene_name());
}

void SceneManager_list::onClick_showAll() {
    if (Pelto_Statics::show_list_mode == MODE::ALL) return;
    tab_switch(MODE::ALL);
}

// Reloads even when ALL is already showing, which makes the new start read the saved level again.
void SceneManager_list::onClick_showAll_anyway() {
    tab_switch(MODE::ALL);
}

// Opens the favourites, whatever the name says. The check comes before the reload because an empty
// LIKE list would only fall back to ALL once the scene had been loaded again.
void SceneManager_list::onClick_showNew() {
    if (Pelto_Statics::show_list_mode == MODE::LIKE) return;
    const auto favourites =
        Pelto_Statics::listDataSet_raw
            ? LikeManager().get_like_listDataset(*Pelto_Statics::listDataSet_raw)
            : std::nullopt;
    if (favourites && !favourites->empty())
        tab_switch(MODE::LIKE);
    else
        show_message(kNoFavourites, nullptr, "");
}

// An empty history has no fallback in filter_by_mode, so without this check the tab would open
// with no rows.
void SceneManager_list::onClick_showHistory() {
    if (Pelto_Statics::show_list_mode == MODE::HISTORY) return;
    const bool studied =
        Pelto_Statics::listDataSet_raw && detailFuncs &&
        !detailFuncs->get_list_on_historyOnly(*Pelto_Statics::listDataSet_raw).empty();
    if (studied)
        tab_switch(MODE::HISTORY);
    else
        show_message(kNoHistory, nullptr, "");
}

// Toggles the rows that already exist, with no reload. The static mode and the look of the rows
// must change together, since Back and the next start go by the static.
void SceneManager_list::onClick_delete_history() {
    if (detailFuncs == nullptr) return;
    if (Pelto_Statics::deleteMode == DELETE_MODE::DELETE) {
        Pelto_Statics::deleteMode = DELETE_MODE::NOTHING;
        detailFuncs->unset_deleteMode(list_item_objs, delete_allBtn);
    } else {
        Pelto_Statics::deleteMode = DELETE_MODE::DELETE;
        detailFuncs->set_deleteMode(list_item_objs, delete_allBtn);
    }
}

void SceneManager_list::onClick_delete_item() {
    if (engine::GameObject* button = widgets::message_sender()) onClick_delete_item(*button);
}

// The record on show and the scroll value go along with the one to delete; without a scroll bar
// the value is 0.
void SceneManager_list::onClick_delete_item(engine::GameObject& button) {
    const ListItem_manager* row = ListItem_manager::row_of(button);
    if (row == nullptr || detailFuncs == nullptr) return;
    analytics.click_delete();
    detailFuncs->delete_item_on_history(row->listDataSet, last_taped_ListDataSet,
                                        scrollBar ? scrollBar->value() : 0.0f);
}

void SceneManager_list::onClick_delete_all() {
    if (detailFuncs) detailFuncs->show_ask_delete_all_popup();
}

// The tap area sits directly under its row, so the row is looked for exactly one level up. A
// sender with another parent is ignored.
void SceneManager_list::onTap_list() {
    const engine::GameObject* button = widgets::message_sender();
    const engine::GameObject* row = button != nullptr ? button->parent() : nullptr;
    if (const auto* item = row != nullptr ? row->get<ListItem_manager>() : nullptr) tap_row(*item);
}

void SceneManager_list::onTap_listItem() {
    if (engine::GameObject* background = widgets::message_sender()) onTap_listItem(*background);
}

void SceneManager_list::onTap_listItem(engine::GameObject& background) {
    if (const ListItem_manager* row = ListItem_manager::row_of(background)) tap_row(*row);
}

// Tapping the same advert again does nothing, so the cross-fade does not restart. The record is
// stored before the preview changes, and tab_switch later memorizes it as the tab's preview.
void SceneManager_list::tap_row(const ListItem_manager& row) {
    const Record& record = row.listDataSet;
    if (!record || record == last_taped_ListDataSet || detailFuncs == nullptr) return;
    engine().release_unreferenced_assets();
    last_taped_ListDataSet = record;
    detailFuncs->show_Thumb_withAni(record, texture_thumb1, texture_thumb2);
    // Whichever part of the row was tapped, the mark is the new preview's.
    detailFuncs->set_Pic_mark_accordingly(record, pic_marks);
}

// ---- going to an advert ----------------------------------------------------------------------

engine::Routine SceneManager_list::IEnum_onClick_goto_content() {
    return IEnum_onClick_goto_content(widgets::message_sender() != nullptr
                                          ? widgets::message_sender()->ref()
                                          : engine::ObjectRef());
}

// The button reference is taken by value, so the routine owns its copy while it is suspended.
engine::Routine SceneManager_list::IEnum_onClick_goto_content(engine::ObjectRef go_button) {
    // One tap, one hand-over.
    if (handing_off_ || !go_button || detailFuncs == nullptr) co_return;
    const ListItem_manager* row = ListItem_manager::row_of(*go_button);
    if (row == nullptr || !row->listDataSet) co_return;
    // Set only after the checks, so a tap that leads nowhere does not block the next one.
    handing_off_ = true;
    Debug_print::debug_print("go to content");
    const Record record = row->listDataSet;
    // A go button also selects its row, so preview, mark and last tapped record agree with the
    // advert being opened.
    if (row->spriteBG) onTap_listItem(row->spriteBG->object());
    DetailFuncs_list& funcs = *detailFuncs;
    // Where the study places the video, on every route.
    Pelto_Statics::transform_screen = record->transform;
    funcs.hand_over(record);
    // This mode goes straight to the study without looking for a package, and stores the scroll
    // value first.
    if (Pelto_Statics::operateMode == OPERATE::TEST_AND_UPLOAD_IN_PC) {
        Pelto_Statics::last_scrollBar_value = scrollBar ? scrollBar->value() : 0.0f;
        funcs.goto_studyScene();
    } else {
        // The version is checked only for a package that exists. Present and latest opens the
        // study, present but older asks about an update, and absent asks about a download. Without
        // the two-button popup nothing is asked, and the lock is lifted a frame later.
        const bool present = funcs.do_we_have_contentFile(*record);
        const bool latest = present && funcs.is_contentFile_latest(*record);
        if (present && latest)
            funcs.goto_studyScene();
        else if (twoBtn_popupObj && present)
            funcs.ask_download_for_newUpdate(*twoBtn_popupObj, record);
        else if (twoBtn_popupObj)
            funcs.ask_download_as_no_data(*twoBtn_popupObj, record);
    }
    co_await engine::next_frame();
    // The prompts hold the screen from here; a study on its way keeps the taps off.
    if (!funcs.is_leaving()) handing_off_ = false;
}

// ---- the rest of the title bar and popups ----------------------------------------------------

void SceneManager_list::onClick_help() {
    // An earlier help window goes first, so repeated taps do not stack them and help_obj refers to
    // the one on screen.
    if (help_obj) engine().destroy_immediate(*help_obj);
    help_obj = ObjectHelper::create_obj(help_scroll_obj_prefab, uiroot2_camera.get(),
                                        ObjectHelper::kKeepName)
                   .ref();
}

// Sets no restart flag, and the opening routine has cleared the old ones, so after a failed start
// the reload tries the server again.
void SceneManager_list::reStart_Scene() {
    release_and_load(engine(), engine().active_scene_name());
}

void SceneManager_list::quit_app() {
    base::log_info("quit app!!!!");
    engine().release_unreferenced_assets();
    engine().request_quit();
}

// The method is the exposed name the button sends to the target. With a null target the popup
// receives "unshow" itself and the method passed in is ignored, so callers give an empty string.
void SceneManager_list::show_message(const std::string& message, engine::GameObject* target,
                                     const std::string& method) {
    if (!OneBtn_popupObj) {
        base::log_warning("the list has no one-button popup");
        return;
    }
    // No target: the button only closes the popup.
    if (target == nullptr)
        OneBtn_popupObj->show(message, &OneBtn_popupObj->object(), "unshow", kMessageFontSize,
                              kMessageScale);
    else
        OneBtn_popupObj->show(message, target, method, kMessageFontSize, kMessageScale);
}

// ---- Back ------------------------------------------------------------------------------------

void SceneManager_list::on_frame() {
    if (engine().input().take_back_key()) operate_escape();
}

// Each branch returns, so one press does one thing and the order of the tests is the priority.
// With help open in delete mode, the first press closes help, the second ends delete mode and the
// third reaches operate_backKey.
void SceneManager_list::operate_escape() {
    if (detailFuncs && detailFuncs->is_downloading()) {
        detailFuncs->onClick_cancel_download();
        return;
    }
    if (twoBtn_popupObj && twoBtn_popupObj->is_shown()) {
        twoBtn_popupObj->unshow();
        return;
    }
    if (OneBtn_popupObj && shown(OneBtn_popupObj->root)) {
        // Its one answer: close, retry or leave, as its button says.
        auto* answer = OneBtn_popupObj->btnObj
                           ? OneBtn_popupObj->btnObj->get<widgets::ButtonMessage>()
                           : nullptr;
        // Back acts through the popup's own button, so on a failed start it retries or quits just
        // as a tap would. The popup is merely closed when there is no button or the message is not
        // delivered.
        if (answer == nullptr || !answer->send()) OneBtn_popupObj->unshow();
        return;
    }
    // The reference is not cleared after the destroy, here or for the help window. The tests count
    // on a reference to a destroyed object being false at the next press.
    if (endPopup_obj) {
        engine().destroy_immediate(*endPopup_obj);
        return;
    }
    if (help_obj) {
        engine().destroy_immediate(*help_obj);
        return;
    }
    // The popup object can exist while its screen is hidden, so its root is tested too. The option
    // screen comes before the menu and closes first when both are up.
    if (option_popup) {
        if (auto* options = option_popup->get<OptionManager>(); options && shown(options->root)) {
            option_popup->send_message("onClick_unshow");
            return;
        }
    }
    if (menu_popup) {
        if (auto* menu = menu_popup->get<MenuPopup_manager>(); menu && shown(menu->root)) {
            menu->onclick_unshow();
            return;
        }
    }
    // Ends delete mode as the delete button does, but only once no popup is left to close.
    if (Pelto_Statics::deleteMode == DELETE_MODE::DELETE) {
        Pelto_Statics::deleteMode = DELETE_MODE::NOTHING;
        if (detailFuncs) detailFuncs->unset_deleteMode(list_item_objs, delete_allBtn);
        return;
    }
    if (detailFuncs) detailFuncs->operate_backKey(level_selector_obj);
}

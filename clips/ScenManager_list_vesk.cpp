/*
 * Builds the list scene in one routine: it cleans the handed-over records, narrows them to the
 * liked ones in favourites mode, makes the rows and gives them to the culler and the thumbnail
 * pass, then restores the scroll position. The companion SubFunc_list_vesk makes the rows and runs
 * the thumbnail and study routines, so on_create must find it before on_start begins. Back presses
 * are handled each frame, apart from that routine.
 */
#include "clips/ScenManager_list_vesk.h"

#include <fmt/format.h>

#include "clips/One_veskList_itemManager.h"
#include "clips/SubFunc_list_vesk.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_Search_obj_manager.h"
#include "core/OneBtn_popupManager.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/MessageTarget.h"

namespace {

// Popups a Back press closes before it leaves the scene.
constexpr const char* kOneButtonPopups[] = {"oneBtn_popup"};

}  // namespace

ScenManager_list_vesk::ScenManager_list_vesk() {
    // The cast picks the overload without arguments, since the name alone is ambiguous; that
    // overload finds the button through the message sender.
    expose("onClick_goto_study", static_cast<void (ScenManager_list_vesk::*)()>(
                                     &ScenManager_list_vesk::onClick_goto_study));
    expose("goBack_to_main", &ScenManager_list_vesk::goBack_to_main);
}

void ScenManager_list_vesk::on_create() {
    subFunc = object().get<SubFunc_list_vesk>();
    // The bar is kept across scene loads, so it is made only when none exists; otherwise every
    // entry to this scene would add another.
    if (engine().find(kBarRootName) == nullptr && !middle_uiRoot_prefab.empty()) {
        engine::GameObject& bar = ugm.create_obj(middle_uiRoot_prefab, nullptr, kBarRootName);
        engine().keep_across_loads(bar);
    }
}

void ScenManager_list_vesk::on_start() {
    start_routine(IEnum_start());
}

// One press does one thing: the search panel is tried first, then an open popup, and only then
// does the scene leave. Each branch takes the key and returns, so closing something never also
// goes back to the main scene.
void ScenManager_list_vesk::on_frame() {
    engine::Input& input = engine().input();
    if (!input.back_key_down()) return;
    if (engine::GameObject* panel = engine().find("Search_obj"))
        if (auto* search = panel->get<vesk_Search_obj_manager>()) {
            input.take_back_key();
            search->onClick_x();
            return;
        }
    for (const char* name : kOneButtonPopups) {
        auto* popup = OneBtn_popupManager::find_in(engine(), name);
        // The empty-favourites popup has nothing behind it: its Back leaves as its button does.
        if (popup != nullptr && popup->root && popup->root->active_self() &&
            !vesk_Statics::is_likeMode_ListScene) {
            input.take_back_key();
            popup->unshow();
            return;
        }
    }
    // Leaves only if the key could still be taken.
    if (input.take_back_key()) goBack_to_main();
}

engine::Routine ScenManager_list_vesk::IEnum_start() {
    if (subFunc == nullptr) {
        base::log_error("the clip list scene has no SubFunc_list_vesk");
        co_return;
    }
    // Error records never reach a row.
    if (auto& records = vesk_Statics::to_loaded_listDataset_inListScene) {
        // Erases from the handed-over list itself, so the records are gone from vesk_Statics too
        // and the favourites check and the rows work on the cleaned list.
        std::erase_if(*records, [](const auto& record) {
            return record == nullptr || record->is_having_error;
        });
    }
    if (vesk_Statics::is_likeMode_ListScene) {
        const int count = subFunc->recheck_likeLlist();
        // With no favourites left, the routine ends before the title, the rows and the ready flag.
        if (count == 0) {
            subFunc->case_no_likeList();
            co_return;
        }
        // Overwrites the saved position, so the restore below puts the bar at 0 for one or two
        // favourites.
        if (count <= kShortLikeList) vesk_Statics::last_scrollVal_inListScene = 0.0f;
    }
    if (label_listTitle) label_listTitle->set_text("# " + vesk_Statics::title_of_listScene);
    engine::GameObject* prefab = oneList_item_prefab.get();
    const auto& records = vesk_Statics::to_loaded_listDataset_inListScene;
    if (prefab == nullptr) {
        base::log_error("the clip list scene has no row template");
        co_return;
    }
    // An absent list is passed as an empty one, so the title is set even when there are no rows.
    const auto objects = subFunc->make_list(records ? *records : SubFunc_list_vesk::Records{},
                                            *prefab, list_y_gap, list_y_gap_alpah);
    rows_.clear();
    for (engine::GameObject* row : objects)
        rows_.push_back(row->ref());
    set_scroll_OnOff_manager(rows_);
    download_thumb(rows_);
    co_await engine::next_frame();
    // A saved value of -1 means there is no position to restore, and the bar is left alone. The
    // value is applied one frame after the rows are made.
    if (vesk_Statics::last_scrollVal_inListScene != -1.0f && list_scrollBar)
        list_scrollBar->set_value(vesk_Statics::last_scrollVal_inListScene);
    // Reached only after a full set-up; a missing companion, an empty favourites list or a missing
    // template leaves it false.
    is_scene_ready_ = true;
}

void ScenManager_list_vesk::onClick_goto_study() {
    engine::GameObject* button = widgets::message_sender();
    if (button == nullptr) {
        base::log_warning("onClick_goto_study: no button sent it");
        return;
    }
    onClick_goto_study(*button);
}

void ScenManager_list_vesk::onClick_goto_study(engine::GameObject& btnObj) {
    // Each parent is checked, so a button too near the top of the tree ends in the warning below.
    engine::GameObject* row = btnObj.parent() != nullptr ? btnObj.parent()->parent() : nullptr;
    auto* item = row != nullptr ? row->get<One_veskList_itemManager>() : nullptr;
    if (item == nullptr || item->listDataset == nullptr || subFunc == nullptr) {
        base::log_warning("onClick_goto_study: the button belongs to no clip row");
        return;
    }
    // The routine is started on the companion, which gets the scroll bar along with the clip.
    subFunc->start_routine(
        subFunc->IEnum_operate_gotoStudy(loading_normal_obj, item->listDataset, list_scrollBar));
}

void ScenManager_list_vesk::goBack_to_main() {
    engine().release_unreferenced_assets();
    engine().load_scene(kMainScene);
}

void ScenManager_list_vesk::set_scroll_OnOff_manager(
    const std::vector<engine::ObjectRef>& listObjs) {
    auto* culler = object().get<Scroll_OnOff_manager>();
    // Added on first use and reused by later calls.
    if (culler == nullptr) culler = &object().add<Scroll_OnOff_manager>();
    culler->start_OnOff(listObjs, true, list_noShow_minY, list_noShow_maxY);
}

void ScenManager_list_vesk::download_thumb(const std::vector<engine::ObjectRef>& listObjs) {
    if (subFunc != nullptr) subFunc->start_routine(subFunc->IEnum_operate_download_thumb(listObjs));
}

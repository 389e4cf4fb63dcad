/*
 * Fills the clip list with rows, starts thumbnails for the first of them, and takes a tapped
 * record through cache check, download and scene change. The routines work in steps of one frame
 * and share two members: is_handing_off_ lets one hand-off run at a time, and
 * is_success_download_contentFile carries a download's result back to the routine that awaited it.
 * What the next scene needs is left in vesk_Statics before the scene is loaded.
 */
#include "clips/SubFunc_list_vesk.h"

#include <fmt/format.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/One_veskList_itemManager.h"
#include "clips/StudyFileDownload.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_Like_manager.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/Scroll_OnOff_component.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"
#include "platform/http/Pending.h"

namespace {

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

}  // namespace

// A row is filled one step late: row i is placed by filling row i - 1 first, since only
// initialize_item tells how many syllables that row holds. The gaps are added to y, so negative
// ones move down. With y_gap -100 and y_gap_alpha -40, a row at y 0 with 12 syllables puts the
// next at -140; with 10 syllables it would be -100.
std::vector<engine::GameObject*> SubFunc_list_vesk::make_list(
    const Records& listDataset, engine::GameObject& oneList_item_prefab, float y_gap,
    float y_gap_alpha) {
    std::vector<engine::GameObject*> rows;
    rows.reserve(listDataset.size());
    for (std::size_t i = 0; i < listDataset.size(); ++i) {
        engine::GameObject& row =
            ObjectHelper::copy_obj(oneList_item_prefab, fmt::format("item_{}", i + 1));
        if (i == 0) {
            ObjectHelper::set_local_y(row, oneList_item_prefab.local_position().y);
        } else {
            engine::GameObject& above = *rows.back();
            float y = above.local_position().y + y_gap;
            auto* item = above.get<One_veskList_itemManager>();
            const std::size_t syllables =
                item != nullptr ? item->initialize_item(listDataset[i - 1]) : 0;
            if (syllables > kSyllablesOfOneLine) y += y_gap_alpha;
            ObjectHelper::set_local_y(row, y);
        }
        rows.push_back(&row);
    }
    // The last row has no row after it to trigger its filling, so it is filled here; this also
    // covers a list of one.
    if (!rows.empty())
        if (auto* item = rows.back()->get<One_veskList_itemManager>())
            item->initialize_item(listDataset.back());
    oneList_item_prefab.set_active(false);
    return rows;
}

// Runs without an end of its own, one pass over the rows per frame. Rows are held as ObjectRef and
// looked up on each pass, so one that is gone is skipped.
engine::Routine SubFunc_list_vesk::IEnum_operate_download_thumb(
    std::vector<engine::ObjectRef> listOjbs) {
    for (;;) {
        for (std::size_t i = 0; i < listOjbs.size(); ++i) {
            engine::GameObject* row = listOjbs[i].get();
            if (row == nullptr) continue;
            auto* mark = row->get<Scroll_OnOff_component>();
            auto* loader = row->get<vesk__OneThumb_downloadManager>();
            if (mark == nullptr || !mark->root || loader == nullptr || loader->is_operated)
                continue;
            auto* item = row->get<One_veskList_itemManager>();
            // A row without its record costs one frame and is passed over; the next pass tries it
            // again.
            if (item == nullptr || item->listDataset == nullptr) {
                co_await engine::next_frame();
                continue;
            }
            // Indexes 0 to 7 qualify. Such a row is asked again on each pass until its loader
            // reports is_operated.
            if (i < kEagerThumbRows) item->start_getThumb();
        }
        co_await engine::next_frame();
    }
}

bool SubFunc_list_vesk::is_usable(const vesk_ListDataSet& record) const {
    return ContentFile_chekcer(engine().folders().temporary_cache()).is_wuxFile_usable(record);
}

engine::Routine SubFunc_list_vesk::IEnum_operate_gotoStudy(
    engine::ObjectRef loading_obj, Record toStudy_listDataset,
    engine::Ref<widgets::ScrollBar> scrollBar) {
    // One tap, one hand-off: the record travels with it.
    if (is_handing_off_ || toStudy_listDataset == nullptr) co_return;
    // Set before the first wait, so a second tap finds it at once. It stays true after a
    // successful hand-off, as the scene is then being replaced, and is cleared only when the
    // attempt is given up.
    is_handing_off_ = true;
    const Record record = std::move(toStudy_listDataset);
    for (;;) {
        if (loading_obj) loading_obj->set_active(true);
        co_await engine::next_frame();
        const bool present = ContentFile_chekcer(engine().folders().temporary_cache())
                                 .did_download_this_contentFile(*record);
        co_await engine::next_frame();
        // The full read is made only when the file is present; a missing file goes straight to the
        // download.
        bool usable = present && is_usable(*record);
        co_await engine::next_frame();
        if (!usable) {
            co_await IEnum_download_contentFile(record);
            usable = is_success_download_contentFile;
        }
        if (usable) {
            goto_studyScene(record, scrollBar.get());
            co_return;
        }
        co_await engine::next_frame();
        // Counts over all taps and is not reset here. If one tap gives up at 10, the next tap that
        // fails raises it to 11 and ends after that single attempt.
        ++failCount;
        base::log_warning(fmt::format("study file of {} not usable (failure {} of this scene)",
                                      record->common_fileName, failCount));
        if (failCount >= kMaxHandOffFailures) {
            base::log_warning("cant process!");
            if (loading_obj) loading_obj->set_active(false);
            is_handing_off_ = false;
            co_return;
        }
    }
}

engine::Routine SubFunc_list_vesk::IEnum_download_contentFile(Record target_listDataset) {
    // Cleared before the request, so a true left by an earlier download cannot be taken for this
    // one's result.
    is_success_download_contentFile = false;
    http::Pending reply =
        http::client(engine()).get(StudyFileDownload::url_of(*target_listDataset));
    co_await http::wait(reply);
    // Stored only when the whole 2xx body reads in full, so a failed reply keeps the cached copy.
    is_success_download_contentFile =
        StudyFileDownload::store_reply(reply, *target_listDataset,
                                       engine().folders().temporary_cache()) &&
        is_usable(*target_listDataset);
    reply.reset();
    co_await engine::next_frame();
}

void SubFunc_list_vesk::goto_studyScene(const Record& toStudy_listDataset,
                                        widgets::ScrollBar* scrollBar) {
    engine().release_unreferenced_assets();
    // The statics outlive this scene, and the shared pointer keeps the record alive with them.
    // They must be set before load_scene, while the active scene's name is still the one to come
    // back to. Without a scroll bar the earlier scroll value stays.
    vesk_Statics::toStudy_listDataSet = toStudy_listDataset;
    if (scrollBar != nullptr) vesk_Statics::last_scrollVal_inListScene = scrollBar->value();
    vesk_Statics::last_loaded_sceneName = engine().active_scene_name();
    base::log_debug("current scene: " + vesk_Statics::last_loaded_sceneName);
    engine().load_scene(vesk_Statics::is_youtube_maker_mode ? kStudySceneMaker : kStudyScene);
}

int SubFunc_list_vesk::recheck_likeLlist() {
    const auto likes =
        vesk_Like_manager::get_like_listDataset(vesk_DownloadDB_process::array_to_arraylist(
            vesk_Statics::to_loaded_listDataset_inListScene));
    // The filtered list replaces the one it was made from, so a second call filters what the first
    // one left. A null result is stored too and counts as 0.
    vesk_Statics::to_loaded_listDataset_inListScene = likes;
    return likes ? static_cast<int>(likes->size()) : 0;
}

void SubFunc_list_vesk::case_no_likeList() {
    base::log_debug("nagari");
    if (engine::GameObject* main = engine().find("UI Root_main")) main->set_active(false);
    auto* popup = OneBtn_popupManager::find_in(engine());
    if (popup == nullptr) {
        base::log_error("the clip list scene has no oneBtn_popup");
        return;
    }
    popup->show(english() ? kNoLikeMessageEnglish : kNoLikeMessage, &this->object(),
                "goBack_to_main", kPopupFontSize, kPopupScale);
}

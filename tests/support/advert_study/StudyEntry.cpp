/*
 * Prepares one advert for study and hands it to the study scene through Pelto_Statics. Starting
 * the component launches a coroutine that fetches the catalogue, picks the record whose file name
 * matches the preference, downloads its package if needed and then reveals the card. A failed step
 * puts a message in the status label and ends the coroutine, so the card stays hidden. The tap
 * handler relies on the target record the coroutine stored.
 */
#include "tests/support/advert_study/StudyEntry.h"

#include "adverts/DetailFuncs_list.h"
#include "adverts/Remember_last_Values.h"
#include "core/ContentFileControls.h"
#include "core/DownLoadManager.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "platform/engine/PrefStore.h"
#include "tests/support/StudyEntryPage.h"

namespace study_entry {

StudyEntry::StudyEntry() {
    expose("onClick_go_study", &StudyEntry::onClick_go_study);
}

void StudyEntry::say(const std::string& text) {
    if (status) status->set_text(text);
}

void StudyEntry::on_start() {
    // The folders are set before the coroutine starts, since its content file check and download
    // come after.
    SceneManager_select::set_local_paths(engine().folders().persistent_data());
    key_ = engine().prefs().get_string(kAdvertPref, kDefaultAdvert);
    start_routine(IEnum_prepare());
}

engine::Routine StudyEntry::IEnum_prepare() {
    auto* list = object().get<DetailFuncs_list>();
    say("광고 목록을 받고 있습니다");
    co_await list->IEnum_get_contentList_viaServer();
    // The awaited routine returns no result; its outcome is read from the component's fields, and
    // the list pointer must be set before it is dereferenced below.
    if (!list->is_succeed_get_contentList_from_server || !list->downloaded_listDataSets) {
        say("광고 목록을 받지 못했습니다");
        co_return;
    }
    Pelto_Statics::listDataSet_raw = list->downloaded_listDataSets;
    Pelto_Statics::Record chosen;
    // Null records are skipped. There is no break, so among records with the same file name the
    // last one wins.
    for (const auto& record : *Pelto_Statics::listDataSet_raw)
        if (record && record->common_fileName == key_) chosen = record;
    if (!chosen) {
        say("목록에 없는 광고입니다: " + key_);
        co_return;
    }
    Pelto_Statics::target_listDataSet = chosen;
    // A package that is already present skips the download and goes straight to showing the card.
    if (!ContentFileControls().do_we_have_contentFile(key_)) {
        say("광고를 받고 있습니다: " + key_);
        auto* download = engine().find(DownLoadManager::kObjectName)->get<DownLoadManager>();
        co_await download->IEnum_download_contentFile(nullptr, key_);
        if (!download->is_succeed) {
            say("광고를 받지 못했습니다: " + key_);
            co_return;
        }
    }
    say(chosen->content_title + " " + chosen->content_subtitle);
    if (go_study) go_study->set_active(true);
}

void StudyEntry::onClick_go_study() {
    const Pelto_Statics::Record record = Pelto_Statics::target_listDataSet;
    // handed_over_ lets one tap through, so a second tap cannot load the scene again.
    if (handed_over_ || !record) return;
    handed_over_ = true;
    Pelto_Statics::last_scrollBar_value = 0.0f;
    Remember_last_Values::save_lastTaped_thumb(record);
    Pelto_Statics::transform_screen = record->transform;
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertStudy);
}

void register_scene(engine::Engine& engine) {
    engine.register_scene(kSceneName, [](engine::Engine& e) {
        engine::GameObject& controller = e.create_object("0_SceneManager");
        controller.add<DetailFuncs_list>();
        auto& entry = controller.add<StudyEntry>();
        e.create_object(DownLoadManager::kObjectName).add<DownLoadManager>();
        const testkit::EntryPage page =
            testkit::build_entry_page(e, controller, "onClick_go_study");
        // The page is built after the component, so its label and card are linked here, once both
        // exist.
        entry.status = *page.status;
        entry.go_study = page.go_study->ref();
    });
}

}  // namespace study_entry

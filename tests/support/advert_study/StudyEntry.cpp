#include "tests/support/advert_study/StudyEntry.h"

#include "adverts/DetailFuncs_list.h"
#include "adverts/Remember_last_Values.h"
#include "core/ContentFileControls.h"
#include "core/DownLoadManager.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/UiRoot.h"

namespace study_entry {

StudyEntry::StudyEntry() {
    expose("onClick_go_study", &StudyEntry::onClick_go_study);
}

void StudyEntry::say(const std::string& text) {
    if (status) status->set_text(text);
}

void StudyEntry::on_start() {
    SceneManager_select::set_local_paths(engine().folders().persistent_data());
    key_ = engine().prefs().get_string(kAdvertPref, kDefaultAdvert);
    start_routine(IEnum_prepare());
}

engine::Routine StudyEntry::IEnum_prepare() {
    auto* list = object().get<DetailFuncs_list>();
    say("광고 목록을 받고 있습니다");
    co_await list->IEnum_get_contentList_viaServer();
    if (!list->is_succeed_get_contentList_from_server || !list->downloaded_listDataSets) {
        say("광고 목록을 받지 못했습니다");
        co_return;
    }
    Pelto_Statics::listDataSet_raw = list->downloaded_listDataSets;
    Pelto_Statics::Record chosen;
    for (const auto& record : *Pelto_Statics::listDataSet_raw)
        if (record && record->common_fileName == key_) chosen = record;
    if (!chosen) {
        say("목록에 없는 광고입니다: " + key_);
        co_return;
    }
    Pelto_Statics::target_listDataSet = chosen;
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
        engine::GameObject& root = widgets::make_ui_root(e, "UI Root");
        popup_look::add_sprite(root, "background", "rect", 4000, 4000,
                               widgets::Color::from_bytes(244, 246, 250), 0);
        entry.status = popup_look::add_label(root, "entry_status", "", 640, 30,
                                             popup_look::kTextColor, 1, 0, 200);
        engine::GameObject& go = popup_look::add_tappable(root, "go_study", "rounded", 300, 90,
                                                          popup_look::kPrimaryColor, 1, 0, 0,
                                                          controller, "onClick_go_study");
        popup_look::add_label(go, "Label", "학습하기", 280, 32, widgets::Color::white(), 2);
        go.set_active(false);
        entry.go_study = go.ref();
    });
}

}  // namespace study_entry

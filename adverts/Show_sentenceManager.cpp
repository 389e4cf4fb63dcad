/*
 * Replaces the notification card and moves the app to the scene where its study begins. show_obj
 * clears the previous card and routine, stores the section for one kind of study, requests the
 * scene, then builds and fills the new card. For an advert card a routine stays behind, waiting
 * across frames for the list scene before it opens the level selector. The two test operations
 * feed fixed data through the same path.
 */
#include "adverts/Show_sentenceManager.h"

#include "adverts/LevelSelector_manager.h"
#include "adverts/SceneManager_list.h"
#include "adverts/Sentence_obj_manager.h"
#include "core/ObjectHelper.h"
#include "core/Pelto_Statics.h"
#include "core/SceneNames.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace {

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

}  // namespace

Show_sentenceManager::Show_sentenceManager() {
    expose("show_test_advert", &Show_sentenceManager::show_test_advert);
    expose("show_test_vesk", &Show_sentenceManager::show_test_vesk);
}

void Show_sentenceManager::on_start() {
    if (testUI) testUI->set_active(vesk_Statics::is_test_pushNoti);
}

// English is tested first, so difficulty matters only for the Korean text: "2" gives two stars,
// while "" or "4" falls through to the plain wording.
std::string Show_sentenceManager::go_button_text(const std::string& difficulty, bool english) {
    if (english) return "Go to study";
    if (difficulty == "1") return "학습하러 가기  |  난이도 ★";
    if (difficulty == "2") return "학습하러 가기  |  난이도 ★★";
    if (difficulty == "3") return "학습하러 가기  |  난이도 ★★★";
    return "학습하러 가기";
}

void Show_sentenceManager::show_obj(const std::string& sentence, const std::string& pinyin,
                                    const std::string& meaning, const std::string& content_key,
                                    const std::string& difficulty, int section, bool is_vesk,
                                    const std::string& red_word) {
    // Cards outlive scene loads, so an old one must be removed by hand. Immediate destruction
    // matters here: the loop ends only when find no longer returns a card.
    while (engine::GameObject* old = engine().find(kCardName))
        engine().destroy_immediate(*old);
    // Ends a level selector wait left by an earlier advert card, which could otherwise open the
    // selector later, under a different card.
    stop_all_routines();
    engine().release_unreferenced_assets();
    if (is_vesk) {
        vesk_Statics::target_section_from_pushNoti = section;
        Pelto_Statics::target_section_from_pushNoti = -1;
        // The clip main scene downloads its list afresh.
        vesk_Statics::is_first_started_____for______download_content = false;
        engine().load_scene(scene_names::kClipMain);
    } else {
        Pelto_Statics::target_section_from_pushNoti = section;
        vesk_Statics::target_section_from_pushNoti = 0;
        engine().load_scene(scene_names::kAdvertList);
    }
    // By now the section is stored and the scene requested, so a failure here loses only the card,
    // not the navigation.
    if (!ui_camera || sentence_obj_prefab.empty()) {
        base::log_error("pushed card: the launcher has no card template or no place for it");
        return;
    }
    engine::GameObject& card =
        ObjectHelper::create_obj(sentence_obj_prefab, &*ui_camera, kCardName);
    card.set_local_scale({0, 0, 0});
    sentence_obj = card.ref();
    auto* manager = card.get<Sentence_obj_manager>();
    if (manager == nullptr) {
        base::log_error("pushed card: the card template has no Sentence_obj_manager");
        return;
    }
    manager->set_contents(sentence, pinyin, meaning, content_key, is_vesk, red_word);
    if (manager->btn_label) manager->btn_label->set_text(go_button_text(difficulty, english()));
    ui_camera->set_active(true);
    // Started last, after stop_all_routines above, which would otherwise end it.
    if (!is_vesk) start_routine(IEnum_show_levelSelector_when_list());
}

engine::Routine Show_sentenceManager::IEnum_show_levelSelector_when_list() {
    SceneManager_list* list = nullptr;
    // The list is looked up again on each check, because the scene name and the controller may not
    // be there yet. Capturing the local by reference works because it lives in the suspended
    // routine's frame.
    co_await engine::wait_until([this, &list] {
        if (engine().active_scene_name() != scene_names::kAdvertList) return false;
        engine::GameObject* controller = engine().find(SceneManager_list::kObjectName);
        list = controller ? controller->get<SceneManager_list>() : nullptr;
        return list != nullptr;
    });
    if (list->level_selector_obj)
        if (auto* selector = list->level_selector_obj->get<LevelSelector_manager>())
            selector->show();
}

void Show_sentenceManager::show_test_advert() {
    show_obj("", "", "", "shudian", "2", 5, false, "");
}

void Show_sentenceManager::show_test_vesk() {
    show_obj("我觉得不要小看我觉得不要小看..", "wǒ juéde búyào xiǎokàn tā.", "그를 얕보지 마세요",
             "xiaomeihao(17)", "2", 3, true, "小看");
}

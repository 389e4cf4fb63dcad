/*
 * Sets up the selector in two stages: on_create does the cover, screen policy and local paths at
 * once, and on_start hands the rest to a routine that spans two frames. Buttons and the quit popup
 * reach the handlers by the names exposed in the constructor. The administration flag travels
 * through a saved setting, which the start routine reads again after each load of the scene.
 */
#include "core/SceneManager_select.h"

#include "core/ObjectHelper2.h"
#include "core/Pelto_Statics.h"
#include "core/SceneNames.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/services/ScreenPolicy.h"

namespace {

// Every mode but Korean keeps the cover up; only English moves on to the clips by itself.
bool keeps_cover() {
    // The force flag is tested apart from the mode, so it lowers the cover in every mode, not only
    // in English.
    return vesk_Statics::final_lANG_MODE != vesk_Statics::LANG_MODE::KOR &&
           !vesk_Statics::is_force_admin_forENG;
}

bool english_moves_on() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG &&
           !vesk_Statics::is_force_admin_forENG;
}

}  // namespace

SceneManager_select::SceneManager_select() {
    expose("onClick_vesktolmar", &SceneManager_select::onClick_vesktolmar);
    expose("onClick_peltotolmar", &SceneManager_select::onClick_peltotolmar);
    expose("onClick_Admin_open", &SceneManager_select::onClick_Admin_open);
    expose("reload_thisScene", &SceneManager_select::reload_thisScene);
    expose("go_quit", &SceneManager_select::go_quit);
    expose("unshow_popup", &SceneManager_select::unshow_popup);
}

// Both state holders get the same folders, so clips and adverts share one download tree: with
// "/data" as the argument, contents go to "/data/download/contents" in both.
void SceneManager_select::set_local_paths(const std::string& persistent_data) {
    const std::string download = persistent_data + "/download";
    vesk_Statics::local_parent_path = persistent_data;
    vesk_Statics::local_download_path = download;
    vesk_Statics::local_contents_path = download + "/contents";
    vesk_Statics::local_thumbs_path = download + "/thumbs";
    vesk_Statics::local_contentList_fullPath = download + "/contentList.wux";
    Pelto_Statics::local_parent_path = persistent_data;
    Pelto_Statics::local_download_path = download;
    Pelto_Statics::local_contents_path = download + "/contents";
    Pelto_Statics::local_thumbs_path = download + "/thumbs";
    Pelto_Statics::set_pc_folders(persistent_data);
}

std::string SceneManager_select::admin_code() {
    return base::settings().get_string(kAdminCodeSetting);
}

void SceneManager_select::on_create() {
    // The cover goes up before any other work and stays up during it; the last line of this method
    // decides whether it remains.
    if (blocked_img) blocked_img->set_active(true);
    auto& screen = engine().local<services::ScreenPolicy>();
    screen.set_full_screen(false);
    screen.set_never_sleep(true);
    set_local_paths(engine().folders().persistent_data());
    if (blocked_img) blocked_img->set_active(keeps_cover());
}

void SceneManager_select::on_start() {
    start_routine(IEnum_start());
}

void SceneManager_select::on_frame() {
    if (!engine().input().take_back_key()) return;
    if (twoBtn_popupManager)
        twoBtn_popupManager->show_or_unshow(std::string(kQuitQuestion), object(), "go_quit",
                                            "unshow_popup", kQuitFontSize);
}

engine::Routine SceneManager_select::IEnum_start() {
    // The lookup by name prevents a second notification object when the selector is loaded again,
    // since the first one outlives scene loads.
    if (engine().find(kPushObjectName) == nullptr)
        ObjectHelper::create_obj(im_PushNoti_obj_prefab, nullptr, kPushObjectName);
    // The saved setting overwrites the static flag on each load; with nothing saved it becomes
    // false.
    vesk_Statics::is_admin_mode_UI = ObjectHelper::get_setting_bool(kAdminModeKey, false);
    if (testUI) testUI->set_active(vesk_Statics::is_admin_mode_UI);
    co_await engine::next_frame();
    if (english_moves_on()) ObjectHelper2::move_to_scene(scene_names::kClipMain);
}

void SceneManager_select::onClick_vesktolmar() {
    // Must be read before load_scene, while the selector is still the scene to remember.
    vesk_Statics::last_loaded_sceneName = engine().active_scene_name();
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kClipMain);
}

void SceneManager_select::onClick_peltotolmar() {
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertEntry);
}

void SceneManager_select::onClick_Admin_open() {
    // Counted before the comparison, so the fifth tap makes the count 5 and already shows the
    // input; that same tap then goes on to the code check.
    ++admin_click_count;
    widgets::TextInput* input = input_hidden_forAdminOpen.get();
    if (input == nullptr) return;
    if (admin_click_count >= kTapsToShowAdminInput) input->object().set_active(true);
    // While the input is hidden, its value is not compared, whatever it holds.
    if (!input->object().active_in_hierarchy()) return;
    // Settings without a code open nothing, not even to an empty input.
    const std::string code = admin_code();
    if (code.empty() || input->value() != code) return;
    vesk_Statics::is_admin_mode_UI = true;
    // The static flag alone would not survive the reload below, because IEnum_start sets it again
    // from this setting.
    ObjectHelper::save_setting_bool(kAdminModeKey, true);
    reload_thisScene();
}

void SceneManager_select::reload_thisScene() {
    engine().release_unreferenced_assets();
    engine().reload_scene();
}

void SceneManager_select::go_quit() {
    engine().release_unreferenced_assets();
    engine().request_quit();
}

void SceneManager_select::unshow_popup() {
    if (twoBtn_popupManager) twoBtn_popupManager->unshow();
}

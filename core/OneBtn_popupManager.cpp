/*
 * Runs a popup with a message and one button. The show methods bind the button where they take or
 * imply a target, then pass through present, which fills the label and reveals the root; unshow
 * hides it again. Button actions are reached by name, so the constructor exposes the methods a
 * button may call, among them the ones that restart or leave a scene.
 */
#include "core/OneBtn_popupManager.h"

#include "core/IS_THIS_VESK_SCENE.h"
#include "core/PopupButton.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kAdvertStudyScene = "2_Study";
constexpr const char* kAdvertListScene = "1_List";
constexpr const char* kClipStudyScene = "2_Study_vesk";
constexpr const char* kClipMainScene = "0_Main_vesk";
constexpr const char* kSceneControllerObject = "0_SceneManager";

}  // namespace

// Null covers both a name that finds no object and an object without this component, so callers
// need a single check.
OneBtn_popupManager* OneBtn_popupManager::find_in(const engine::Engine& engine,
                                                  std::string_view object_name) {
    engine::GameObject* object = engine.find(object_name);
    return object != nullptr ? object->get<OneBtn_popupManager>() : nullptr;
}

OneBtn_popupManager::OneBtn_popupManager() {
    // These texts are what callers pass as the method; show_and_restart relies on "restart_app",
    // so a rename must change both places.
    expose("unshow", &OneBtn_popupManager::unshow);
    expose("restart_app", &OneBtn_popupManager::restart_app);
    expose("goto_main_vesk", &OneBtn_popupManager::goto_main_vesk);
    expose("restart_scene", &OneBtn_popupManager::restart_scene);
}

// Leaves the button's binding as it was before the call.
void OneBtn_popupManager::show(const std::string& message, int font_size, float root_scale) {
    present(message, font_size, correct_rootSize_in_veskScenes(root_scale));
}

void OneBtn_popupManager::show(const std::string& message, engine::GameObject* target,
                               const std::string& method, int font_size, float root_scale) {
    bind_button(target, method);
    // Uses the scale exactly as given, without the vesk scene correction the other show methods
    // apply.
    present(message, font_size, root_scale);
}

void OneBtn_popupManager::show_with_spaceY(const std::string& message, engine::GameObject* target,
                                           const std::string& method, int spacing_y, int font_size,
                                           float root_scale) {
    bind_button(target, method);
    // The other show methods do not set the spacing, so this value stays on the label for later
    // messages.
    if (labelMsg) labelMsg->set_spacing_y(spacing_y);
    present(message, font_size, correct_rootSize_in_veskScenes(root_scale));
}

void OneBtn_popupManager::show_and_restart(const std::string& message, int font_size,
                                           float root_scale) {
    bind_button(&object(), "restart_app");
    present(message, font_size, correct_rootSize_in_veskScenes(root_scale));
}

float OneBtn_popupManager::correct_rootSize_in_veskScenes(float root_scale) const {
    // Only scales below the minimum are replaced; one equal to it passes unchanged.
    if (IS_THIS_VESK_SCENE::is_this_vesk_scene() && root_scale < kVeskMinimumScale)
        return kVeskCorrectedScale;
    return root_scale;
}

void OneBtn_popupManager::unshow() {
    if (root) root->set_active(false);
    is_showing = false;
}

// What a restart means depends on the active scene: the advert study goes back to its list, the
// clip study is asked to leave through its controller, and any other scene is loaded again.
void OneBtn_popupManager::restart_app() {
    engine::Engine& e = engine();
    e.release_unreferenced_assets();
    const std::string scene = e.active_scene_name();
    if (scene == kAdvertStudyScene) {
        e.load_scene(kAdvertListScene);
        return;
    }
    if (scene == kClipStudyScene) {
        engine::GameObject* controller = e.find(kSceneControllerObject);
        if (controller == nullptr || !controller->send_message("go_out"))
            base::log_error("restart_app: no clip study controller to leave the study");
        return;
    }
    e.release_unreferenced_assets();
    e.load_scene(scene);
}

void OneBtn_popupManager::goto_main_vesk() {
    engine().release_unreferenced_assets();
    engine().load_scene(kClipMainScene);
}

// Reloads whichever scene is active, without the study exceptions of restart_app.
void OneBtn_popupManager::restart_scene() {
    engine().release_unreferenced_assets();
    engine().load_scene(engine().active_scene_name());
}

void OneBtn_popupManager::present(const std::string& message, int font_size, float scale) {
    if (labelMsg) {
        // Text and size are set before the root is activated, so the popup does not appear with
        // the previous message.
        labelMsg->set_text(message);
        labelMsg->set_font_size(font_size);
    }
    if (root) {
        root->set_active(true);
        root->set_local_scale({scale, scale, scale});
    }
    is_showing = true;
}

void OneBtn_popupManager::bind_button(engine::GameObject* target, const std::string& method) {
    popup::bind_button(btnObj, target, method, "OneBtn_popupManager");
}

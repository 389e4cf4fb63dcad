/*
 * Leaves for the selector on Back or on the button, both through onClick_goout, and builds the
 * closing popup on request. The popup code is static and takes its prefab, parent and instance
 * slot from the caller, so other scenes can use it with their own slot.
 */
#include "core/SceneManager_loading.h"

#include <fmt/format.h>

#include "core/ObjectHelper.h"
#include "core/SceneNames.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Subtree.h"

SceneManager_loading::SceneManager_loading() {
    expose("onClick_goout", &SceneManager_loading::onClick_goout);
    expose("show_end_popup", &SceneManager_loading::show_end_popup);
}

void SceneManager_loading::on_frame() {
    if (engine().input().take_back_key()) onClick_goout();
}

void SceneManager_loading::onClick_goout() {
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kSelector);
}

void SceneManager_loading::show_end_popup() {
    place_end_popup(endPopup_prefab, uiroot_camera.get(), endPopup_obj);
}

void SceneManager_loading::place_end_popup(const engine::Template& prefab,
                                           engine::GameObject* parent,
                                           engine::ObjectRef& instance) {
    // The old popup goes before the new one is made, so one slot never has two popups on screen.
    if (instance) instance->engine().destroy_immediate(*instance);
    engine::GameObject& popup = ObjectHelper::create_obj(prefab, parent, ObjectHelper::kKeepName);
    popup.set_local_scale({kEndPopupScale, kEndPopupScale, kEndPopupScale});
    popup.set_local_position({0.0f, 0.0f, 0.0f});
    // Stored before the search below, so even a popup without a yes/no part is destroyed by the
    // next call.
    instance = popup.ref();
    // The template holds the yes/no popup somewhere in its tree.
    if (auto* yes_no = engine::find_in_subtree<TwoBtn_popupManager>(popup)) {
        if (yes_no->root) yes_no->root->set_active(true);
        return;
    }
    base::log_error(fmt::format("the closing popup '{}' holds no yes/no popup", popup.name()));
}

/*
 * Hides the player's `Tap_root` on start and shows it again on the button tap, which also destroys
 * the guide's object; both go through the `contentManager` reference that `on_start` fills.
 */
#include "clips/Drag_guide_obj_manager.h"

#include "clips/vesk_ContentManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

Drag_guide_obj_manager::Drag_guide_obj_manager() {
    expose("onClick_ok", &Drag_guide_obj_manager::onClick_ok);
}

void Drag_guide_obj_manager::on_start() {
    engine::GameObject* holder = engine().find(vesk_ContentManager::kObjectName);
    contentManager = holder != nullptr ? holder->get<vesk_ContentManager>() : nullptr;
    if (!contentManager) {
        // Without a player the reference stays null, so `onClick_ok` only destroys the guide.
        base::log_warning("swipe guide: no clip player");
        return;
    }
    if (contentManager->Tap_root) contentManager->Tap_root->set_active(false);
}

void Drag_guide_obj_manager::onClick_ok() {
    if (contentManager && contentManager->Tap_root) contentManager->Tap_root->set_active(true);
    engine().destroy_immediate(object());
}

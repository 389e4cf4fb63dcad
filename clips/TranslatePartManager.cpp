/*
 * Copies a text of the clip player to the clipboard on a click and decides at creation whether the
 * buttons show. The handlers are exposed by name and look the player up at each click, so no
 * pointer to it is kept.
 */
#include "clips/TranslatePartManager.h"

#include "clips/vesk_ContentManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/Clipboard.h"

TranslatePartManager::TranslatePartManager() {
    expose("onClick_copy_to_clipboard", &TranslatePartManager::onClick_copy_to_clipboard);
    expose("onClick_copy_to_mean", &TranslatePartManager::onClick_copy_to_mean);
}

void TranslatePartManager::on_create() {
    if (!rootObj) return;
    // Hidden first, so the state saved in the scene does not matter.
    rootObj->set_active(false);
    if (vesk_Statics::is_force_admin_forENG) rootObj->set_active(true);
}

// Null when the object is missing or carries no player. That is logged here, so the handlers just
// skip the copy and leave the clipboard as it was.
vesk_ContentManager* TranslatePartManager::content_manager() const {
    engine::GameObject* holder = engine().find(vesk_ContentManager::kObjectName);
    auto* cm = holder != nullptr ? holder->get<vesk_ContentManager>() : nullptr;
    if (cm == nullptr) base::log_warning("copy buttons: no clip player in this scene");
    return cm;
}

void TranslatePartManager::onClick_copy_to_clipboard() {
    if (auto* cm = content_manager())
        engine().local<services::Clipboard>().set_text(cm->get_full_vidadText_of_thisSection());
}

void TranslatePartManager::onClick_copy_to_mean() {
    if (auto* cm = content_manager())
        engine().local<services::Clipboard>().set_text(cm->get_mean());
}

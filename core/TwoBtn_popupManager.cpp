/*
 * Shows, hides and destroys a yes/no prompt. The constructor registers four operations by name so
 * that buttons can call them, and show fills in the text and both targets before it activates
 * root. Whether the popup is open is read back from root, so no separate flag has to be kept in
 * step.
 */
#include "core/TwoBtn_popupManager.h"

#include "core/Debug_print.h"
#include "core/PopupButton.h"
#include "platform/engine/Engine.h"

TwoBtn_popupManager::TwoBtn_popupManager() {
    expose("unshow", &TwoBtn_popupManager::unshow);
    expose("destroyme", &TwoBtn_popupManager::destroyme);
    expose("destroy_this", &TwoBtn_popupManager::destroy_this);
    expose("onclick_exit", &TwoBtn_popupManager::onclick_exit);
}

void TwoBtn_popupManager::show(const std::string& message, engine::GameObject* yes_target,
                               const std::string& yes_method, engine::GameObject* no_target,
                               const std::string& no_method, int font_size) {
    // The font size is applied even when an empty message leaves the text alone.
    if (labelMSG) {
        if (!message.empty()) labelMSG->set_text(message);
        labelMSG->set_font_size(font_size);
    }
    // Both buttons are bound anew on each show, before root appears, so the answers go to this
    // question's targets.
    popup::bind_button(btnY, yes_target, yes_method, "TwoBtn_popupManager");
    popup::bind_button(btnN, no_target, no_method, "TwoBtn_popupManager");
    if (root) root->set_active(true);
}

void TwoBtn_popupManager::unshow() {
    if (root) root->set_active(false);
}

// A popup without a root counts as hidden, so show_or_unshow then takes the show branch.
bool TwoBtn_popupManager::is_shown() const {
    return root && root->active_self();
}

void TwoBtn_popupManager::show_or_unshow(const std::string& message, engine::GameObject& target,
                                         const std::string& yes_method,
                                         const std::string& no_method, int font_size) {
    if (is_shown())
        unshow();
    else
        show(message, &target, yes_method, &target, no_method, font_size);
}

// The component goes with its object, so no member may be used after this call.
void TwoBtn_popupManager::destroyme() {
    engine().destroy_immediate(object());
}

void TwoBtn_popupManager::destroy_this() {
    // Must come first: engine() is reached through this component, which the next call destroys.
    engine().release_unreferenced_assets();
    engine().destroy_immediate(object());
}

void TwoBtn_popupManager::onclick_exit() {
    Debug_print::debug_print("quit");
    engine().release_unreferenced_assets();
    engine().request_quit();
}

/*
 * Passes the download's state on to the scene's widgets, testing each reference first, so a popup
 * without a label, bar or root still takes the calls. show sets the text and empties the bar
 * before it activates the root, so the previous download's values do not appear.
 */
#include "core/Download_popupManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/widgets/ButtonMessage.h"

Download_popupManager::Download_popupManager() {
    // Buttons send a method by its name, so this text must match the one set in the scene.
    expose("unshow", &Download_popupManager::unshow);
}

void Download_popupManager::show(const std::string& message) {
    if (label_msg) label_msg->set_text(message);
    set_progress(0.0f);
    if (root) root->set_active(true);
}

void Download_popupManager::unshow() {
    if (root) root->set_active(false);
}

void Download_popupManager::set_btnX_event(engine::GameObject* target, const std::string& method) {
    auto* button = btnX ? btnX->get<widgets::ButtonMessage>() : nullptr;
    if (button == nullptr) {
        base::log_warning("download popup: the cancel button has nothing to bind");
        return;
    }
    button->set_target(target);
    button->set_method(method);
}

void Download_popupManager::set_progress(float value) {
    if (progressBar) progressBar->set_value(std::clamp(value, 0.0f, 1.0f));
}

#include "clips/SceneManager_vesk_main.h"

#include "core/GET_CURRENT_OS.h"
#include "core/OneBtn_popupManager.h"
#include "platform/base/Log.h"

SceneManager_vesk_main::SceneManager_vesk_main() {
    expose("onClick_select_lang", &SceneManager_vesk_main::onClick_select_lang);
}

void SceneManager_vesk_main::on_start() {
    if (GET_CURRENT_OS::is_this_android() && select_lang_btn) select_lang_btn->set_active(false);
}

void SceneManager_vesk_main::onClick_select_lang() {
    OneBtn_popupManager* popup =
        lang_select_popup ? lang_select_popup->get<OneBtn_popupManager>() : nullptr;
    if (popup == nullptr || !popup->root) {
        base::log_error("onClick_select_lang: the scene has no language popup");
        return;
    }
    popup->root->set_active(true);
}

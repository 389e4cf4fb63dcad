/*
 * Chooses between title and back button once, when the scene starts. The button is switched only
 * there, so a later set_title_onoff call changes the titles alone.
 */
#include "clips/vesk_upbar_manager.h"

#include "core/GET_CURRENT_OS.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"

void vesk_upbar_manager::on_start() {
    const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
    const bool title = GET_CURRENT_OS::is_this_android() ||
                       (english && engine().active_scene_name() == kMainScene);
    set_title_onoff(title);
    if (goBack_btn) goBack_btn->set_active(!title);
}

void vesk_upbar_manager::set_title_onoff(bool on) {
    // Both go off first, so changing language cannot leave two titles showing.
    if (title_obj_kr) title_obj_kr->set_active(false);
    if (title_obj_eng) title_obj_eng->set_active(false);
    if (!on) return;
    const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
    if (const auto& title = english ? title_obj_eng : title_obj_kr) title->set_active(true);
}

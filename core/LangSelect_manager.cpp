/*
 * Both language buttons feed one method, which either closes the popup or applies the new language
 * and leaves for another scene. Closing relies on a popup manager attached to the same object.
 */
#include "core/LangSelect_manager.h"

#include "core/LocalizationManager.h"
#include "core/ObjectHelper2.h"
#include "core/OneBtn_popupManager.h"
#include "core/SceneNames.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/push/PushClient.h"

LangSelect_manager::LangSelect_manager() {
    expose("onClick_kor", &LangSelect_manager::onClick_kor);
    expose("onClick_eng", &LangSelect_manager::onClick_eng);
    expose("onClick_x", &LangSelect_manager::onClick_x);
}

void LangSelect_manager::onClick_kor() {
    choose(vesk_Statics::LANG_MODE::KOR, "KOR");
}

void LangSelect_manager::onClick_eng() {
    choose(vesk_Statics::LANG_MODE::ENG, "ENG");
}

void LangSelect_manager::onClick_x() {
    if (auto* popup = object().get<OneBtn_popupManager>())
        popup->unshow();
    else
        base::log_error("LangSelect_manager: no OneBtn_popupManager beside it to close");
}

void LangSelect_manager::choose(vesk_Statics::LANG_MODE mode, std::string_view text) {
    if (vesk_Statics::final_lANG_MODE == mode) {
        onClick_x();
        return;
    }
    engine().local<push::PushClient>().send_tag(kLanguageTag, text);
    // A failed store is only logged: the switch still takes effect through the static mode set
    // below.
    if (!engine().prefs().set_string(kLanguageKey, text))
        base::log_error("the language choice could not be stored; it lasts for this run only");
    // Set before the manager is called and the scene changes, so code run by either finds the new
    // mode.
    vesk_Statics::final_lANG_MODE = mode;
    vesk_Statics::is_first_started_____for______download_content = false;
    if (LocalizationManager* manager = LocalizationManager::live())
        manager->UpdateLanguageFromSystem();
    ObjectHelper2::move_to_scene(scene_names::kSelector);
}

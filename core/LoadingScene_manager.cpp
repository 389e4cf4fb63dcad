/*
 * Settles the language mode before loading the selector scene, so that scene starts with it set.
 * On Android the mode is left untouched.
 */
#include "core/LoadingScene_manager.h"

#include <string>

#include "core/GET_CURRENT_OS.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/services/PlatformInfo.h"

vesk_Statics::LANG_MODE LoadingScene_manager::language_for(std::string_view stored,
                                                           std::string_view system_language) {
    using LANG_MODE = vesk_Statics::LANG_MODE;
    // A stored choice wins over the system language; stored text other than kKorean gives ENG.
    if (stored != kNothing) return stored == kKorean ? LANG_MODE::KOR : LANG_MODE::ENG;
    return system_language == kKoreanSystemLanguage ? LANG_MODE::KOR : LANG_MODE::ENG;
}

void LoadingScene_manager::on_start() {
    if (!GET_CURRENT_OS::is_this_android()) {
        // The default stands for no stored choice, which language_for tests.
        const std::string stored = engine().prefs().get_string(kLanguageKey, kNothing);
        vesk_Statics::final_lANG_MODE = language_for(stored, services::system_language());
    }
    engine().load_scene(scene_names::kSelector);
}

/*
 * Rebuilds the pronunciation grid through the shared grid code and switches off the study's tab
 * panels.
 */
#include "adverts/StudyUIs.h"

void StudyUIs::set_fayin_position(engine::GameObject* cell_template, bool destroy_first) {
    pronunciation_grid::rebuild(cell_template, saved_fayin1_prefab, fayins, destroy_first);
}

std::array<engine::GameObject*, 4> StudyUIs::taps() const {
    return {tap_fayin.get(), tap_fanyi.get(), tap_word.get(), tap_shuoming.get()};
}

void StudyUIs::set_all_tap_off(const engine::GameObject* except) {
    // Panels not set in the holder come back null and are skipped.
    for (engine::GameObject* tap : taps())
        if (tap != nullptr && tap != except && tap->active_self()) tap->set_active(false);
}

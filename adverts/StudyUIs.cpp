#include "adverts/StudyUIs.h"

#include "platform/base/Log.h"

void StudyUIs::set_fayin_position(engine::GameObject* cell_template, bool destroy_first) {
    if (cell_template == nullptr) cell_template = saved_fayin1_prefab.get();
    if (cell_template == nullptr) {
        base::log_warning("pronunciation grid: no cell template");
        return;
    }
    saved_fayin1_prefab = cell_template;
    if (destroy_first) destroy_allFayins();
    FayinGrid::clone_cells(*cell_template, fayins);
}

std::array<engine::GameObject*, 4> StudyUIs::taps() const {
    return {tap_fayin.get(), tap_fanyi.get(), tap_word.get(), tap_shuoming.get()};
}

void StudyUIs::set_all_tap_off(const engine::GameObject* except) {
    for (engine::GameObject* tap : taps())
        if (tap != nullptr && tap != except && tap->active_self()) tap->set_active(false);
}

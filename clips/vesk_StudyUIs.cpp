#include "clips/vesk_StudyUIs.h"

#include "platform/base/Log.h"

void vesk_StudyUIs::set_fayin_position(engine::GameObject* cell_template, bool destroy_first) {
    if (cell_template == nullptr) cell_template = saved_fayin1_prefab.get();
    if (cell_template == nullptr) {
        base::log_warning("pronunciation grid: no cell template");
        return;
    }
    saved_fayin1_prefab = cell_template;
    if (destroy_first) destroy_allFayins();
    pronunciation_grid::build(*cell_template, fayins);
}

void vesk_StudyUIs::destroy_allFayins() {
    pronunciation_grid::destroy(fayins);
}

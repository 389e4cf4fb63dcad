/*
 * Both methods pass the holder's own cells to pronunciation_grid, which does the grid work.
 */
#include "clips/vesk_StudyUIs.h"

void vesk_StudyUIs::set_fayin_position(engine::GameObject* cell_template, bool destroy_first) {
    pronunciation_grid::rebuild(cell_template, saved_fayin1_prefab, fayins, destroy_first);
}

void vesk_StudyUIs::destroy_allFayins() {
    pronunciation_grid::destroy(fayins);
}

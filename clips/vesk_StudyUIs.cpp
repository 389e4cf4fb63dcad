#include "clips/vesk_StudyUIs.h"

void vesk_StudyUIs::set_fayin_position(engine::GameObject* cell_template, bool destroy_first) {
    FayinGrid::build(cell_template, saved_fayin1_prefab, fayins, destroy_first);
}

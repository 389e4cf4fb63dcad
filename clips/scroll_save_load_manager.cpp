/*
 * Carries scroll positions from one visit of the scene to the next by copying bar values to static
 * storage and back. Rows are matched by index alone, so the bars must be listed in the same order
 * at saving and loading.
 */
#include "clips/scroll_save_load_manager.h"

#include "core/vesk_Statics.h"

void scroll_save_load_manager::save_scroll_values() const {
    vesk_Statics::last_vertical_scrolVal_inMain =
        scrollBar_vertical ? scrollBar_vertical->value() : 0.0f;
    std::vector<float> rows;
    rows.reserve(scrollBars_horizontal.size());
    // A missing bar still takes a slot, so later rows keep their index.
    for (const auto& bar : scrollBars_horizontal)
        rows.push_back(bar ? bar->value() : 0.0f);
    vesk_Statics::last_horizon_scrolVal_inMain = std::move(rows);
}

bool scroll_save_load_manager::has_memory() const {
    // A missing vertical bar is saved as 0, not -1, and so still counts as saved.
    return vesk_Statics::last_vertical_scrolVal_inMain != kNothingSaved &&
           !scrollBars_horizontal.empty();
}

void scroll_save_load_manager::set_allZero() const {
    if (!has_memory()) return;
    if (scrollBar_vertical) scrollBar_vertical->set_value(0.0f);
    for (const auto& bar : scrollBars_horizontal)
        if (bar) bar->set_value(0.0f);
}

void scroll_save_load_manager::set_vertial_val_one() const {
    if (scrollBar_vertical) scrollBar_vertical->set_value(1.0f);
}

void scroll_save_load_manager::load_scroll_values() const {
    if (!has_memory()) return;
    if (scrollBar_vertical)
        scrollBar_vertical->set_value(vesk_Statics::last_vertical_scrolVal_inMain);
    const auto& saved = vesk_Statics::last_horizon_scrolVal_inMain;
    for (std::size_t i = 0; i < scrollBars_horizontal.size(); ++i) {
        // With two saved values and three bars, the third is left alone.
        if (!saved || i >= saved->size()) return;
        if (scrollBars_horizontal[i]) scrollBars_horizontal[i]->set_value((*saved)[i]);
    }
}

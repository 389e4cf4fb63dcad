/*
 * Builds a fixed grid by copying one template cell, and takes it down again for a rebuild. build
 * chooses the template, remembers it, destroys the old cells when asked and then clones; the
 * caller keeps both the array and the remembered template between calls.
 */
#include "core/FayinGrid.h"

#include <string>

#include "core/ObjectHelper.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

void FayinGrid::clone_cells(engine::GameObject& cell_template, Cells& cells) {
    const engine::Vec3 origin = cell_template.local_position();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Row 2, column 3 gives k = 23: the cell is named "fayin24" and stands 150 right of
            // and 140 below the template.
            const int k = row * kColumns + column;
            engine::GameObject& cell =
                ObjectHelper::copy_obj(cell_template, "fayin" + std::to_string(k + 1));
            cell.set_local_position({origin.x + kCellStepX * static_cast<float>(column),
                                     origin.y - kCellStepY * static_cast<float>(row), 0.0f});
            cell.set_active(false);
            cells[static_cast<std::size_t>(k)] = cell;
        }
    }
    cell_template.set_active(false);
}

void FayinGrid::destroy_cells(Cells& cells) {
    for (engine::ObjectRef& cell : cells) {
        // A cell that is already gone reads as an empty reference and is skipped.
        if (cell) cell->engine().destroy_immediate(*cell);
        cell = nullptr;
    }
}

void FayinGrid::build(engine::GameObject* cell_template, engine::ObjectRef& saved_template,
                      Cells& cells, bool destroy_first) {
    if (cell_template == nullptr) cell_template = saved_template.get();
    if (cell_template == nullptr) {
        base::log_warning("pronunciation grid: no cell template");
        return;
    }
    saved_template = cell_template;
    // Without this the old cells stay in the scene, and the array no longer refers to them once
    // the new ones are stored.
    if (destroy_first) destroy_cells(cells);
    clone_cells(*cell_template, cells);
}

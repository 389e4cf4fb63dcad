/*
 * Fills a grid with hidden copies of one template cell and chooses the colours for a text's
 * characters. The caller owns the cell array and the saved template, and has to pass the same ones
 * again for rebuild and destroy to find the earlier cells.
 */
#include "core/PronunciationGrid.h"

#include <fmt/format.h>

#include "core/ObjectHelper.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"

namespace pronunciation_grid {

// Names count from one: index 0 is "fayin1".
std::string cell_name(int k) {
    return fmt::format("fayin{}", k + 1);
}

// Fills row by row, downwards as y falls. If kColumns were 5, index 7 would be row 1, column 2:
// two steps right of the origin and one below it.
engine::Vec3 cell_position(engine::Vec3 origin, int k) {
    const int r = k / kColumns;
    const int c = k % kColumns;
    return {origin.x + kCellStepX * static_cast<float>(c),
            origin.y - kCellStepY * static_cast<float>(r), 0.0f};
}

void build(engine::GameObject& cell_template, Cells& cells) {
    const engine::Vec3 origin = cell_template.local_position();
    for (int k = 0; k < kCellCount; ++k) {
        engine::GameObject& cell = ObjectHelper::copy_obj(cell_template, cell_name(k));
        cell.set_local_position(cell_position(origin, k));
        cell.set_active(false);
        cells[static_cast<std::size_t>(k)] = cell;
    }
    // Hidden but kept, so a later rebuild can copy it again from the same position.
    cell_template.set_active(false);
}

void rebuild(engine::GameObject* cell_template, engine::ObjectRef& saved_template, Cells& cells,
             bool destroy_first) {
    if (cell_template == nullptr) cell_template = saved_template.get();
    if (cell_template == nullptr) {
        base::log_warning("pronunciation grid: no cell template");
        return;
    }
    saved_template = cell_template;
    // Without this, build only overwrites the references and leaves the earlier cell objects in
    // place.
    if (destroy_first) destroy(cells);
    build(*cell_template, cells);
}

void destroy(Cells& cells) {
    for (engine::ObjectRef& cell : cells) {
        // Empty references are skipped, so an array that was never built can be passed.
        if (cell) cell->engine().destroy_immediate(*cell);
        cell = nullptr;
    }
}

std::vector<widgets::Color32> character_colors(std::string_view blanked) {
    std::vector<widgets::Color32> colors;
    for (std::size_t pos = 0; pos < blanked.size() && colors.size() < kCellCount;) {
        const std::size_t start = pos;
        base::utf8_next(blanked, pos);
        // utf8_next has moved pos past one whole character, so a three-byte character gets one
        // colour, not three. Characters beyond kCellCount get none.
        colors.push_back(blanked.substr(start, pos - start) == kBlank ? kBlankColor
                                                                      : kCharacterColor);
    }
    return colors;
}

}  // namespace pronunciation_grid

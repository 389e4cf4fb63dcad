#include "clips/vesk_StudyUIs.h"

#include <fmt/format.h>

#include "core/ObjectHelper.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

void vesk_StudyUIs::set_fayin_position(engine::GameObject* cell_template, bool destroy_first) {
    if (cell_template == nullptr) cell_template = saved_fayin1_prefab.get();
    if (cell_template == nullptr) {
        base::log_warning("pronunciation grid: no cell template");
        return;
    }
    saved_fayin1_prefab = cell_template;
    if (destroy_first) destroy_allFayins();
    const engine::Vec3 origin = cell_template->local_position();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int k = r * kColumns + c;
            engine::GameObject& cell =
                ObjectHelper::copy_obj(*cell_template, fmt::format("fayin{}", k + 1));
            cell.set_local_position({origin.x + kCellStepX * c, origin.y - kCellStepY * r, 0.0f});
            cell.set_active(false);
            fayins[static_cast<std::size_t>(k)] = cell;
        }
    }
    cell_template->set_active(false);
}

void vesk_StudyUIs::destroy_allFayins() {
    for (engine::ObjectRef& cell : fayins) {
        if (cell) cell->engine().destroy_immediate(*cell);
        cell = nullptr;
    }
}

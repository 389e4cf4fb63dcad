/*
 * Builds and maintains a row of cells that others fill through cell and cell_component. The list
 * may have gaps or be empty, so each access goes through a null test.
 */
#include "authoring/Youtube_fayin_manager.h"

#include <fmt/format.h>

#include "authoring/One_youtube_fayin_manager.h"
#include "core/ObjectHelper.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

// The new list replaces the old one. Indexes start at 0 and names at 1: with origin x 10 and gap
// 50, cell 0 is "item1" at 10 and cell 14 is "item15" at 710.
void Youtube_fayin_manager::create_obj_by_prefab(engine::GameObject& position_template, float gap_x,
                                                 int total_count) {
    engine::GameObject* prefab = one_youtube_fayin_preafab.get();
    if (total_count != kCellCount || prefab == nullptr) {
        base::log_info(fmt::format("pronunciation row: {} cells asked (only {}), template {}",
                                   total_count, kCellCount, prefab ? "set" : "missing"));
        return;
    }
    fayin_objs.assign(kCellCount, {});
    const engine::Vec3 origin = position_template.local_position();
    for (int b = 0; b < kCellCount; ++b) {
        engine::GameObject& made =
            ObjectHelper::copy_obj(*prefab, fmt::format("{}{}", kCellPrefix, b + 1));
        engine::Vec3 at = origin;
        at.x += static_cast<float>(b) * gap_x;
        made.set_local_position(at);
        fayin_objs[b] = made.ref();
    }
    prefab->set_active(false);
}

void Youtube_fayin_manager::set_all_off() {
    for (const engine::ObjectRef& cell : fayin_objs)
        if (engine::GameObject* o = cell.get()) o->set_active(false);
}

// The bounds test lets callers count to kCellCount even when the list is shorter.
engine::GameObject* Youtube_fayin_manager::cell(int i) const {
    if (i < 0 || i >= static_cast<int>(fayin_objs.size())) return nullptr;
    return fayin_objs[i].get();
}

One_youtube_fayin_manager* Youtube_fayin_manager::cell_component(int i) const {
    engine::GameObject* o = cell(i);
    return o ? o->get<One_youtube_fayin_manager>() : nullptr;
}

// Only y is corrected, and only when it differs, so x and z stay as they are. The exact comparison
// works because the same constant was written.
void Youtube_fayin_manager::on_frame() {
    for (int i = 0; i < static_cast<int>(fayin_objs.size()); ++i) {
        One_youtube_fayin_manager* c = cell_component(i);
        if (c == nullptr || !c->label_hanzi) continue;
        engine::GameObject& label = c->label_hanzi->object();
        engine::Vec3 p = label.local_position();
        if (p.y == kHanziY) continue;
        p.y = kHanziY;
        label.set_local_position(p);
    }
}

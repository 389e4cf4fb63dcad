/*
 * Finds the row that owns a widget by climbing two parents, giving null where the climb fails.
 */
#include "adverts/ListItem_manager.h"

ListItem_manager* ListItem_manager::row_of(const engine::GameObject& child) {
    const engine::GameObject* container = child.parent();
    const engine::GameObject* row = container != nullptr ? container->parent() : nullptr;
    return row != nullptr ? row->get<ListItem_manager>() : nullptr;
}

/*
 * Walks each listed object's tree at scene load and switches off children before their parent, so
 * every level is itself inactive.
 */
#include "core/Set_invisible_Manager.h"

#include "platform/engine/GameObject.h"

namespace {

void switch_off_subtree(engine::GameObject& object) {
    for (engine::GameObject* child : object.children())
        switch_off_subtree(*child);
    object.set_active(false);
}

}  // namespace

void Set_invisible_Manager::on_create() {
    for (const engine::ObjectRef& object : to_invisible_objs)
        if (object) switch_off_subtree(*object);
}

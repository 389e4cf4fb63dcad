/*
 * Climbs the parent chain to the top-level object, whose ViewRoot, if present, makes its position
 * drop out.
 */
#include "platform/engine/ViewRoot.h"

#include "platform/engine/GameObject.h"

namespace engine {

const GameObject& top_of(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent() != nullptr)
        top = top->parent();
    return *top;
}

bool under_view_root(const GameObject& object) {
    return top_of(object).get<ViewRoot>() != nullptr;
}

// Each parent is multiplied on the left, so the object's own matrix applies to a point first. The
// loop stops below the top object, which is handled apart.
Affine seen_matrix(const GameObject& object) {
    Affine m = Affine::identity();
    const GameObject* o = &object;
    for (; o->parent() != nullptr; o = o->parent())
        m = o->local_matrix() * m;
    const bool own_view = o->get<ViewRoot>() != nullptr;
    const Affine top =
        own_view ? Affine::from_trs(Vec3::zero(), o->local_euler_angles(), o->local_scale())
                 : o->local_matrix();
    return top * m;
}

Vec3 seen_position(const GameObject& object) {
    return seen_matrix(object).translation();
}

}  // namespace engine

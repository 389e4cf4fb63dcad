/*
 * Supplies an object's tap box and keeps the collider listed in its engine's ColliderLayer from
 * creation to destruction.
 */
#include "platform/widgets/BoxCollider.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/ColliderLayer.h"
#include "platform/widgets/Widget.h"

namespace widgets {

// held_ is left out, so a copy made during a press starts as not held.
BoxCollider::BoxCollider(const BoxCollider& other)
    : Component(other), center(other.center), size(other.size), auto_fit(other.auto_fit) {}

Rect BoxCollider::box() const {
    // Without a widget, auto_fit falls back to center and size.
    if (auto_fit)
        if (const Widget* widget = object().get<Widget>()) return widget->local_rect();
    return Rect::around(center.x, center.y, size.x, size.y);
}

void BoxCollider::on_create() {
    engine().local<ColliderLayer>().add(*this);
}

void BoxCollider::on_destroy() {
    engine().local<ColliderLayer>().remove(*this);
}

}  // namespace widgets

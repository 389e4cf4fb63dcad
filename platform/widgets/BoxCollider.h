#pragma once
// What makes an object take taps: a box (centre and size in the object's local units; only x and
// y matter on screen). An enabled collider of an object active in the hierarchy, inside the clip
// region of every clipping panel above it, takes a press under the pointer when it is the
// topmost there; topmost means the highest panel depth, then the later panel in the tree, then
// the highest raycast depth (WidgetTree.h), then the later object in the tree, which is also
// the order things are drawn in. A disabled collider is passed over as if it were not there.
// With auto_fit the box is the rectangle of the object's widget.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Rect.h"

namespace widgets {

class BoxCollider : public engine::Component {
  public:
    engine::Vec3 center;
    engine::Vec3 size{100.0f, 100.0f, 1.0f};
    bool auto_fit = false;

    // The box in the object's local units (x and y).
    Rect box() const;
    // Pressed by the primary pointer, which has not come up yet.
    bool held() const { return held_; }

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);

  protected:
    void on_create() override;
    void on_destroy() override;

  private:
    friend class ColliderLayer;
    bool held_ = false;
};

}  // namespace widgets

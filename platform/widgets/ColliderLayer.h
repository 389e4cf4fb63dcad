#pragma once
// The widget layer's pointer target (one per engine: engine.local<ColliderLayer>(), registered
// with the engine's input while it lives). It finds the topmost collider under the pointer
// (BoxCollider.h), holds that collider for the press, lets every enabled scroll view on the
// collider's object and above it (and the one a ScrollDragArea there names) follow the drag,
// and tells the object's pointer listeners of
// the press, the release and, when the release is back over the same collider within
// kClickSlopPixels of movement, the click. A mouse wheel over a collider scrolls the same views
// as a drag from there would: the vertical ones with the wheel's vertical turn, the horizontal
// ones with its sideways turn, or with the vertical turn when no vertical view there can move.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/PointerTarget.h"

namespace widgets {

class BoxCollider;
class ScrollView;

// Screen pixels a press may travel and still click.
inline constexpr float kClickSlopPixels = 20.0f;
// Screen pixels one notch of a mouse wheel scrolls, as a drag of that length would.
inline constexpr float kWheelNotchPixels = 100.0f;

class ColliderLayer : public engine::PointerTarget {
  public:
    explicit ColliderLayer(engine::Engine& engine);
    ~ColliderLayer() override;
    ColliderLayer(const ColliderLayer&) = delete;
    ColliderLayer& operator=(const ColliderLayer&) = delete;

    // Both in constant time (a list holds thousands of rows that the culling switches).
    void add(BoxCollider& collider);
    void remove(BoxCollider& collider);

    // The collider a press at this screen point would take, else nullptr.
    BoxCollider* topmost(engine::Vec2 screen) const;

    std::optional<engine::PointerHit> hit_test(engine::Vec2 screen) override;
    void pointer_pressed(const engine::PointerHit& hit, engine::Vec2 screen) override;
    void pointer_dragged(const engine::PointerHit& pressed, engine::Vec2 screen,
                         engine::Vec2 delta) override;
    void pointer_released(const engine::PointerHit& pressed, engine::Vec2 screen,
                          const std::optional<engine::PointerHit>& under) override;
    void pointer_wheeled(const engine::PointerHit& hit, engine::Vec2 screen,
                         engine::Vec2 notches) override;

  private:
    struct Press {
        engine::Ref<BoxCollider> collider;
        std::vector<engine::Ref<ScrollView>> views;
        float travelled = 0.0f;
    };

    engine::Engine& engine_;
    std::vector<BoxCollider*> colliders_;
    // Where each collider stands in colliders_.
    std::unordered_map<BoxCollider*, std::size_t> index_;
    std::optional<Press> press_;
};

}  // namespace widgets

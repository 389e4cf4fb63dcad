#pragma once
// What the engine asks when the primary pointer goes down, moves or comes up. A widget layer
// registers one or more targets with Input; on a press the engine asks every target for its
// topmost hit under the pointer and keeps the one with the greatest depth (ties: the earlier
// registered target). That target then gets the drag and release of the same press. The engine
// knows nothing of widgets: depth and object are whatever the target reports.
#include <optional>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace engine {

struct PointerHit {
    double depth = 0.0;
    ObjectRef object;
};

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;

    // The topmost thing this target has under `screen` (pixels, bottom-left origin).
    virtual std::optional<PointerHit> hit_test(Vec2 screen) = 0;

    virtual void pointer_pressed(const PointerHit& hit, Vec2 screen) = 0;
    // The pointer moved while this target holds the press.
    virtual void pointer_dragged(const PointerHit& pressed, Vec2 screen, Vec2 delta) = 0;
    // `under` is what this engine-wide hit test finds at the release point now (any target's).
    virtual void pointer_released(const PointerHit& pressed, Vec2 screen,
                                  const std::optional<PointerHit>& under) = 0;
    // A mouse wheel turned over `hit` (notches: x right, y away from the user); most targets
    // have nothing to scroll.
    virtual void pointer_wheeled(const PointerHit& /*hit*/, Vec2 /*screen*/, Vec2 /*notches*/) {}
};

}  // namespace engine

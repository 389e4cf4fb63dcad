#pragma once
// Widget tweens of the object's transform: local position, local rotation (Euler degrees, each
// angle straight from start to end) or local scale, from `from` to `to`.
#include "platform/engine/Vector.h"
#include "platform/widgets/WidgetTween.h"

namespace widgets {

class TransformTween : public WidgetTween {
  public:
    enum class Part { position, rotation, scale };

    engine::Vec3 from;
    engine::Vec3 to;

    Part part() const { return part_; }

  protected:
    explicit TransformTween(Part part) : part_(part) {}
    TransformTween(const TransformTween&) = default;
    void apply(float factor) override;

  private:
    Part part_;
};

class TweenPosition : public TransformTween {
  public:
    TweenPosition() : TransformTween(Part::position) {}
};

class TweenRotation : public TransformTween {
  public:
    TweenRotation() : TransformTween(Part::rotation) {}
};

class TweenScale : public TransformTween {
  public:
    TweenScale() : TransformTween(Part::scale) {}
};

}  // namespace widgets

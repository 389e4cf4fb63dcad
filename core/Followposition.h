#pragma once
// Keeps its object on another object's world position for the first seconds of its scene: every
// 0.1 s it adds 0.1 to a running total and, while the total does not exceed `endTime`, puts the
// object on `targetObj`; then it stops, leaving the object where it was last put. A target that
// is gone ends the following.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Followposition : public engine::Component {
  public:
    static constexpr float kStepSeconds = 0.1f;

    engine::ObjectRef targetObj;
    int endTime = 3;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_follow();
};

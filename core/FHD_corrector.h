#pragma once
// Moves and scales its object for screens taller than 16:9, reaching the targets set in the scene
// at 18:9 (ScreenRatio.h: fhd_factor) and overshooting on taller ones. Acts once, when its
// scene starts (after 0.1 s with `is_delay`): scale x and y first, then position x and y; at or
// below 16:9 it does nothing.
#include "core/ScreenRatio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class FHD_corrector : public engine::Component, public screen_ratio::TransformTargets {
  public:
    static constexpr double kDelaySeconds = 0.1;

    bool is_delay = false;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_correct();
};

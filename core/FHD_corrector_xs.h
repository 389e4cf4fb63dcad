#pragma once
// Moves and scales its object for screens taller than 16:9, reaching the targets set in the scene
// at 1125 x 2436 (ScreenRatio.h: xs_factor). Acts once when its scene starts; with `is_update`
// it acts again at once and then every 0.25 s while the object lives, each pass a further
// fraction of the way (so the values settle on the targets for 0 < t < 2). At or below 16:9 it
// does nothing.
#include "core/ScreenRatio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class FHD_corrector_xs : public engine::Component, public screen_ratio::TransformTargets {
  public:
    static constexpr double kUpdateSeconds = 0.25;

    bool is_update = false;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_keep_correcting();
    void correct();
};

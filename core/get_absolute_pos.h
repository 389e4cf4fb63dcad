#pragma once
// A developer test of world positions: logs "hey" when its scene starts, then its object's
// world y every 0.1 s of game time for as long as it lives.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class get_absolute_pos : public engine::Component {
  public:
    static constexpr double kPeriodSeconds = 0.1;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_log_y();
};

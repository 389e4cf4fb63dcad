#pragma once
// A clock label: the local time of day in the device's short format (services/ShortTime.h),
// written once a second of real time for the life of the label. On Android and in the Windows
// editor the label is emptied instead and stays empty.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class LabelTimeManager : public engine::Component {
  public:
    static constexpr double kTickSeconds = 1.0;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_show_time();
};

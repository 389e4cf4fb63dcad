#pragma once
// The presenter's 3-2-1 countdown: show() brings `rootObj` up with "3", "2" and "1" for a second
// each, keeps it a second more and hides it, all in real time (a slowed game clock does not
// stretch it). `rootObj` is hidden when the scene starts. A show() while one runs restarts it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"

class TimeShowing_obj_manager : public engine::Component {
  public:
    static constexpr double kStepSeconds = 1.0;
    static constexpr int kFirstNumber = 3;

    // Set in the scene.
    engine::Ref<widgets::Label> label_time;
    engine::ObjectRef rootObj;
    // A sound for the countdown; nothing plays it.
    engine::ObjectRef audio_source;

    TimeShowing_obj_manager();

    void show();

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_show();

    engine::RoutineId running_ = 0;
};

#pragma once
// Hold-to-scrub on the previous and next buttons of the advert study, on "0_MoviControler"
// beside MovieControl_tavi; both buttons share its state. A press polls every 0.1 s and
// triggers at the 12th poll (1.2 s): the player pauses and the target moves one section at
// once and one more every 0.15 s while the button is held, within the first and the last
// section; the release seeks there, resumes what played and moves a repeat window. A release
// before the trigger is a tap. A new press ends the routines of the one before. Waits are in
// real time. With no section to start from, a hold stays a tap.
#include "adverts/Control_showing_manager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class MovieControl_tavi;

class MovieControl_detailFuncs : public engine::Component {
  public:
    enum class Side { left, right };

    static constexpr double kPollSeconds = 0.1;
    static constexpr int kTriggerPoll = 12;
    static constexpr double kStepSeconds = 0.15;

    bool is_pressing_btn = false;
    bool is_triggered = false;
    bool is_paused_before_press = false;
    bool is_repeat_before_press = false;
    int start_index = -1;
    int target_index = 0;

    // `was_playing`: the controller's play state at the press.
    void press(Side side, bool was_playing);
    void release(Side side);

  protected:
    void on_create() override;

  private:
    engine::Routine IEnum_press(Side side, bool was_playing);
    engine::Routine IEnum_scrub(Side side);
    engine::Routine IEnum_release(Side side);
    void step(Side side);
    void show_toast(Side side, Control_showing_manager::ANI_MODE mode);

    engine::Ref<MovieControl_tavi> tavi_;
    engine::RoutineId press_routine_ = 0;
    engine::RoutineId scrub_routine_ = 0;
};

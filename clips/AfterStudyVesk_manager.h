#pragma once
// The controller of the transit scene "after_study_vesk", through which every clip study is left:
// a quarter second after it starts it releases the assets no object holds, and a quarter second
// later it loads the scene named in vesk_Statics::last_loaded_sceneName (the catalogue or the
// clip list the study was opened from). A name that names no scene of the app leads to the clip
// main scene instead, so the learner is never left on the transit screen.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class AfterStudyVesk_manager : public engine::Component {
  public:
    static constexpr double kStepSeconds = 0.25;
    static constexpr const char* kFallbackScene = "0_Main_vesk";

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_leave();
};

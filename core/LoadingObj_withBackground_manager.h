#pragma once
// The clip main scene's full-screen loading cover, visible when the scene starts. unshow()
// fades the background and the spinner out (alpha tweens set in the scene) and destroys both
// objects kFadeSeconds later; the component itself stays.
//
// Operations that buttons may name: "unshow".
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class LoadingObj_withBackground_manager : public engine::Component {
  public:
    static constexpr double kFadeSeconds = 2.0;

    // Set in the scene.
    engine::ObjectRef bgObj;
    engine::ObjectRef progress_obj;

    LoadingObj_withBackground_manager();

    void unshow();

  private:
    engine::Routine IEnum_unshow();
};

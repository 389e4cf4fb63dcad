#pragma once
// A toast: a short text on a background that pops in, stays `showitngTime` seconds, fades out
// and destroys its own object. Each message is a new instance of the toast template, whose
// background carries a scale tween (the pop-in) and whose background and label each carry an
// alpha tween (the fade-out), all disabled until show_msg enables them. The object is gone
// showitngTime + the label fade's duration + kAfterFadeSeconds after show_msg (game time).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class MSG_Obj_manager : public engine::Component {
  public:
    static constexpr double kAfterFadeSeconds = 0.5;

    // Set in the scene.
    engine::Ref<widgets::Label> label_msg;
    engine::Ref<widgets::Sprite> sprite_bg;
    float showitngTime = 1.5f;

    void show_msg(const std::string& text, int bg_width, int bg_height);

  private:
    engine::Routine IEnum_disappear(double wait_seconds);
};

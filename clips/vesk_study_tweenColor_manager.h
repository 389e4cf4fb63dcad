#pragma once
// The on-screen controls of the clip study screen (objects tagged "tween_red_to_gray") light up
// red when touched and fade to grey a second later. With a mouse (the editors, and the desktop
// build) a press turns them red and a release starts the grey timer; on phones a touch starts
// the grey timer and lifting the finger turns them red, so a tap under a second ends grey and a
// longer touch leaves them red until the next one. The grey timer waits 1 s of real time and
// fades only when nothing is touched then. A new colour tween replaces a running one.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/services/PlatformInfo.h"
#include "platform/widgets/Color32.h"

class vesk_study_tweenColor_manager : public engine::Component {
  public:
    enum class STATE { NONE = 0, TOUCH_DOWN = 1, TOUCH_UP = 2 };

    static constexpr const char* kTag = "tween_red_to_gray";
    static constexpr widgets::Color32 kOriginalColor{255, 129, 129, 255};
    static constexpr widgets::Color32 kGrayColor{148, 148, 148, 148};
    static constexpr float kToOriginalSeconds = 0.3888f;
    static constexpr float kToGraySeconds = 1.888f;
    static constexpr double kGrayDelaySeconds = 1.0;

    std::vector<engine::ObjectRef> objs_to_tween;
    STATE last_state = STATE::NONE;
    bool is_touched = false;

    // Starts the grey timer.
    void register_to_grayAni();
    void ani_to_original();
    void ani_to_gray();

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_register_to_grayAni();
    void play(widgets::Color32 color, float seconds);
    void mouse_frame();
    void touch_frame();

    services::PlatformKind kind_ = services::PlatformKind::desktop;
};

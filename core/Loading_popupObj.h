#pragma once
// The advert list's loading popup ("Loading_popup"): a dimming layer whose collider swallows
// taps, a spinner that keeps turning for as long as any wait lasts, a message and a progress
// bar that only the thumbnail download shows. A show() while "Loading_popupObj_has_shown" reads
// "FALSE" (unset reads so) says that the first run may take time and stores "TRUE"; every other
// one, in this run or any later, says to wait.
//
// Operations that buttons may name: "show", "unshow", and the routine "IEnum_unshow".
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"

class Loading_popupObj : public engine::Component {
  public:
    static constexpr const char* kShownKey = "Loading_popupObj_has_shown";
    static constexpr const char* kFirstRunText =
        "컨텐츠를 불러오고 있습니다. \n최초 실행 시 시간이 걸릴 수 있습니다.";
    static constexpr const char* kWaitText = "컨텐츠를 불러오고 있습니다. \n잠시 기다려주세요.";
    // One slow turn long enough to outlast any wait.
    static constexpr float kSpinDegrees = -3600000.0f;
    static constexpr double kSpinSeconds = 200000.0;
    static constexpr float kSlideOutX = 1200.0f;
    static constexpr float kSlideOutSeconds = 0.75f;

    // Set in the scene.
    engine::ObjectRef root;
    engine::ObjectRef dimdObj;
    engine::ObjectRef progressObj;
    engine::Ref<widgets::ProgressBar> uiProgressBar;
    engine::Ref<widgets::Label> label_ment;

    Loading_popupObj();

    void show();
    void unshow();
    // Slides the popup out to the right, then hides it as unshow() does.
    engine::Routine IEnum_unshow();

  protected:
    void on_start() override;

  private:
    void set_progress_bar_shown(bool shown);
    void set_dimming_collider(bool enabled);
};

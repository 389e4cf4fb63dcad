#pragma once
// The top bar of the clip catalogue scenes: the application's title (Korean or English) or a
// back button. When its scene starts, Android, and the English main scene, show the title without
// the back button; every other case shows the back button without a title.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class vesk_upbar_manager : public engine::Component {
  public:
    static constexpr const char* kMainScene = "0_Main_vesk";

    // Set in the scene.
    engine::ObjectRef goBack_btn;
    engine::ObjectRef title_obj_kr;
    engine::ObjectRef title_obj_eng;

    void set_title_onoff(bool on);

  protected:
    void on_start() override;
};

#pragma once
// The controller of "0_Loading", the advert mode's entry: the Back key (or its back button)
// returns to "SELECTOR", and show_end_popup puts up a fresh closing popup, a yes/no popup made
// from `endPopup_prefab` under `uiroot_camera`. Operations that buttons may name:
// "onClick_goout", "show_end_popup".
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

class SceneManager_loading : public engine::Component {
  public:
    static constexpr float kEndPopupScale = 1.1f;

    // Set in the scene.
    engine::Template endPopup_prefab;
    engine::ObjectRef uiroot_camera;

    // The closing popup now shown, if any.
    engine::ObjectRef endPopup_obj;

    SceneManager_loading();

    void onClick_goout();
    void show_end_popup();

  protected:
    void on_frame() override;
};

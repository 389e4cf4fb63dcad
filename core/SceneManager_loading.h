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

    // What show_end_popup does, for every scene with a closing popup: destroys `instance` when
    // there is one, makes a new one from `prefab` under `parent` (scaled kEndPopupScale, at
    // local position zero), shows the root of its yes/no popup and keeps it in `instance`.
    static void place_end_popup(const engine::Template& prefab, engine::GameObject* parent,
                                engine::ObjectRef& instance);

  protected:
    void on_frame() override;
};

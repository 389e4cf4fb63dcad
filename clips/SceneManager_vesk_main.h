#pragma once
// The controller of the clip main scene "0_Main_vesk", on "0_SceneManager". Built so far: the
// way to the language popup. When the scene starts, Android hides `select_lang_btn` (the
// language is chosen only on other platforms); the button shows the root of the one-button popup
// on `lang_select_popup`.
//
// Operations that buttons may name: "onClick_select_lang".
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class SceneManager_vesk_main : public engine::Component {
  public:
    // Set in the scene.
    engine::ObjectRef lang_select_popup;
    engine::ObjectRef select_lang_btn;

    SceneManager_vesk_main();

    void onClick_select_lang();

  protected:
    void on_start() override;
};

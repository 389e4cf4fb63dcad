#pragma once
// The one-button message popup. The popup's object stays active; `root` is active exactly while
// the popup shows, which is how callers tell whether it is open. Its button sends a method name
// to a target object (the button's ButtonMessage): the short forms keep whatever the button was
// given before, the callback forms give it the caller's target and method. In clip-mode scenes
// the forms that correct the scale show a requested scale below 1.8 at 2.0.
//
// Operations that buttons may name: "unshow", "restart_app", "goto_main_vesk", "restart_scene".
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Label.h"

class OneBtn_popupManager : public engine::Component {
  public:
    static constexpr float kVeskMinimumScale = 1.8f;
    static constexpr float kVeskCorrectedScale = 2.0f;
    // The name the scenes give their popup.
    static constexpr const char* kObjectName = "oneBtn_popup";

    // The popup of the active scene found by its object's name; null when there is none.
    static OneBtn_popupManager* find_in(const engine::Engine& engine,
                                        std::string_view object_name = kObjectName);

    // Set in the scene.
    engine::Ref<widgets::Label> labelMsg;
    engine::ObjectRef root;
    engine::ObjectRef btnObj;
    bool is_showing = false;

    OneBtn_popupManager();

    // Text, font size and the corrected scale; the button keeps its target and method.
    void show(const std::string& message, int font_size, float root_scale);
    // Text, the button's target and method, font size and the scale as given.
    void show(const std::string& message, engine::GameObject* target, const std::string& method,
              int font_size, float root_scale);
    // As the callback form, with the label's line spacing and the corrected scale.
    void show_with_spaceY(const std::string& message, engine::GameObject* target,
                          const std::string& method, int spacing_y, int font_size,
                          float root_scale);
    // As the short form, with the button calling restart_app on the popup's own object.
    void show_and_restart(const std::string& message, int font_size, float root_scale);

    float correct_rootSize_in_veskScenes(float root_scale) const;
    void unshow();

    // "2_Study" goes to "1_List", "2_Study_vesk" leaves through its controller's go_out on
    // "0_SceneManager", any other scene loads itself again.
    void restart_app();
    void goto_main_vesk();
    void restart_scene();

  private:
    void present(const std::string& message, int font_size, float scale);
    void bind_button(engine::GameObject* target, const std::string& method);
};

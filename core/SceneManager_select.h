#pragma once
// The controller of "SELECTOR", where the user picks clip lessons or advert lessons.
//
// When the scene loads it points the local folder fields of both state holders at the
// persistent data folder, asks for a screen that never sleeps (not full screen) and keeps the
// full-screen cover `blocked_img` up in every mode but Korean (unless English is forced into
// administration). Its start routine then, in its first frame, creates the notification object
// "im_PushNoti_obj" when none exists (it outlives scene loads) and restores the administration
// flag, showing `testUI` with it; in the second frame English mode, and only English, moves on
// to "0_Main_vesk" (Japanese keeps the cover and stays).
//
// The administration entry: from the fifth tap on the unmarked spot the code input shows; a
// tap while it holds the administration code (a setting of the build) turns administration on
// for good and reloads the selector.
//
// Back (taken, so no other handler sees the press) hides the quit prompt when it shows and
// otherwise asks "프로그램을 종료하시겠습니까?": yes quits the application, no hides the prompt.
//
// Operations that buttons may name: "onClick_vesktolmar", "onClick_peltotolmar",
// "onClick_Admin_open", "reload_thisScene", "go_quit", "unshow_popup".
#include <string>
#include <string_view>

#include "core/ObjectHelper.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/widgets/TextInput.h"

class SceneManager_select : public engine::Component {
  public:
    static constexpr std::string_view kAdminModeKey = "is_admin_mode_UI";
    static constexpr std::string_view kPushObjectName = "im_PushNoti_obj";
    static constexpr std::string_view kAdminCodeSetting = "admin_open_code";
    static constexpr int kTapsToShowAdminInput = 5;
    static constexpr std::string_view kQuitQuestion = "프로그램을 종료하시겠습니까?";
    static constexpr int kQuitFontSize = 26;

    // Set in the scene.
    engine::ObjectRef blocked_img;
    engine::Ref<TwoBtn_popupManager> twoBtn_popupManager;
    engine::Ref<widgets::TextInput> input_hidden_forAdminOpen;
    engine::ObjectRef testUI;
    engine::Template im_PushNoti_obj_prefab;

    // Taps on the administration spot since the scene loaded.
    int admin_click_count = 0;

    SceneManager_select();

    void onClick_vesktolmar();
    void onClick_peltotolmar();
    void onClick_Admin_open();
    void reload_thisScene();
    void go_quit();
    void unshow_popup();

    // Sets the local folder fields of vesk_Statics and Pelto_Statics from the data folder.
    static void set_local_paths(const std::string& persistent_data);
    // The administration code of the build ("admin_open_code"); empty when the settings have
    // none, which opens nothing.
    static std::string admin_code();

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();
};

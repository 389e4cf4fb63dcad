#pragma once
// The controller of the category menu editor "menu_editor". Its two language toggles
// ("Toggle_Korean" and the English one) are exclusive: switching one on switches the other off,
// and the load button shows exactly while one is on. Toggle changes in the first 0.28 s of the
// scene (its own switching off included) are ignored. The load fills the 30 rows with the English
// menu (whichever toggle is on) and shows the centre group with the rows and the save button, so
// nothing can be saved before a load succeeded; the save writes the rows back and loads again.
// `label_state` says what went wrong or what the editor has to warn of. Back (Escape) or the
// close button leaves for "Suppoter_main".
#include <string_view>

#include "authoring/SubFuncs_menuEditor.h"
#include "authoring/ToolScenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"

class SceneManager_menuEditor : public engine::Component {
  public:
    static constexpr std::string_view kHubScene = ToolScenes::kSupporterHub;
    static constexpr std::string_view kKoreanToggleName = "Toggle_Korean";
    // Toggle changes before this are the scene settling, not the user.
    static constexpr double kReadySeconds = 0.28;

    // Set in the scene.
    engine::Ref<widgets::Toggle> toggle_vesk_kr;
    engine::Ref<widgets::Toggle> toggle_vesk_en;
    engine::ObjectRef loading_obj;
    engine::ObjectRef load_btn;
    engine::ObjectRef oneline_list_prefab;
    engine::ObjectRef centerUIs;
    engine::Ref<widgets::Label> label_state;

    SceneManager_menuEditor();

    // The change handler of both toggles (`toggle` is the one that changed).
    void toggle_val_changed(engine::GameObject& toggle);
    engine::Routine IEnum_onClick_load();
    engine::Routine IEnum_onClick_save();
    void onClick_x();

    bool ready() const { return is_ready; }
    SubFuncs_menuEditor* sub_funcs() const { return subFuncs.get(); }

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();
    // The toggle message: the toggle is the object that sent it.
    void toggle_changed_by_sender();
    void show_state(const std::string& text);

    bool is_ready = false;
    engine::Ref<SubFuncs_menuEditor> subFuncs;
};

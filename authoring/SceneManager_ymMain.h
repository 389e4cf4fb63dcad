#pragma once
// The controller of the presenter's settings scene: the makers keep a drive and a folder name
// for their recordings under the preferences kDriveKey and kFolderKey (text, "" unset). When the
// scene starts both are read into the inputs and the state label, which is red while either is
// empty and yellow once both are set; the save button stores both inputs trimmed and shows them
// again. Back (Escape) and the close button leave for the tool hub.
#include <string>
#include <string_view>

#include "authoring/ToolScenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

class SceneManager_ymMain : public engine::Component {
  public:
    static constexpr std::string_view kDriveKey = "saved_drive";
    static constexpr std::string_view kFolderKey = "saved_folder_name";
    static constexpr std::string_view kHubScene = ToolScenes::kMainSupportHub;
    static constexpr widgets::Color kMissingColor = widgets::Color::from_bytes(255, 0, 0);
    static constexpr widgets::Color kSetColor = widgets::Color::from_bytes(255, 235, 4);

    // Set in the scene.
    engine::Ref<widgets::Label> label_current_state;
    engine::Ref<widgets::TextInput> input_drive;
    engine::Ref<widgets::TextInput> input_folder_name;
    // The stored values, as last read or saved.
    std::string saved_drive;
    std::string saved_folder_name;

    SceneManager_ymMain();

    void load_savedInfo();
    void onClick_save_info();
    void onClick_x();

    // The state label's text for a drive and a folder name.
    static std::string state_text(std::string_view drive, std::string_view folder);

  protected:
    void on_start() override;
    void on_frame() override;
};

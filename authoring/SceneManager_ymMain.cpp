/*
 * Moves two text values between the preference store and the scene's widgets. Starting the scene
 * and saving both end in load_savedInfo, which reads the store into the two members and from there
 * into the label and the inputs, so the store is the one source of what is shown. Widgets that the
 * scene leaves unset are passed over. Leaving the scene saves nothing.
 */
#include "authoring/SceneManager_ymMain.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

SceneManager_ymMain::SceneManager_ymMain() {
    expose("load_savedInfo", &SceneManager_ymMain::load_savedInfo);
    expose("onClick_save_info", &SceneManager_ymMain::onClick_save_info);
    expose("onClick_x", &SceneManager_ymMain::onClick_x);
}

void SceneManager_ymMain::on_start() {
    load_savedInfo();
}

void SceneManager_ymMain::on_frame() {
    const bool typing = (input_drive && input_drive->selected()) ||
                        (input_folder_name && input_folder_name->selected());
    // The focus test comes first, so while an input is selected the back key is not asked for and
    // a key press meant for the text does not close the scene.
    if (!typing && engine().input().take_back_key()) onClick_x();
}

std::string SceneManager_ymMain::state_text(std::string_view drive, std::string_view folder) {
    return fmt::format("현재설정-     드라이브: {}     폴더명: {}", drive, folder);
}

void SceneManager_ymMain::load_savedInfo() {
    engine::PrefStore& prefs = engine().prefs();
    saved_drive = prefs.get_string(kDriveKey, "");
    saved_folder_name = prefs.get_string(kFolderKey, "");
    if (label_current_state) {
        label_current_state->set_text(state_text(saved_drive, saved_folder_name));
        const bool missing = saved_drive.empty() || saved_folder_name.empty();
        label_current_state->set_color(missing ? kMissingColor : kSetColor);
    }
    if (input_drive) input_drive->set_value(saved_drive);
    if (input_folder_name) input_folder_name->set_value(saved_folder_name);
}

void SceneManager_ymMain::onClick_save_info() {
    engine::PrefStore& prefs = engine().prefs();
    const std::string drive(input_drive ? base::trim(input_drive->value()) : "");
    const std::string folder(input_folder_name ? base::trim(input_folder_name->value()) : "");
    // The || stops at the first failure: when the drive is not stored the folder is not tried, but
    // a drive stored before the folder fails stays stored.
    if (!prefs.set_string(kDriveKey, drive) || !prefs.set_string(kFolderKey, folder))
        base::log_warning("presenter settings: the drive and folder could not be stored");
    // What shows is what the store holds, so a failed store shows the old values.
    load_savedInfo();
}

void SceneManager_ymMain::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}

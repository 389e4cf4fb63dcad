/*
 * Ties each tool scene's name to the function that builds it, in one call that takes the engine.
 * The functions are passed on, not called, so registering creates no objects. The names come from
 * the ToolScenes constants, which the hubs also print under their buttons, so a rename there
 * reaches both places.
 */
#include "authoring/scenes/ToolSceneRegistry.h"

#include <string>

#include "authoring/ToolScenes.h"
#include "authoring/scenes/CheckPlayWellScene.h"
#include "authoring/scenes/MakeToTestScene.h"
#include "authoring/scenes/MenuEditorScene.h"
#include "authoring/scenes/PresenterScene.h"
#include "authoring/scenes/PresenterSettingsScene.h"
#include "authoring/scenes/RestoreSystemScene.h"
#include "authoring/scenes/ShowTodayScene.h"
#include "authoring/scenes/StudyTools.h"
#include "authoring/scenes/TextCardScene.h"
#include "authoring/scenes/ToolHubScenes.h"
#include "authoring/scenes/UploadFlutterScene.h"
#include "authoring/scenes/UploaderScene.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {

void register_tool_scenes(engine::Engine& engine) {
    engine.register_scene(std::string(ToolScenes::kSupporterHub), build_supporter_main);
    engine.register_scene(std::string(ToolScenes::kMainSupportHub), build_main_support);
    // The uploaders register themselves because their three names share one layout, which is
    // private to their own source.
    register_uploader_scenes(engine);
    engine.register_scene(std::string(ToolScenes::kMenuEditor), build_menu_editor);
    engine.register_scene(std::string(ToolScenes::kShowToday), build_show_today);
    engine.register_scene(std::string(ToolScenes::kMakeToTest), build_make_to_test);
    engine.register_scene(std::string(ToolScenes::kCheckPlayWell), build_check_playwell);
    engine.register_scene(std::string(ToolScenes::kRestoreSystem), build_restore_system);
    engine.register_scene(std::string(ToolScenes::kUploadFlutter), build_upload_flutter);
    engine.register_scene(std::string(ToolScenes::kTextCardMaker), build_text_card_maker);
    engine.register_scene(std::string(ToolScenes::kClipPresenter), build_clip_presenter_scene);
    engine.register_scene(std::string(ToolScenes::kPresenterSettings), build_presenter_settings);
    // The study tools likewise keep their own list, so a new one is added there and not here.
    register_study_tool_scenes(engine);
}

}  // namespace authoring_scenes

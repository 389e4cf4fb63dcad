/*
 * Fills the engine with the app's scenes by handing it to each feature's own registration
 * function, and keeps the start scene's name and the maker switch beside them. The tool scenes
 * have a separate entry point, so registering the app's scenes does not bring them in.
 */
#include "app/SceneRegistry.h"

#include "adverts/scenes/ListScene.h"
#include "adverts/scenes/SentenceCard.h"
#include "adverts/scenes/StudyScene.h"
#include "authoring/scenes/ToolSceneRegistry.h"
#include "clips/scenes/ClipMainScene.h"
#include "clips/scenes/StudyScene.h"
#include "core/SceneNames.h"
#include "core/scenes/EntryScenes.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"

namespace app {

void register_app_scenes(engine::Engine& engine) {
    entry_scenes::register_entry_scenes(engine);
    sentence_card::install(engine);
    // This scene is tied to its builder here, not inside a feature's own function.
    engine.register_scene(scene_names::kClipMain, clip_scenes::build_clip_main);
    clip_scenes::register_clip_scenes(engine);
    advert_scenes::register_list_scenes(engine);
    advert_scenes::register_advert_scenes(engine);
}

void register_tool_scenes(engine::Engine& engine) {
    authoring_scenes::register_tool_scenes(engine);
}

void use_maker_mode() {
    vesk_Statics::is_youtube_maker_mode = true;
}

std::string_view first_scene_name() {
    return scene_names::kFirst;
}

}  // namespace app

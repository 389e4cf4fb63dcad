#pragma once
// The makers' tools inside the study scenes of the editor build. "2_Study" gains the upload
// button "btnUpload" (the study shows it in the PC mode) with the upload popup "upload_popup"
// (its controller upload_manager and worker upload_detailFuncs on "upload_manager"), and the
// screen-placement tool "screen_adjust_system" (shown when the test panel turned the advert
// updater on) with its button "onClick_update_transform_pelto". "2_Study_vesk" gains the clip
// updater on "screen_transform_updater", which its button "btn_update_screenTransform" (shown
// by the study when the test panel turned the clip updater on) calls with the study's screen.
// Objects are named after the fields that hold them, buttons after the operation they call.
#include "clips/scenes/StudyScene.h"

namespace engine {
class Engine;
}

namespace authoring_scenes {

inline constexpr const char* kUploadManagerName = "upload_manager";
inline constexpr const char* kClipUpdaterName = "screen_transform_updater";

void build_advert_study_with_tools(engine::Engine& engine);
// The clip study as build_study makes it, with the updater.
clip_scenes::StudyScene build_clip_study_with_tools(engine::Engine& engine);

// Registers the scenes above in place of the plain study scenes.
void register_study_tool_scenes(engine::Engine& engine);

}  // namespace authoring_scenes

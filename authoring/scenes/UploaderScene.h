#pragma once
// The clip uploader scenes of the makers' editor build: "uploader_kr" (Korean clips),
// "uploader_eng" (English clips) and "uploader" (the companion application's Japanese clips).
// Each holds "0_Upload_SceneManager" with SceneManager_vesk_uploader and its
// SubFuncs_vesk_uploader, the file-name input, the summary, thumbnail and verdict labels, the two
// toggles, the four action buttons, the loading overlay "loadingObj" and the hidden batch panel
// "folder_uploader_obj" with its question "twoBtn_popup". Objects are named after the fields
// that hold them, buttons without a field after the operation they call.
#include "authoring/ToolScenes.h"

namespace engine {
class Engine;
}

namespace authoring_scenes {

inline constexpr const char* kUploaderKorean = ToolScenes::kUploaderKorean.data();
inline constexpr const char* kUploaderEnglish = ToolScenes::kUploaderEnglish.data();
inline constexpr const char* kUploaderJapanese = ToolScenes::kUploaderJapanese.data();

void build_uploader_kr(engine::Engine& engine);
void build_uploader_eng(engine::Engine& engine);
void build_uploader(engine::Engine& engine);

// The three scenes above.
void register_uploader_scenes(engine::Engine& engine);

}  // namespace authoring_scenes

#pragma once
// The advert study scene "2_Study": the video at the top with the centre toast and the repeat
// marks over it, the caption line with its cover, the row of playback buttons, the tab row with
// the like button, and the four tab panels (pronunciation grid with the meaning over it,
// meaning, word list, explanation). Sizes are virtual pixels under a UI root of 720 x 1280.
// The controller is on "0_SceneManager", the playback controller on "0_MoviControler"; every
// object that code or a driver script reaches is named after its field or its operation.
#include "platform/engine/Engine.h"

class Control_showing_manager;
class DetailFuncs_Study;
class MovieControl_detailFuncs;
class MovieControl_tavi;
class SceneManager_study;
class Yisi_onFayinManager_pelto;

namespace video {
class FilePlayer;
}

namespace advert_scenes {

inline constexpr const char* kSceneControllerName = "0_SceneManager";
inline constexpr const char* kMovieControllerName = "0_MoviControler";

// What a test of the scene reaches directly.
struct StudyScene {
    SceneManager_study* scene_manager = nullptr;
    DetailFuncs_Study* detail_funcs = nullptr;
    MovieControl_tavi* movie_control = nullptr;
    MovieControl_detailFuncs* hold = nullptr;
    Control_showing_manager* toast = nullptr;
    Yisi_onFayinManager_pelto* yisi = nullptr;
    video::FilePlayer* player = nullptr;
};

StudyScene build_study_objects(engine::Engine& engine);
void build_study_scene(engine::Engine& engine);
void register_advert_scenes(engine::Engine& engine);

}  // namespace advert_scenes

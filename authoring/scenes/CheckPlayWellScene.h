#pragma once
// The playability check "check_playwell": a link field with its play button, the index range and
// the two run buttons, the progress and count lines, the stream player's screen, the result
// buttons (shown when a run ends), the link list and flag panel buttons, and a scrolling view of
// the last composed result. SceneManager_check_playWell and SubFunc_check_playWell sit on
// "0_SceneManager"; the stream player is "utubePlayer".
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_check_playwell(engine::Engine& engine);

}  // namespace authoring_scenes

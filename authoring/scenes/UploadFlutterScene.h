#pragma once
// The companion converter "upload_flutter": its one button, the status line and the summary
// line. SceneManager_upload_flutter sits on "0_SceneManager".
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_upload_flutter(engine::Engine& engine);

}  // namespace authoring_scenes

#pragma once
// The two tool hubs, each a column of buttons named after the operation they call:
// "Suppoter_main" (support_mains on "0_SceneManager": the Korean and English uploaders, the menu
// editor, the other hub) and "main_support" (vesk_SceneManager_mainSupport on "0_SceneManager":
// the Japanese uploader, the today's-clip scheduler, the test-content marker, the other hub).
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_supporter_main(engine::Engine& engine);
void build_main_support(engine::Engine& engine);

}  // namespace authoring_scenes

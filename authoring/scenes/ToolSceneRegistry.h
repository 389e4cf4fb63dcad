#pragma once
// Every scene of the makers' tools, registered under its name (ToolScenes.h): the two hubs, the
// three uploaders, the menu editor, the today's-clip scheduler, the test-content marker, the
// playability check, the fallback-video list builder and the companion converter.
namespace engine {
class Engine;
}

namespace authoring_scenes {

void register_tool_scenes(engine::Engine& engine);

}  // namespace authoring_scenes

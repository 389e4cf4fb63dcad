#pragma once
// The whole program but main(): settings, command line, engine, scenes, then either the
// scripted driver or the main loop. Returns the process exit code: 0, 1 for a failed script,
// 2 for bad arguments, settings or script (with a message on `err`).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Registers scenes beyond the app's own, before the opening scene is looked up (the tests'
// widget demo).
using MoreScenes = std::function<void(engine::Engine&)>;

int run_app(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const MoreScenes& more_scenes = {});

}  // namespace app

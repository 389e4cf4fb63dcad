#pragma once
// The whole program but main(): settings, command line, engine, scenes, then either the
// scripted driver or the main loop. Returns the process exit code: 0, 1 for a failed script,
// 2 for bad arguments, settings or script (with a message on `err`).
#include <ostream>
#include <string>
#include <vector>

namespace app {

int run_app(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app

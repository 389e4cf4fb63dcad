#pragma once
// The makers_server command line:
//   makers_server --seed --data DIR [--settings FILE]
//   makers_server --data DIR [--port N] [--settings FILE]
//   makers_server --help
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace server {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool help = false;
    bool seed = false;
    std::optional<std::filesystem::path> data_root;
    std::optional<std::filesystem::path> settings_file;
    int port = 0;

    // Throws UsageError for an unknown flag, a missing value, a bad port, a missing --data or
    // --seed with --port.
    static CommandLine parse(int argc, const char* const* argv);
    static std::string usage();
};

}  // namespace server

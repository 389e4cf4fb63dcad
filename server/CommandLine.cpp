#include "server/CommandLine.h"

#include <charconv>
#include <string_view>

#include <fmt/format.h>

namespace server {
namespace {

constexpr int highest_port = 65535;

}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine line;
    bool port_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw UsageError(fmt::format("{} needs a value", arg));
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--seed") {
            line.seed = true;
        } else if (arg == "--data") {
            line.data_root = std::filesystem::path(value());
        } else if (arg == "--settings") {
            line.settings_file = std::filesystem::path(value());
        } else if (arg == "--port") {
            std::string_view text = value();
            int port = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (error != std::errc() || end != text.data() + text.size() || port < 0 ||
                port > highest_port)
                throw UsageError(fmt::format("--port needs a number from 0 to {}", highest_port));
            line.port = port;
            port_given = true;
        } else {
            throw UsageError(fmt::format("unknown argument {}", arg));
        }
    }
    if (line.help) return line;
    if (!line.data_root || line.data_root->empty()) throw UsageError("--data DIR is required");
    if (line.seed && port_given) throw UsageError("--seed builds a data root and serves nothing");
    return line;
}

std::string CommandLine::usage() {
    return "usage:\n"
           "  makers_server --seed --data DIR [--settings FILE]\n"
           "      build a fresh data root with the sample lessons in DIR (needs ffmpeg)\n"
           "  makers_server --data DIR [--port N] [--settings FILE]\n"
           "      serve DIR on 127.0.0.1 (port 0, the default, picks a free port); the first\n"
           "      line printed is \"listening on PORT\"\n"
           "  makers_server --help\n"
           "\n"
           "Without --settings the settings come from VESK_SETTINGS or the shipped file.\n";
}

}  // namespace server

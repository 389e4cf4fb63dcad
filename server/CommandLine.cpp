/*
 * Turns the program's arguments into one CommandLine value, or throws UsageError. The loop checks
 * each argument on its own, and the rules about combinations follow once everything has been read,
 * so the order of options does not matter. When an option with a value is repeated, the last one
 * wins.
 */
#include "server/CommandLine.h"

#include <charconv>
#include <string_view>

#include <fmt/format.h>

namespace server {
namespace {

constexpr int kHighestPort = 65535;

}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine line;
    bool port_given = false;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. It is taken
        // as it stands: in "--data --seed" the folder is "--seed".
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
        } else if (arg == "--list") {
            line.list_site = std::string(value());
        } else if (arg == "--settings") {
            line.settings_file = std::filesystem::path(value());
        } else if (arg == "--port") {
            std::string_view text = value();
            int port = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            // The whole text must be a number: "80x" stops early and is refused, and "-1" parses
            // but falls below the range. 0 is accepted and asks for a free port.
            if (error != std::errc() || end != text.data() + text.size() || port < 0 ||
                port > kHighestPort)
                throw UsageError(fmt::format("--port needs a number from 0 to {}", kHighestPort));
            line.port = port;
            // Kept apart from the number because an explicit "--port 0" equals the default, and
            // the checks below need to know whether the option was given.
            port_given = true;
        } else {
            throw UsageError(fmt::format("unknown argument {}", arg));
        }
    }
    // Help skips the checks on required and conflicting options, but an unknown argument or a bad
    // port has already thrown by now.
    if (line.help) return line;
    // Also catches an empty argument after --data.
    if (!line.data_root || line.data_root->empty()) throw UsageError("--data DIR is required");
    if (line.seed && port_given) throw UsageError("--seed builds a data root and serves nothing");
    if (line.list_site && (line.seed || port_given))
        throw UsageError("--list prints a site's rows and does nothing else");
    return line;
}

std::string CommandLine::usage() {
    return "usage:\n"
           "  makers_server --seed --data DIR [--settings FILE]\n"
           "      build a fresh data root with the sample lessons in DIR (needs ffmpeg)\n"
           "  makers_server --data DIR [--port N] [--settings FILE]\n"
           "      serve DIR on 127.0.0.1 (port 0, the default, picks a free port); the first\n"
           "      line printed is \"listening on PORT\"\n"
           "  makers_server --list SITE --data DIR\n"
           "      print the rows of SITE (a site folder such as main/vesk_chinese_test or\n"
           "      second/peltamor_vidad_ztest): a line of column names, then one line a row,\n"
           "      tab-separated, with tab, line end and backslash written as \\t, \\n, \\\\\n"
           "  makers_server --help\n"
           "\n"
           "Without --settings the settings come from VESK_SETTINGS or the shipped file.\n"
           "Writes and uploads need the admin token: the setting \"admin_token\", or the\n"
           "environment variable MAKERS_ADMIN_TOKEN when it is set; with neither, they are\n"
           "refused.\n";
}

}  // namespace server

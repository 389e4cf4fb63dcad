#pragma once
// The app's command line. Every option takes its value as the next argument or after "=".
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Pelto_Statics.h"
#include "platform/engine/PrefStore.h"

namespace app {

struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxScreenSide = 16384;

struct PrefAssignment {
    std::string key;
    engine::PrefValue value;  // long long for :int, double for :float, else text
};

struct AppOptions {
    std::optional<std::filesystem::path> settings_file;
    std::optional<std::string> platform;
    std::optional<std::string> language;
    std::optional<std::filesystem::path> data_dir;
    std::optional<int> screen_width;
    std::optional<int> screen_height;
    std::optional<std::string> video;  // the media engine of the players
    // Where the advert lists, videos and study files come from; only for the editor build.
    std::optional<Pelto_Statics::OPERATE_MODE> operate_mode;
    std::vector<PrefAssignment> prefs;  // in command-line order
    std::optional<std::filesystem::path> script;
    std::optional<std::string> scene;                 // opened instead of the first scene
    std::optional<std::filesystem::path> push;        // a notification opened at start
    std::optional<long long> frames;                  // frame cap
    std::optional<std::filesystem::path> screenshot;  // the last frame, as PNG
    bool headless = false;
    bool fast_clock = false;
    bool editor = false;
    bool maker_mode = false;  // the editor build's clip presenter in place of the clip study
    bool help = false;
};

// `args` without the program name. Throws CommandLineError with a message for the user.
AppOptions parse_command_line(const std::vector<std::string>& args);

// The names --operate-mode takes: "release" (downloaded packages, as the phones), "pc-upload"
// (the makers' PC folders, with the advert upload) and "editor-test" (the one built-in advert).
std::optional<Pelto_Statics::OPERATE_MODE> parse_operate_mode(std::string_view name);
std::string operate_mode_names();

std::string usage_text();

}  // namespace app

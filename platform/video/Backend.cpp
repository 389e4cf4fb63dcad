/*
 * Turns the video_backend setting into a media engine: the text is parsed into a kind, and
 * make_media() builds the matching engine. A new kind has to be added to the parser, both name
 * functions and make_media() together.
 */
#include "platform/video/Backend.h"

#include <fmt/format.h>

#include "platform/base/Settings.h"
#include "platform/video/MpvMedia.h"
#include "platform/video/SimulatedMedia.h"

namespace video {

// The match is exact and in lower case: "MPV" gives nullopt, which backend_kind() turns into a
// SettingsError.
std::optional<BackendKind> parse_backend_kind(std::string_view text) {
    if (text == "simulated") return BackendKind::simulated;
    if (text == "mpv") return BackendKind::mpv;
    return std::nullopt;
}

std::string_view backend_kind_name(BackendKind kind) {
    return kind == BackendKind::mpv ? "mpv" : "simulated";
}

std::string_view backend_kind_names() {
    return "simulated, mpv";
}

BackendKind backend_kind(const base::Settings& settings) {
    const std::string text = settings.get_string("video_backend", "simulated");
    if (const auto kind = parse_backend_kind(text)) return *kind;
    throw base::SettingsError(fmt::format(
        "setting \"video_backend\" is \"{}\"; it must be one of {}", text, backend_kind_names()));
}

BackendKind backend_kind() {
    return backend_kind(base::settings());
}

std::unique_ptr<Media> make_media(BackendKind kind) {
    if (kind == BackendKind::mpv) return std::make_unique<MpvMedia>(MpvOptions::from_settings());
    // Any kind but mpv ends up here, so a new one needs its own branch above.
    return std::make_unique<SimulatedMedia>();
}

std::unique_ptr<Media> make_media() {
    return make_media(backend_kind());
}

}  // namespace video

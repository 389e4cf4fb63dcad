#pragma once
// Which media engine the players use: "simulated" (a clock; every test) or "mpv" (libmpv:
// decodes and plays for real). The setting "video_backend" chooses; the app's --video sets it.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/video/Media.h"

namespace base {
class Settings;
}

namespace video {

enum class BackendKind { simulated, mpv };

std::optional<BackendKind> parse_backend_kind(std::string_view text);
std::string_view backend_kind_name(BackendKind kind);
// Every accepted name, for messages.
std::string_view backend_kind_names();

// "simulated" when absent; throws base::SettingsError for any other text.
BackendKind backend_kind(const base::Settings& settings);
BackendKind backend_kind();  // of base::settings()

// A new media engine of that kind (the mpv one reads its settings from base::settings()).
std::unique_ptr<Media> make_media(BackendKind kind);
// Of the kind the settings choose; throws base::SettingsError like backend_kind().
std::unique_ptr<Media> make_media();

}  // namespace video

#pragma once
// Turns a video-platform watch link into something a player can open, by the setting
// "stream_resolver":
//   "backup_movie" (the default): the link's video id (".../watch?v=ID", "youtu.be/ID") names
//       the copy on the video backup host: "backup_host" + "/backup_movie/" + ID + ".mp4";
//   "direct": the link is opened as it is (a file or an http(s) address).
// This machine cannot reach the video platform itself, hence the backup copies.
#include <optional>
#include <string>
#include <string_view>

namespace base {
class Settings;
}

namespace video {

enum class StreamResolverKind { backup_movie, direct };

// The setting "stream_resolver" ("backup_movie" when absent); throws base::SettingsError for
// any other text.
StreamResolverKind stream_resolver_kind(const base::Settings& settings);

struct LinkResolution {
    std::optional<std::string> source;
    std::string error;  // why not, for the error event
};

LinkResolution resolve_stream_link(std::string_view link, const base::Settings& settings);
LinkResolution resolve_stream_link(std::string_view link);  // with base::settings()

}  // namespace video

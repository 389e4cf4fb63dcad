#pragma once
// Video ids of the video platform's watch links (".../watch?v=ID", "youtu.be/ID"). Shared by the
// app's stream-link resolver and the server's seed, which name backup copies after the id.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace codec {

// Video ids are at most this long, of letters, digits, "-" and "_".
inline constexpr std::size_t kMaxVideoIdLength = 64;

// The id of a watch link on the platform's hosts (scheme optional), or nothing.
std::optional<std::string> watch_link_video_id(std::string_view link);

}  // namespace codec

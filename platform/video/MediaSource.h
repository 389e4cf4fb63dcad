#pragma once
// What a player may open: a local file (a plain path, or a "file://" address whose rest is the
// path as it is) or an http(s) address. Anything else with a scheme ("edl://", "av://", ...) is
// refused, so an address that came from outside can only name a file or a web resource.
#include <optional>
#include <string>
#include <string_view>

namespace video {

struct MediaSource {
    std::string location;  // the path, or the whole http(s) address
    bool local = false;

    friend bool operator==(const MediaSource&, const MediaSource&) = default;
};

struct SourceCheck {
    std::optional<MediaSource> source;
    std::string error;  // why it was refused, for the error event
};

// Surrounding white space is ignored.
SourceCheck check_media_source(std::string_view text);

// Without surrounding spaces, tabs, carriage returns and line feeds.
std::string_view trim_blanks(std::string_view text);

}  // namespace video
